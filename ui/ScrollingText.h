#pragma once
// Word-wrapped text that scrolls vertically.
#include <string>

#include "framework/graphics/Color.h"
#include "ui/ScrollingWidget.h"

namespace Sexy {

class Font;

class ScrollingText : public ScrollingWidget {
public:
    ScrollingText(const std::string& text, const Font* font);
    ~ScrollingText() override;

    // Both re-measure the text and scroll back to its start.
    void SetText(const std::string& text);
    void AppendText(const std::string& text);
    const std::string& Text() const { return mText; }

    void Update() override;
    void Draw(Graphics* g) override;
    void SetBounds(int x, int y, int width, int height) override;
    using ScrollingWidget::SetBounds;

    Color mColor = Color(0, 0, 0, 255);

private:
    void Measure();

    std::string mText;
    const Font* mFont; // nothing is measured while it is unset
};

} // namespace Sexy
