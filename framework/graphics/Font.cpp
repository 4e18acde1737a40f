/*
 * Opens a font held in memory with FreeType, derives its line metrics in whole pixels and turns
 * characters into 8-bit coverage bitmaps. Loading runs the printable characters through the same
 * glyph cache that later serves measuring and drawing. Each cache slot is filled once and kept
 * until the font is destroyed, so references to glyphs stay valid that long.
 */
#include "framework/graphics/Font.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Sexy {

// Each font owns its FreeType library: fonts are loaded on the loader thread while the main
// thread draws with others, and one FT_Library must not be used by two threads at once.
struct Font::Face {
    std::vector<uint8_t> bytes; // FreeType reads the face from these for as long as it lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first: closing the library also destroys its faces, so the reverse order would
    // free the face twice.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {
// FreeType gives these distances in 1/64 pixel: 65 is just over one pixel, so it becomes 2 here
// and 1 in RoundPixels.
int CeilPixels(FT_Pos v) { return int((v + 63) >> 6); }
int RoundPixels(FT_Pos v) { return int((v + 32) >> 6); }
} // namespace

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> fileBytes, int pixelSize, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<Font>();
    };
    if (pixelSize <= 0 || pixelSize > 1000) return fail("Bad font pixel size: " + std::to_string(pixelSize));
    if (fileBytes.empty()) return fail("Font data is empty");

    std::unique_ptr<Font> font(new Font());
    font->mFace = std::make_unique<Face>();
    Face& f = *font->mFace;
    // Moved into the Face before opening, because FreeType keeps the pointer instead of copying
    // the bytes.
    f.bytes = std::move(fileBytes);
    if (FT_Init_FreeType(&f.library) != 0) {
        f.library = nullptr;
        return fail("FreeType could not start");
    }
    if (FT_New_Memory_Face(f.library, f.bytes.data(), FT_Long(f.bytes.size()), 0, &f.face) != 0) {
        f.face = nullptr;
        return fail("Not a font file");
    }
    if (FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixelSize)) != 0) return fail("Font has no size " + std::to_string(pixelSize));
    FT_Select_Charmap(f.face, FT_ENCODING_UNICODE);

    const FT_Size_Metrics& m = f.face->size->metrics;
    font->mPixelSize = pixelSize;
    font->mAscent = CeilPixels(m.ascender);
    // FreeType's descender is normally negative (below the baseline), hence the sign change before
    // rounding up.
    font->mHeight = font->mAscent + CeilPixels(-m.descender);
    font->mLineSpacing = RoundPixels(m.height);
    if (font->mLineSpacing <= 0) font->mLineSpacing = font->mHeight;
    static std::atomic<uint64_t> serials{0};
    // Counted atomically, as fonts may load on several threads; the first font gets 1.
    font->mSerial = ++serials;
    font->mInkAbove = font->mAscent;
    font->mInkBelow = font->mHeight - font->mAscent;
    // Besides filling the cache, this widens the ink limits past the nominal ascent and descent
    // for glyphs that overshoot them. The control codes 0..31 and 127..159 are left out.
    for (int c = 32; c < 256; ++c) {
        if (c >= 127 && c < 160) continue;
        const Glyph& glyph = font->GetGlyph(static_cast<unsigned char>(c));
        if (glyph.height <= 0) continue;
        font->mInkAbove = std::max(font->mInkAbove, glyph.bearingY);
        font->mInkBelow = std::max(font->mInkBelow, glyph.height - glyph.bearingY);
    }
    return font;
}

Font::~Font() = default;

const Glyph& Font::GetGlyph(unsigned char c) const {
    std::unique_ptr<Glyph>& slot = mGlyphs[c];
    if (slot) return *slot;
    // Stored before loading, so a character that fails stays cached as an empty glyph with advance
    // 0 and is not tried again.
    slot = std::make_unique<Glyph>();
    Glyph& g = *slot;
    FT_Face face = mFace->face;
    // Latin-1 bytes are the first 256 Unicode code points.
    if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    FT_GlyphSlot slotData = face->glyph;
    g.advance = RoundPixels(slotData->advance.x);
    const FT_Bitmap& bm = slotData->bitmap;
    // A space ends here: it has no bitmap but keeps its advance.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    g.bearingX = slotData->bitmap_left;
    g.bearingY = slotData->bitmap_top;
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    // Stretches other grey scales to 0..255: with 17 greys, levels is 16 and a value of 8 becomes
    // 127.
    int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x)
            g.coverage[size_t(y) * g.width + x] = uint8_t(levels == 255 ? row[x] : row[x] * 255 / levels);
    }
    return g;
}

int Font::CharWidth(unsigned char c) const { return GetGlyph(c).advance; }

int Font::StringWidth(const std::string& text) const {
    int width = 0;
    for (unsigned char c : text) width += CharWidth(c);
    return width;
}

} // namespace Sexy
