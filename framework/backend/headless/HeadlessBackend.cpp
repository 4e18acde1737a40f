/*
 * Stands in for the platform with plain members: Present copies the changed rectangles into a kept
 * frame, PollEvents drains a queue and Sleep only adds up the time asked for. SetMinimised feeds
 * that same queue, so a window change reaches the caller by the path input takes. Of the shared
 * state here, the message box list is what a lock guards.
 */
#include "framework/backend/headless/HeadlessBackend.h"

#include <cstring>

namespace Sexy {

bool HeadlessBackend::OpenWindow(const std::string& title, int width, int height, bool windowed, std::string* error) {
    (void)title;
    if (width <= 0 || height <= 0) {
        if (error) *error = "bad window size";
        return false;
    }
    mOpen = true;
    mWindowed = windowed;
    mLastFrame.CreateBlank(width, height);
    return true;
}

bool HeadlessBackend::PlaceWindow(int x, int y) {
    // The far edges are exclusive: 1919, 1079 is accepted and 1920, 0 is refused.
    if (x < 0 || y < 0 || x >= 1920 || y >= 1080) return false;
    mWindowX = x;
    mWindowY = y;
    return true;
}

bool HeadlessBackend::WindowPosition(int* x, int* y) const {
    if (!mOpen) return false;
    *x = mWindowX;
    *y = mWindowY;
    return true;
}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), mQueue.begin(), mQueue.end());
    mQueue.clear();
}

void HeadlessBackend::Present(const MemoryImage& frame, const std::vector<Rect>& changed) {
    // Like a window's texture: what is not listed keeps the last frame's pixels.
    if (mLastFrame.Width() != frame.Width() || mLastFrame.Height() != frame.Height())
        mLastFrame.CreateBlank(frame.Width(), frame.Height());
    const Rect bounds(0, 0, frame.Width(), frame.Height());
    for (const Rect& listed : changed) {
        // Clipping keeps the row copies inside both images: x 790 with width 20 is cut to width 10
        // in an 800-wide frame.
        const Rect r = listed.Intersection(bounds);
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memcpy(mLastFrame.Bits() + size_t(y) * frame.Width() + r.x,
                        frame.Bits() + size_t(y) * frame.Width() + r.x, size_t(r.width) * sizeof(uint32_t));
    }
    mLastFrame.BitsChanged();
    mLastChanges = changed;
    ++mFramesPresented;
}

void HeadlessBackend::SetMinimised(bool minimised) {
    // Repeating the current state queues nothing, so a test sees one event per change.
    if (minimised == mMinimised) return;
    mMinimised = minimised;
    InputEvent event;
    event.type = minimised ? InputEvent::MINIMISED : InputEvent::RESTORED;
    mQueue.push_back(event);
}

void HeadlessBackend::Sleep(int milliseconds) {
    if (milliseconds <= 0) return;
    mSlept += milliseconds;
    if (mOnSleep) mOnSleep(milliseconds);
}

void HeadlessBackend::ShowMessageBox(const std::string& caption, const std::string& text) {
    std::lock_guard<std::mutex> lock(mMessageMutex);
    mMessageBoxes.push_back(MessageBox{caption, text});
}

} // namespace Sexy
