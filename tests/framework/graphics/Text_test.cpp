/*
 * Tests font loading, text drawing, inline colour codes and line wrapping. Drawing is judged by
 * its pixels: text goes onto an opaque black target, and the test either measures the box of
 * non-black ink or compares the picture with one built from simpler calls. Wrapping is judged
 * against WrapByRemeasuring, a slow reference kept in this file, and the cached wrap has to agree
 * with it on text, width and last colour code. The tests on TextTest share a fixture that loads a
 * fresh font for each of them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "tests/framework/graphics/GraphicsTestUtil.h"

using namespace Sexy;

namespace {

constexpr uint32_t kBlack = 0xFF000000;

// A failed ASSERT in SetUp keeps the test body from running, so the bodies can use font without a
// null check. Graphics objects are given the raw pointer, and the fixture keeps ownership.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = gfxtest::LoadTestFont(16);
        ASSERT_TRUE(font);
    }
    MemoryImage Target(int w = 300, int h = 200) {
        MemoryImage target(w, h);
        target.Clear(kBlack);
        return target;
    }
    std::unique_ptr<Font> font;
};

// Only a's size drives the loops, so b must be at least as large. The callers pass pairs made by
// Target() with the same size.
void ExpectSamePixels(const Image& a, const Image& b, const std::string& what) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.PixelAt(x, y), b.PixelAt(x, y)) << what << " at " << x << "," << y;
}

} // namespace

TEST_F(TextTest, MetricsAreConsistent) {
    EXPECT_EQ(font->PixelSize(), 16);
    EXPECT_GT(font->Ascent(), 0);
    EXPECT_GT(font->Descent(), 0);
    EXPECT_EQ(font->Height(), font->Ascent() + font->Descent());
    EXPECT_GE(font->LineSpacing(), font->Height() - 2);
    // A string is exactly as wide as the sum of its characters, with no kerning. The colour code
    // test relies on this when it places segments one after another.
    int sum = 0;
    for (unsigned char c : std::string("Hello, world")) sum += font->CharWidth(c);
    EXPECT_EQ(font->StringWidth("Hello, world"), sum);
    EXPECT_LT(font->CharWidth('i'), font->CharWidth('W'));
    // Latin-1 bytes map to their code points: 0xE9 is e-acute, drawn with an accent above 'e'.
    const Glyph& e = font->GetGlyph('e');
    const Glyph& eAcute = font->GetGlyph(0xE9);
    EXPECT_EQ(eAcute.advance, e.advance);
    EXPECT_GT(eAcute.bearingY, e.bearingY);
}

TEST(Font, BadDataIsRefusedWithAnErrorText) {
    std::vector<uint8_t> real = gfxtest::ReadFileBytes(gfxtest::kFontPath);
    // Keeps the 1000-byte cut below inside the file. The size zero case uses the complete font, so
    // the size alone has to cause that refusal.
    ASSERT_GT(real.size(), 2000u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int size;
    } cases[] = {
        {"empty", {}, 12},
        {"not a font", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, 12},
        {"cut short", std::vector<uint8_t>(real.begin(), real.begin() + 1000), 12},
        {"size zero", real, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Font::FromMemory(c.bytes, c.size, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(TextTest, DrawStringSitsOnTheBaseline) {
    MemoryImage target = Target();
    Graphics g(&target);
    g.SetFont(font.get());
    // The y argument is the baseline, the row just beneath the letter: with y = 40 the lowest ink
    // of an H is in row 39.
    g.DrawString("H", 10, 40);
    gfxtest::InkBox box = gfxtest::FindInk(target, kBlack);
    ASSERT_FALSE(box.Empty());
    EXPECT_EQ(box.bottom, 39);
    EXPECT_GE(box.top, 40 - font->Ascent());
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 10 + font->CharWidth('H'));

    // Antialiased edges blend in the current colour and alpha.
    MemoryImage faint = Target();
    Graphics f(&faint);
    f.SetFont(font.get());
    // White at alpha 100 over black gives 255 * 100 / 255 = 100 at full coverage, which is the
    // upper bound checked below.
    f.SetColor(Color(255, 255, 255, 100));
    f.DrawString("H", 10, 40);
    for (int y = 0; y < faint.Height(); ++y)
        for (int x = 0; x < faint.Width(); ++x) ASSERT_LE(faint.PixelAt(x, y) & 0xFF, 100u);
}

TEST_F(TextTest, ColourCodesChangeRgbKeepAlphaAndMalformedOnesArePlainText) {
    const Color base(200, 200, 200, 128);
    struct Segment {
        std::string text;
        int rgb; // -1: the current colour
    };
    // A code is eight characters: a caret, six hex digits and a caret. In "^ABCDEF^^00ff00^x" two
    // codes follow each other, so x takes the second colour. "^1234567^X" has a digit where the
    // closing caret belongs, so all of it is drawn as text.
    struct Case {
        std::string text;
        std::vector<Segment> expected;
    } cases[] = {
        {"^ff0000^AB", {{"AB", 0xFF0000}}},
        {"A^00ff00^B", {{"A", -1}, {"B", 0x00FF00}}},
        {"^ABCDEF^^00ff00^x", {{"x", 0x00FF00}}},
        {"^zz^A", {{"^zz^A", -1}}},
        {"A^12ab", {{"A^12ab", -1}}},
        {"^", {{"^", -1}}},
        {"^12345^X", {{"^12345^X", -1}}},
        {"^1234567^X", {{"^1234567^X", -1}}},
        {"^ff0000", {{"^ff0000", -1}}},
    };
    for (const Case& c : cases) {
        MemoryImage coded = Target(), plain = Target();
        Graphics gc(&coded), gp(&plain);
        gc.SetFont(font.get());
        gp.SetFont(font.get());
        gc.SetColor(base);
        gc.DrawStringWithCodes(c.text, 5, 30);
        // The expected picture is built without codes: each segment is drawn in its own colour at
        // the pen position x, which then advances by the segment's width. Alpha stays that of
        // base.
        int x = 5;
        std::string visible;
        for (const Segment& s : c.expected) {
            gp.SetColor(s.rgb < 0 ? base : Color((s.rgb >> 16) & 255, (s.rgb >> 8) & 255, s.rgb & 255, base.a));
            gp.DrawString(s.text, x, 30);
            x += font->StringWidth(s.text);
            visible += s.text;
        }
        ExpectSamePixels(coded, plain, c.text);
        EXPECT_EQ(Graphics::StringWidthWithoutCodes(font.get(), c.text), font->StringWidth(visible)) << c.text;
    }
}

TEST_F(TextTest, WrapLinesBreaksAtBlanksAndNewlines) {
    // The limit is inclusive: at exactly this width both words share a line, and one pixel less
    // separates them. A word wider than the limit gets a line of its own and is not split, and
    // empty text gives no lines at all.
    int pairWidth = font->StringWidth("alpha beta");
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> expected;
    } cases[] = {
        {"alpha beta gamma", pairWidth, {"alpha beta", "gamma"}},
        {"alpha beta gamma", pairWidth - 1, {"alpha", "beta", "gamma"}},
        {"one\ntwo", 1000, {"one", "two"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
        {"x superlongwordthatcannotfit y", font->StringWidth("x y"), {"x", "superlongwordthatcannotfit", "y"}},
        {"^ff0000^alpha beta", pairWidth, {"^ff0000^alpha beta"}}, // codes take no room
        {"", 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Graphics::WrapLines(font.get(), c.text, c.width), c.expected) << c.text;
}

TEST_F(TextTest, WrappedHeightIsTheExtentOfWhatIsDrawn) {
    const std::string text = "The quick brown fox jumps over the lazy dog\nand keeps going";
    const int width = 140;
    for (int spacing : {-1, 30}) {
        MemoryImage target = Target();
        Graphics g(&target);
        g.SetFont(font.get());
        Rect rect(5, 7, width, 10); // far smaller than the text: it is not clipped
        int drawn = g.DrawWrappedString(text, rect, spacing);
        int measured = Graphics::WrappedStringHeight(font.get(), text, width, spacing);
        EXPECT_EQ(drawn, measured);
        size_t lines = Graphics::WrapLines(font.get(), text, width).size();
        ASSERT_GE(lines, 3u);
        // A negative spacing selects the font's own. The last line adds its full height instead of
        // a step, so three lines at spacing 30 measure 2 * 30 + Height().
        int step = spacing < 0 ? font->LineSpacing() : spacing;
        EXPECT_EQ(measured, int(lines - 1) * step + font->Height());

        gfxtest::InkBox box = gfxtest::FindInk(target, kBlack);
        EXPECT_GE(box.top, rect.y);
        EXPECT_LT(box.bottom, rect.y + measured);
        EXPECT_GE(box.bottom, rect.y + measured - font->Height()); // the last line is inside the height
        EXPECT_LE(box.right, rect.x + width);
        EXPECT_GT(box.bottom, rect.y + rect.height);
    }
}

TEST_F(TextTest, WrappedJustificationAndCarriedColour) {
    const Rect rect(10, 10, 200, 100);
    MemoryImage right = Target();
    Graphics g(&right);
    g.SetFont(font.get());
    g.DrawWrappedString("short", rect, -1, 1);
    gfxtest::InkBox box = gfxtest::FindInk(right, kBlack);
    EXPECT_LE(box.right, rect.x + rect.width);
    // The glyph's side bearing may leave a small gap at the edge, hence the 3 pixels of tolerance.
    EXPECT_GE(box.right, rect.x + rect.width - 3);

    MemoryImage centred = Target();
    Graphics c(&centred);
    c.SetFont(font.get());
    c.DrawWrappedString("short", rect, -1, 0);
    box = gfxtest::FindInk(centred, kBlack);
    int middle = (box.left + box.right) / 2;
    EXPECT_NEAR(middle, rect.x + rect.width / 2, 3);

    // A code on the first line still colours the second.
    MemoryImage coded = Target();
    Graphics k(&coded);
    k.SetFont(font.get());
    k.DrawWrappedString("^ff0000^alpha beta", Rect(0, 0, font->StringWidth("alpha"), 50));
    int secondLineTop = font->LineSpacing();
    bool sawRed = false;
    for (int y = secondLineTop; y < coded.Height(); ++y)
        for (int x = 0; x < coded.Width(); ++x) {
            uint32_t p = coded.PixelAt(x, y);
            if (p == kBlack) continue;
            // Pure red over black leaves green and blue at zero whatever the coverage, so
            // antialiased edge pixels pass this check too.
            ASSERT_EQ(p & 0x00FFFF, 0u) << "second line not red at " << x << "," << y;
            sawRed = true;
        }
    EXPECT_TRUE(sawRed);
}

TEST_F(TextTest, JustifiedLineIsCentredVertically) {
    MemoryImage a = Target(), b = Target();
    Graphics ga(&a), gb(&b);
    ga.SetFont(font.get());
    gb.SetFont(font.get());
    Rect rect(0, 20, 300, 60);
    ga.DrawStringJustified("Mid", rect, 0);
    // Mirrors the integer arithmetic that centring has to match. With a font height of 19 the
    // line's top is 20 + (60 - 19) / 2 = 40, and adding the ascent gives the baseline DrawString
    // expects.
    int x = (rect.width - font->StringWidth("Mid")) / 2;
    gb.DrawString("Mid", x, rect.y + (rect.height - font->Height()) / 2 + font->Ascent());
    ExpectSamePixels(a, b, "justified");
}

TEST_F(TextTest, ScaleAppliesToText) {
    MemoryImage plain = Target(), scaled = Target();
    Graphics gp(&plain), gs(&scaled);
    gp.SetFont(font.get());
    gs.SetFont(font.get());
    gp.DrawString("Hi", 10, 40);
    // Scaling about y = 40 maps y to 40 + 2 * (y - 40). Row 39 spans 39 to 40 and becomes 38 to
    // 40, so the lowest ink row is still 39.
    gs.SetScale(2, 2, 10, 40);
    gs.DrawString("Hi", 10, 40);
    gfxtest::InkBox p = gfxtest::FindInk(plain, kBlack), s = gfxtest::FindInk(scaled, kBlack);
    int ph = p.bottom - p.top + 1, sh = s.bottom - s.top + 1;
    int pw = p.right - p.left + 1, sw = s.right - s.left + 1;
    EXPECT_NEAR(sh, 2 * ph, 2);
    EXPECT_NEAR(sw, 2 * pw, 2);
    EXPECT_EQ(s.bottom, 39); // the baseline is the centre, so it stays put
}

TEST(Font, LoadingOnAnotherThreadWhileDrawing) {
    std::vector<uint8_t> bytes = gfxtest::ReadFileBytes(gfxtest::kFontPath);
    std::unique_ptr<Font> drawn = Font::FromMemory(bytes, 12);
    ASSERT_TRUE(drawn);
    std::vector<std::unique_ptr<Font>> loaded;
    // Until join() returns, loaded belongs to this thread and bytes is only read. Nothing between
    // here and the join may leave the test early, because destroying a joinable std::thread ends
    // the program.
    std::thread loader([&] {
        for (int size = 8; size < 20; ++size) loaded.push_back(Font::FromMemory(bytes, size));
    });
    MemoryImage target(200, 40);
    Graphics g(&target);
    g.SetFont(drawn.get());
    for (int i = 0; i < 50; ++i) g.DrawString("Drawing while loading \xE9\xE8", 0, 20);
    loader.join();
    ASSERT_EQ(loaded.size(), 12u);
    for (const auto& f : loaded) {
        ASSERT_TRUE(f);
        EXPECT_GT(f->StringWidth("abc"), 0);
    }
}

namespace {

// Wrapping as first written, word by word re-measuring the whole candidate line: slow, plainly
// right, and the judge of the single-pass wrap.
std::vector<std::string> WrapByRemeasuring(const Font& font, const std::string& text, int width) {
    // Measures a line without its colour codes: for "^ff0000^ab" the index jumps from 0 to 8 and
    // only "ab" is measured. The length test comes first, so a cut code such as "^12345" counts as
    // text.
    auto widthOf = [&font](const std::string& s) {
        std::string plain;
        for (size_t i = 0; i < s.size();) {
            bool code = i + 8 <= s.size() && s[i] == '^' && s[i + 7] == '^' &&
                        s.substr(i + 1, 6).find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
            if (code) i += 8;
            else plain += s[i++];
        }
        return font.StringWidth(plain);
    };
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::string line;
        // Tells "no word yet" from an empty first word. " leading" starts with an empty word, and
        // the next step joins "" + " " + "leading", which keeps the blank; testing line.empty()
        // instead would lose it.
        bool any = false;
        size_t w = 0;
        while (true) {
            // Splitting at every single blank turns a doubled blank into an empty word, so the
            // blanks inside a line survive when the words are joined again.
            size_t we = paragraph.find(' ', w);
            std::string word = paragraph.substr(w, we == std::string::npos ? std::string::npos : we - w);
            if (!any) {
                line = word;
                any = true;
            } else if (widthOf(line + " " + word) <= width) {
                line += " " + word;
            } else {
                lines.push_back(line);
                line = word;
            }
            if (we == std::string::npos) break;
            w = we + 1;
        }
        // Pushed even when empty, so blank paragraphs keep their line and "\n" alone gives two
        // empty lines.
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

} // namespace

TEST_F(TextTest, SinglePassWrapAndItsCacheMatchRemeasuring) {
    // The remainders mix the special cases at different intervals: a colour code before some
    // words, doubled blanks, and "\r\n" after a trailing blank. Word 3 becomes "^c0a060^word10 ",
    // since 3 * 37 % 101 is 10.
    std::string story;
    for (int i = 0; i < 40; ++i)
        story += (i % 7 == 3 ? "^c0a060^" : "") + std::string("word") + std::to_string(i * 37 % 101) +
                 (i % 11 == 5 ? "  " : " ") + (i % 13 == 0 ? "\r\n" : "");
    const std::string texts[] = {
        story,
        "Doubled  blanks,  a trailing blank \n\n\nand ^ff00ff^codes^00ff00^ inside^zz0000^ words",
        "x superlongwordthatcannotfitanywhere y\r\n\r\nlast",
        " leading blank and one at the end ",
        "^12345",  // a cut code is text
        "\n",
    };
    for (const std::string& text : texts) {
        for (int width : {1, 40, 90, 150, 400}) {
            SCOPED_TRACE(text.substr(0, 30) + " @" + std::to_string(width));
            const std::vector<std::string> expected = WrapByRemeasuring(*font, text, width);
            EXPECT_EQ(Graphics::WrapLines(font.get(), text, width), expected);
            // Twice: wrapped, then from the cache.
            for (int round = 0; round < 2; ++round) {
                const auto& cached = TextLayout::CachedWrap(*font, text, width);
                ASSERT_EQ(cached.size(), expected.size());
                for (size_t i = 0; i < cached.size(); ++i) {
                    EXPECT_EQ(cached[i].text, expected[i]);
                    EXPECT_EQ(cached[i].width, TextLayout::WidthWithoutCodes(*font, expected[i]));
                    // lastCode is the colour of the last code in the line, or -1 if it has none.
                    // Together with ++k the skip passes the whole code; otherwise the closing
                    // caret of "^ff0000^00ff00^" could be read as the start of a second one.
                    uint32_t rgb = 0;
                    int32_t last = -1;
                    for (size_t k = 0; k < expected[i].size(); ++k)
                        if (TextLayout::ColorCodeAt(expected[i], k, &rgb)) {
                            last = int32_t(rgb);
                            k += TextLayout::kCodeLength - 1;
                        }
                    EXPECT_EQ(cached[i].lastCode, last) << i;
                }
            }
        }
    }
    // Another font of another size wraps anew, though the text and width are the same.
    auto big = gfxtest::LoadTestFont(30);
    ASSERT_TRUE(big);
    EXPECT_NE(TextLayout::CachedWrap(*big, story, 150).size(), TextLayout::CachedWrap(*font, story, 150).size());
    EXPECT_EQ(TextLayout::CachedWrap(*big, story, 150).size(), WrapByRemeasuring(*big, story, 150).size());
}

TEST_F(TextTest, AClippedWrappedTextLooksAsIfEveryLineWereDrawn) {
    // Lines above and below the clip are passed over, but their colour codes still count.
    std::string text;
    for (int i = 0; i < 30; ++i) text += (i == 4 ? "^30c0ff^" : "") + std::string("line ") + std::to_string(i) + "\n";
    for (int top : {-400, -130, 0}) {
        SCOPED_TRACE(top);
        // Every line lands inside the tall target; the short one shows a clipped window of them.
        MemoryImage whole = Target(200, 700), clipped = Target(200, 200);
        Graphics all(&whole), some(&clipped);
        all.SetFont(font.get());
        some.SetFont(font.get());
        all.Translate(10, 0);
        // The clip is given in translated coordinates, so subtracting top puts it at target rows
        // 60 to 109 each time. With top = -400 those rows show rows 460 to 509 of the tall
        // picture, where the colour comes from a code on a line above the clip.
        some.Translate(10, top);
        some.SetClip(Rect(0, 60 - top, 200, 50));
        all.DrawWrappedString(text, Rect(0, 0, 180, 10));
        some.DrawWrappedString(text, Rect(0, 0, 180, 10));
        int ink = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const uint32_t want = (y >= 60 && y < 110) ? whole.PixelAt(x, y - top) : kBlack;
                ASSERT_EQ(clipped.PixelAt(x, y), want) << x << "," << y;
                ink += want != kBlack;
            }
        // Guards against a window without text, where two black areas would match and prove
        // nothing.
        EXPECT_GT(ink, 100);
    }
}
