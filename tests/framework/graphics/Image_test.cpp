/*
 * Checks how an image is divided into cells and how a MemoryImage tracks changes to its pixels,
 * using pictures built in memory.
 */
#include "framework/graphics/Image.h"

#include <gtest/gtest.h>

using namespace Sexy;

// SetCells takes rows, then columns. Cell 7 of this 2 x 4 sheet is row 7 / 4 = 1, column 7 % 4 =
// 3, so its corner is at (90, 30).
TEST(Image, CellsAreNumberedRowMajor) {
    Image sheet(120, 60);
    sheet.SetCells(2, 4); // cells of 30 x 30
    struct Case {
        int cell;
        Rect expected;
    } cases[] = {
        {0, Rect(0, 0, 30, 30)},  {1, Rect(30, 0, 30, 30)}, {3, Rect(90, 0, 30, 30)},
        {4, Rect(0, 30, 30, 30)}, {7, Rect(90, 30, 30, 30)},
        {8, Rect()}, {-1, Rect()}, {1000, Rect()}, // out of range: empty
    };
    for (const Case& c : cases) EXPECT_EQ(sheet.CellRect(c.cell), c.expected) << "cell " << c.cell;
    EXPECT_EQ(sheet.CellCount(), 8);
}

TEST(Image, NonsenseCellCountsFallBackToOneCell) {
    Image image(10, 20);
    image.SetCells(0, -3);
    EXPECT_EQ(image.CellCount(), 1);
    EXPECT_EQ(image.CellRect(0), Rect(0, 0, 10, 20));
}

TEST(MemoryImage, ChangesAreCountedAndOpacityFollowsThem) {
    MemoryImage image;
    image.CreateBlank(3, 2);
    EXPECT_EQ(image.PixelAt(2, 1), 0u);
    EXPECT_FALSE(image.IsFullyOpaque());
    uint64_t before = image.ChangeCount();
    image.Clear(0xFF102030);
    EXPECT_GT(image.ChangeCount(), before);
    EXPECT_TRUE(image.IsFullyOpaque());
    before = image.ChangeCount();
    // One half-transparent pixel is enough to end full opacity, so the true answer given above
    // must not be kept.
    image.SetPixel(1, 1, 0x80FFFFFF);
    image.BitsChanged();
    EXPECT_GT(image.ChangeCount(), before);
    EXPECT_FALSE(image.IsFullyOpaque());
}
