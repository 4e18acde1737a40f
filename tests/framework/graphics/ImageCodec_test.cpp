/*
 * Tests PNG and JPEG decoding, PNG encoding and the writing of PNG files. PNG inputs are made at
 * run time: PatternImage draws a picture, Encoded turns it into bytes, and a test may then cut,
 * flip or patch those bytes before DecodeImage sees them. JPEG inputs are read from the data
 * directory and altered in the same way. A refusal has to show itself twice, as a null result and
 * as a non-empty error text.
 */
#include "framework/graphics/ImageCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "framework/graphics/Color.h"
#include "tests/framework/graphics/GraphicsTestUtil.h"

using namespace Sexy;

namespace {

// Each channel has its own formula, so swapped channels or rows show up as differences. Pixel (2,
// 1) has alpha 74 + 11 = 85, red 18, green 13 and blue 3 * 5 = 15, which makes 0x55120D0F. Up to
// 29 x 20 pixels the products fit in a byte; in a larger picture they spill into the channel
// above, and the pattern stays repeatable.
MemoryImage PatternImage(int w, int h) {
    MemoryImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, (uint32_t((x * 37 + y * 11) & 255) << 24) | (uint32_t(x * 9) << 16) |
                                     (uint32_t(y * 13) << 8) | uint32_t((x ^ y) * 5));
    image.BitsChanged();
    return image;
}

std::vector<uint8_t> Encoded(const Image& image) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodePng(image, bytes));
    return bytes;
}

// A failed ASSERT leaves this helper, not the test that called it. Comparing the sizes first keeps
// the loop inside both pictures.
void ExpectSamePixels(const Image& a, const Image& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.PixelAt(x, y), b.PixelAt(x, y)) << x << "," << y;
}

std::string DataFile(const char* name) { return std::string(PELLORIN_TEST_DATA_DIR) + "/graphics/" + name; }

