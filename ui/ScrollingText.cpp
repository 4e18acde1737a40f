/*
 * Wraps a text to the widget's width less 16 pixels for the vertical bar and paints it shifted by
 * the scroll offset. Each change of text or bounds runs Measure, which hands the new height to the
 * base class's scrolling.
 */
#include "ui/ScrollingText.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

ScrollingText::ScrollingText(const std::string& text, const Font* font) : mText(text), mFont(font) {}

ScrollingText::~ScrollingText() = default;

void ScrollingText::SetText(const std::string& text) {
    mText = text;
    Measure();
    RequestRedraw();
}

void ScrollingText::AppendText(const std::string& text) {
    mText += text;
    Measure();
    RequestRedraw();
}

void ScrollingText::SetBounds(int x, int y, int width, int height) {
    // The base must take the new size first, since Measure reads mWidth.
    ScrollingWidget::SetBounds(x, y, width, height);
    Measure();
}

void ScrollingText::Measure() {
    // The text wraps beside the vertical bar; a widget narrower than the bar has no room to wrap.
    if (mFont == nullptr || mWidth - 16 <= 0) return;
    const int height = Graphics::WrappedStringHeight(mFont, mText, mWidth - 16, -1);
    // The width passed is the widget's own, so mContentWidth equals mWidth and Draw wraps at the
    // very width measured here.
    SetContentSize(mWidth, height);
}

void ScrollingText::Update() {
    Widget::Update();
}

void ScrollingText::Draw(Graphics* g) {
    if (g == nullptr || mFont == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    g->Translate(mContentOffsetX, mContentOffsetY);
    g->SetFont(mFont);
    g->SetColor(Color(mColor.r, mColor.g, mColor.b, EffectiveAlpha()));
    g->DrawWrappedString(mText, Rect(0, 0, mContentWidth - 16, mContentHeight), -1, -1);
}

} // namespace Sexy
