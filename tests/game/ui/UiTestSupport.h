#pragma once
// Small helpers shared by the interface-kit tests: a real font, plain images made in the test,
// listeners that record what they hear, and a widget tree with a frame to draw into.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/WidgetManager.h"
#include "ui/KestDialog.h"

namespace uitest {

// DejaVu Sans at the given pixel size; the test fails (and this returns null) when it is missing.
std::unique_ptr<Sexy::Font> LoadFont(int pixelSize);

// An image of rows x columns cells, each cell filled with its own colour from `colours` (cycled)
// and given a one-pixel darker border so slices can be told apart.
std::unique_ptr<Sexy::MemoryImage> MakeCellImage(int cellWidth, int cellHeight, int rows, int columns,
                                                 const std::vector<uint32_t>& colours);
// Fills the whole image with one colour.
std::unique_ptr<Sexy::MemoryImage> MakeSolidImage(int width, int height, uint32_t argb);

// A two-pixel border of one colour around a transparent inside.
std::unique_ptr<Sexy::MemoryImage> MakeOutlineImage(int width, int height, uint32_t argb);

// Installs plain art and fonts in the resource handles the kit uses, and clears them again.
class KitResources {
public:
    KitResources();
    ~KitResources();
    Sexy::Font* Font10() const { return mFont10.get(); }
    Sexy::Font* Font8() const { return mFont8.get(); }

private:
    std::unique_ptr<Sexy::Font> mFont8, mFont10;
    std::vector<std::unique_ptr<Sexy::MemoryImage>> mImages;
};

struct ButtonEvents : Sexy::ButtonListener {
    std::vector<std::string> log;
    void ButtonClicked(int id) override { log.push_back("clicked " + std::to_string(id)); }
    void ButtonPressedWithClicks(int id, int clicks) override {
        log.push_back("pressed " + std::to_string(id) + " " + std::to_string(clicks));
    }
    void ButtonHeld(int id) override { log.push_back("held " + std::to_string(id)); }
    void ButtonHovered(int id) override { log.push_back("hovered " + std::to_string(id)); }
    void ButtonUnhovered(int id) override { log.push_back("unhovered " + std::to_string(id)); }
    void ButtonHoverMoved(int, int, int) override {}
    int Count(const std::string& entry) const;
};

struct DialogEvents : Sexy::KestDialogListener {
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> results; // dialog id, button id
    std::vector<int> closed;                  // dialog ids
    void OnDialogResult(Sexy::KestDialog* dialog, int buttonId) override;
    void OnDialogClosed(Sexy::KestDialog* dialog) override;
};

// A screen-sized frame and a Graphics on it.
struct Frame {
    Frame(int width = 800, int height = 600);
    Sexy::MemoryImage image;
    std::unique_ptr<Sexy::Graphics> g;
    uint32_t At(int x, int y) const { return image.PixelAt(x, y); }
};

// Writes the image as PNG under the build folder and returns the path.
std::string SavePng(const Sexy::Image& image, const std::string& name);

} // namespace uitest