// The headers and the first few bytes of the scan, optionally closed by an end-of-image marker.
std::vector<uint8_t> ScanCutShort(const std::vector<uint8_t>& jpeg, bool endMarker) {
    // A segment's length counts its own two bytes, so marker position + 2 + length is the first
    // byte of compressed data: a marker at 600 with length 12 gives 614. Six bytes of the scan are
    // then kept, up to 620, or the whole file if that is shorter.
    size_t scan = 0;
    for (size_t i = 0; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) scan = i + 2 + size_t(jpeg[i + 2] << 8 | jpeg[i + 3]);
    EXPECT_NE(scan, 0u) << "no scan";
    std::vector<uint8_t> bytes(jpeg.begin(), jpeg.begin() + std::min(jpeg.size(), scan + 6));
    if (endMarker) bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

// Rewrites the picture size in a JPEG's frame header (baseline or progressive).
std::vector<uint8_t> JpegClaiming(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    // A two-byte length and a one-byte precision follow the marker, so the height starts at i + 5
    // and the width at i + 7, high byte first: 5000 is stored as 0x13, 0x88. Without a frame
    // header the bytes come back unchanged and the test is marked as failed.
    for (size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = uint8_t(height >> 8);
            jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8);
            jpeg[i + 8] = uint8_t(width);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

} // namespace

// Pixel (7, 0) has alpha 3 and red 63. Premultiplying would round that red to 1 and bring it back
// as 85, so a codec that passed through premultiplied colour would fail here.
TEST(ImageCodec, PngRoundTripKeepsStraightAlphaExactly) {
    MemoryImage original = PatternImage(23, 17);
    std::vector<uint8_t> bytes = Encoded(original);
    std::string error;
    std::unique_ptr<MemoryImage> decoded = DecodeImage(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    ExpectSamePixels(original, *decoded);
}

TEST(ImageCodec, JpegDecodesOpaqueRgb) {
    std::vector<uint8_t> bytes = gfxtest::ReadFileBytes(DataFile("gradient.jpg"));
    ASSERT_FALSE(bytes.empty());
    std::string error;
    std::unique_ptr<MemoryImage> image = DecodeImage(bytes, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width(), 16);
    EXPECT_EQ(image->Height(), 8);
    // JPEG is lossy, so the colours are held to bounds, not to exact values; alpha has to be
    // exact.
    Color top = Color::FromARGB(image->PixelAt(8, 0)), bottom = Color::FromARGB(image->PixelAt(8, 7));
    EXPECT_EQ(top.a, 255);
    EXPECT_EQ(bottom.a, 255);
    EXPECT_GT(top.r, 200);  // the file runs from red at the top
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200); // to blue at the bottom
    EXPECT_LT(bottom.r, 60);
}

TEST(ImageCodec, DamagedDataIsRejectedWithAnErrorText) {
    std::vector<uint8_t> png = Encoded(PatternImage(40, 30));
    std::vector<uint8_t> jpeg = gfxtest::ReadFileBytes(DataFile("gradient.jpg"));
    std::vector<uint8_t> pngFlipped = png;
    for (size_t i = png.size() / 2; i < png.size() / 2 + 8; ++i) pngFlipped[i] ^= 0x5A;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not an image", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut in half", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"png with damaged data", pngFlipped},
        {"jpeg header only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
        {"jpeg cut in half", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"jpeg scan cut short", ScanCutShort(jpeg, false)},
        {"jpeg scan cut short, then an end marker", ScanCutShort(jpeg, true)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DecodeImage(c.bytes, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ImageCodec, HugeDimensionsInTheHeaderAreRefused) {
    std::vector<uint8_t> png = Encoded(PatternImage(4, 4));
    // IHDR follows the 8-byte signature: length(4) "IHDR"(4) width(4) height(4) ... crc.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    // 60000 is 0x0000EA60, written high byte first. The checksum at 29 covers the 4 type bytes and
    // 13 data bytes from offset 12, hence 17. It is recomputed so that the size, not a bad
    // checksum, is the reason for the refusal.
    put32(16, 60000);
    put32(20, 60000);
    put32(29, uint32_t(crc32(crc32(0, nullptr, 0), png.data() + 12, 17)));
    std::string error;
    EXPECT_EQ(DecodeImage(png, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(ImageCodec, AHeaderClaimingFarMorePixelsThanTheDataCanFillIsRefused) {
    // Sizes within the absolute limit, but a few hundred bytes cannot hold them: decoding would
    // allocate (and for progressive files clear) tens of megabytes for a grey picture.
    std::vector<uint8_t> png = Encoded(PatternImage(4, 4));
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    put32(16, 5000);
    put32(20, 5000);
    put32(29, uint32_t(crc32(crc32(0, nullptr, 0), png.data() + 12, 17)));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"png", png},
        {"baseline jpeg", JpegClaiming(gfxtest::ReadFileBytes(DataFile("gradient.jpg")), 5000, 5000)},
        {"progressive jpeg", JpegClaiming(gfxtest::ReadFileBytes(DataFile("gradient_progressive.jpg")), 5000, 5000)},
    };
    // The wording of the error is matched too, so a refusal for some other reason does not pass. A
    // change to that message in the codec needs the same change here.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DecodeImage(c.bytes, &error), nullptr) << c.what;
        EXPECT_NE(error.find("larger than its data"), std::string::npos) << c.what << ": " << error;
    }
    // The same files at a size their data can fill still decode.
    EXPECT_NE(DecodeImage(JpegClaiming(gfxtest::ReadFileBytes(DataFile("gradient.jpg")), 16, 8)), nullptr);
}

TEST(ImageCodec, AProgressiveJpegClaimingAHugeSizeIsRefusedBeforeDecoding) {
    // A progressive file makes the decoder allocate (and clear) buffers for the whole claimed size
    // when decompression starts; 20000 x 20000 would cost over a gigabyte if the check came late.
    std::vector<uint8_t> jpeg = gfxtest::ReadFileBytes(DataFile("gradient_progressive.jpg"));
    size_t sof = 0;
    for (size_t i = 0; i + 1 < jpeg.size() && !sof; ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC2) sof = i;
    ASSERT_NE(sof, 0u);
    for (size_t at : {sof + 5, sof + 7}) {  // height, then width, big-endian
        jpeg[at] = uint8_t(20000 >> 8);
        jpeg[at + 1] = uint8_t(20000 & 255);
    }
    // The untouched file must decode, which ties the refusal below to the patched size.
    ASSERT_NE(DecodeImage(gfxtest::ReadFileBytes(DataFile("gradient_progressive.jpg"))), nullptr);
    std::string error;
    EXPECT_EQ(DecodeImage(jpeg, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(ImageCodec, WritePngFileReplacesTheFileAndLeavesNoTemporary) {
    std::filesystem::path dir = std::filesystem::path(PELLORIN_BUILD_DIR) / "gfx_codec_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();

    // The pictures differ in size, so a second write that left the first file in place would be
    // noticed.
    MemoryImage first = PatternImage(5, 5), second = PatternImage(9, 3);
    ASSERT_TRUE(WritePngFile(first, path));
    ASSERT_TRUE(WritePngFile(second, path));
    std::unique_ptr<MemoryImage> read = DecodeImage(gfxtest::ReadFileBytes(path));
    ASSERT_TRUE(read);
    ExpectSamePixels(second, *read);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) EXPECT_EQ(entry.path().filename(), "shot.png");

    // Neither a missing parent directory nor a default-constructed image may report success.
    EXPECT_FALSE(WritePngFile(first, (dir / "missing" / "shot.png").string()));
    EXPECT_FALSE(WritePngFile(MemoryImage(), (dir / "empty.png").string()));
    std::filesystem::remove_all(dir);
}
