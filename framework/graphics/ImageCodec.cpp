#include "framework/graphics/ImageCodec.h"

#include "framework/app/Paths.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace Sexy {

namespace {

// Larger than any picture the game has; refuses headers that would make us allocate gigabytes.
constexpr uint64_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t(1) << 25;

bool SizeAcceptable(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// A few bytes of file must not make us allocate a picture of hundreds of megabytes that the data
// could never fill. Huffman-coded JPEG spends at least one bit on every 8 x 8 block it codes, so
// 1024 pixels a byte is twice the densest stream a real encoder writes. deflate expands at most
// about 1032 times and a PNG row holds at least one bit a pixel.
constexpr uint64_t kJpegPixelsPerByte = 1024;
constexpr uint64_t kPngPixelsPerByte = 8 * 1040;

bool FitsTheData(uint64_t width, uint64_t height, size_t size, uint64_t pixelsPerByte) {
    return width * height <= uint64_t(size) * pixelsPerByte;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// In memory, little-endian 0xAARRGGBB is the byte order B, G, R, A.
constexpr png_uint_32 kPngPixelFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// ---- JPEG: libjpeg reports fatal errors through error_exit, which must not return; it jumps
// back to the setjmp in RunJpegDecode.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool endedEarly;
};

void JpegErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    manager->base.format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings are not printed; the ones that matter, a stream cut short (which libjpeg pads with
// grey rows), are remembered so the picture can be refused. A cut scan followed by an end marker
// shows as the marker being hit inside the scan.
void JpegWarning(j_common_ptr info, int level) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    if (level < 0 && (manager->base.msg_code == JWRN_JPEG_EOF || manager->base.msg_code == JWRN_HIT_MARKER))
        manager->endedEarly = true;
}

struct JpegJob {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    std::vector<uint8_t> row;
    std::unique_ptr<MemoryImage> image;
    std::string failure;
};

// Kept free of C++ objects of its own: longjmp lands here, and everything it touches lives in
// the job, which the caller owns.
bool RunJpegDecode(JpegJob* job, const uint8_t* data, size_t size) {
    job->info.err = jpeg_std_error(&job->errors.base);
    job->errors.base.error_exit = JpegErrorExit;
    job->errors.base.emit_message = JpegWarning;
    job->errors.message[0] = 0;
    job->errors.endedEarly = false;
    if (setjmp(job->errors.jump)) {
        job->failure = job->errors.message;
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    jpeg_create_decompress(&job->info);
    jpeg_mem_src(&job->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&job->info, TRUE);
    // Refused before decompression starts: a progressive file makes libjpeg allocate buffers for
    // the whole claimed size at that point.
    if (!SizeAcceptable(job->info.image_width, job->info.image_height)) {
        job->failure = "JPEG image too large or of an unsupported kind";
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    if (!FitsTheData(job->info.image_width, job->info.image_height, size, kJpegPixelsPerByte)) {
        job->failure = "JPEG header claims a picture far larger than its data";
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    job->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job->info);
    if (!SizeAcceptable(job->info.output_width, job->info.output_height) || job->info.output_components != 3) {
        job->failure = "JPEG image too large or of an unsupported kind";
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    int width = int(job->info.output_width), height = int(job->info.output_height);
    job->image = std::make_unique<MemoryImage>(width, height);
    job->row.resize(size_t(width) * 3);
    while (job->info.output_scanline < job->info.output_height) {
        int y = int(job->info.output_scanline);
        JSAMPROW rowPointer = job->row.data();
        if (jpeg_read_scanlines(&job->info, &rowPointer, 1) != 1) {
            job->failure = "JPEG data ends early";
            jpeg_destroy_decompress(&job->info);
            return false;
        }
        uint32_t* out = job->image->Bits() + size_t(y) * width;
        const uint8_t* in = job->row.data();
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = 0xFF000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | uint32_t(in[2]);
    }
    jpeg_finish_decompress(&job->info);
    bool truncated = job->errors.endedEarly;
    jpeg_destroy_decompress(&job->info);
    if (truncated) {
        job->failure = "JPEG data ends early";
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<MemoryImage> DecodePng(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        SetError(error, "Not a PNG file");
        return nullptr;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // The simplified API catches libpng's errors itself and reports them through the return
    // value and png.message.
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        SetError(error, std::string("PNG header unreadable: ") + png.message);
        png_image_free(&png);
        return nullptr;
    }
    if (!SizeAcceptable(png.width, png.height)) {
        SetError(error, "PNG image too large");
        png_image_free(&png);
        return nullptr;
    }
    if (!FitsTheData(png.width, png.height, size, kPngPixelsPerByte)) {
        SetError(error, "PNG header claims a picture far larger than its data");
        png_image_free(&png);
        return nullptr;
    }
    png.format = kPngPixelFormat;
    auto image = std::make_unique<MemoryImage>(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, image->Bits(), 0, nullptr)) {
        SetError(error, std::string("PNG data damaged: ") + png.message);
        png_image_free(&png);
        return nullptr;
    }
    png_image_free(&png);
    image->BitsChanged();
    return image;
}

std::unique_ptr<MemoryImage> DecodeJpeg(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) {
        SetError(error, "Not a JPEG file");
        return nullptr;
    }
    auto job = std::make_unique<JpegJob>();
    if (!RunJpegDecode(job.get(), data, size)) {
        SetError(error, "JPEG data damaged: " + job->failure);
        return nullptr;
    }
    job->image->BitsChanged();
    return std::move(job->image);
}

std::unique_ptr<MemoryImage> DecodeImage(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes.data(), bytes.size(), error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes.data(), bytes.size(), error);
    SetError(error, "Unknown image format");
    return nullptr;
}

bool EncodePng(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.IsEmpty()) return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.Width());
    png.height = png_uint_32(image.Height());
    png.format = kPngPixelFormat;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.Bits(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    out.resize(size);
    bool ok = png_image_write_to_memory(&png, out.data(), &size, 0, image.Bits(), 0, nullptr) != 0;
    png_image_free(&png);
    if (!ok) {
        out.clear();
        return false;
    }
    out.resize(size);
    return true;
}

bool WritePngFile(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    return !path.empty() && EncodePng(image, bytes) && WriteFileAtomically(path, bytes);
}

} // namespace Sexy
