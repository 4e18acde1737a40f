/*
 * Builds fonts and images in code for user interface tests, records what buttons and dialogs
 * report, and gives tests an off-screen image to draw on. The image makers paint pixel by pixel
 * and then call BitsChanged. KitResources owns the fonts and images it makes, while the globals in
 * Sexy hold only raw pointers to them, so it must outlive whatever draws through those globals.
 * Its destructor sets the globals to null, so two instances alive at once would overwrite and then
 * clear each other's.
 */
#include "tests/game/ui/UiTestSupport.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "res/Res.h"
#include "framework/graphics/ImageCodec.h"
#include "tests/support/TestFiles.h"

namespace uitest {

std::unique_ptr<Sexy::Font> LoadFont(int pixelSize) { return Sexy::LoadTestFont(pixelSize); }

// Paints a grid of flat cells, numbered row by row from the top left. Colours are reused in turn
// when there are fewer of them than cells; the list must not be empty, because its size is the
// divisor.
std::unique_ptr<Sexy::MemoryImage> MakeCellImage(int cellWidth, int cellHeight, int rows, int columns,
                                                 const std::vector<uint32_t>& colours) {
    auto image = std::make_unique<Sexy::MemoryImage>();
    image->CreateBlank(cellWidth * columns, cellHeight * rows);
    for (int y = 0; y < cellHeight * rows; ++y) {
        for (int x = 0; x < cellWidth * columns; ++x) {
            // With cells of 20 x 20 in one row of two, pixel (25, 3) gives 0 * 2 + 1 = 1, the
            // second colour.
            const int cell = (y / cellHeight) * columns + x / cellWidth;
            image->SetPixel(x, y, colours[size_t(cell) % colours.size()]);
        }
    }
    // Rows come first here, whereas CreateBlank takes the width, that is the columns, first.
    image->SetCells(rows, columns);
    image->BitsChanged();
    return image;
}

std::unique_ptr<Sexy::MemoryImage> MakeSolidImage(int width, int height, uint32_t argb) {
    return MakeCellImage(width, height, 1, 1, {argb});
}

namespace {
// A frame image: 3 x 3 slices, dark edges around a lighter centre.
std::unique_ptr<Sexy::MemoryImage> MakeFrameImage(int width, int height, uint32_t edge, uint32_t centre) {
    auto image = MakeSolidImage(width, height, centre);
    // The border is 4 pixels wide, so 60 x 24 leaves a centre of 52 x 16. An image of 8 pixels or
    // fewer in either direction becomes all edge.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < 4 || y < 4 || x >= width - 4 || y >= height - 4) image->SetPixel(x, y, edge);
    // MakeSolidImage has already reported its pixels, but the edge was painted after that, so the
    // change is reported again.
    image->BitsChanged();
    return image;
}
} // namespace

// Writes only a border of 2 pixels. The middle keeps what CreateBlank left there, which the scroll
// bar tracks rely on to stay open.
std::unique_ptr<Sexy::MemoryImage> MakeOutlineImage(int width, int height, uint32_t argb) {
    auto image = std::make_unique<Sexy::MemoryImage>();
    image->CreateBlank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2) image->SetPixel(x, y, argb);
    image->BitsChanged();
    return image;
}

KitResources::KitResources() {
    mFont8 = LoadFont(11);
    mFont10 = LoadFont(14);
    Sexy::FONT_OCRA_8 = mFont8.get();
    Sexy::FONT_OCRA_10 = mFont10.get();
    // Takes ownership and hands back the raw pointer. The vector may move its unique_ptrs as it
    // grows, but the images stay where they are, so pointers given out earlier remain valid.
    auto keep = [this](std::unique_ptr<Sexy::MemoryImage> image) {
        mImages.push_back(std::move(image));
        return mImages.back().get();
    };
    // A button face of 60 x 24 (caps of 20) in one cell, and a glow map of 30 x 40.
    Sexy::UI_BTN_GENERIC = keep(MakeFrameImage(60, 24, 0xff1d4d27, 0xff3f8f4f));
    Sexy::UI_BTN_GLOWMAP = keep(MakeSolidImage(30, 40, 0x80ffff80));
    Sexy::UI_DIALOG_NOHEADER = keep(MakeFrameImage(30, 30, 0xff20304a, 0xf0384c70));
    Sexy::UI_END_CASE_BACKGROUND = keep(MakeFrameImage(400, 420, 0xff3a2c1c, 0xff6b5236));
    Sexy::UI_CREDITS_LOGO = keep(MakeSolidImage(160, 60, 0xffc8a040));
    Sexy::UI_CHK_GREEN = keep(MakeCellImage(20, 20, 1, 2, {0xff404040, 0xff40c040}));
    // Arrows: left, up, right, down cells of 16 x 16.
    Sexy::UI_ARROWS = keep(MakeCellImage(16, 16, 1, 4, {0xff5060a0, 0xff6070b0, 0xff7080c0, 0xff8090d0}));
    // Tracks: three slices of a frame that is open in the middle, so the thumb shows through.
    Sexy::UI_SCROLL_BAR_VERTICAL = keep(MakeOutlineImage(16, 30, 0xff707070));
    Sexy::UI_SCROLL_BAR_HORIZONTAL = keep(MakeOutlineImage(30, 16, 0xff707070));
}

// The body runs before the members are destroyed, so no global is left pointing at a freed font or
// image.
KitResources::~KitResources() {
    Sexy::FONT_OCRA_8 = nullptr;
    Sexy::FONT_OCRA_10 = nullptr;
    Sexy::UI_BTN_GENERIC = nullptr;
    Sexy::UI_BTN_GLOWMAP = nullptr;
    Sexy::UI_DIALOG_NOHEADER = nullptr;
    Sexy::UI_END_CASE_BACKGROUND = nullptr;
    Sexy::UI_CREDITS_LOGO = nullptr;
    Sexy::UI_CHK_GREEN = nullptr;
    Sexy::UI_ARROWS = nullptr;
    Sexy::UI_SCROLL_BAR_VERTICAL = nullptr;
    Sexy::UI_SCROLL_BAR_HORIZONTAL = nullptr;
}

// Compares whole lines: "result 3" does not count an entry "result 3 1".
int ButtonEvents::Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& line : log) n += line == entry ? 1 : 0;
    return n;
}

// Keeps each result twice: as a pair for exact checks, and as a line such as "result 3 1" in the
// log, where its order relative to the closings can be seen.
void DialogEvents::OnDialogResult(Sexy::KestDialog* dialog, int buttonId) {
    results.emplace_back(dialog->GetDialogId(), buttonId);
    log.push_back("result " + std::to_string(dialog->GetDialogId()) + " " + std::to_string(buttonId));
}

void DialogEvents::OnDialogClosed(Sexy::KestDialog* dialog) {
    closed.push_back(dialog->GetDialogId());
    log.push_back("closed " + std::to_string(dialog->GetDialogId()));
}

// The Graphics is given the image's address, so the image is sized first and must stay in place
// while g is in use.
Frame::Frame(int width, int height) {
    image.CreateBlank(width, height);
    g = std::make_unique<Sexy::Graphics>(&image);
}

std::string SavePng(const Sexy::Image& image, const std::string& name) {
    const std::string path = std::string(PELLORIN_BUILD_DIR) + "/" + name;
    // An expectation and not an assertion: a failed write marks the test as failed, but the path
    // is still returned.
    EXPECT_TRUE(Sexy::WritePngFile(image, path)) << path;
    return path;
}

} // namespace uitest
