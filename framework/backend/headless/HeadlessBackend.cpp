#include "framework/backend/headless/HeadlessBackend.h"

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

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), mQueue.begin(), mQueue.end());
    mQueue.clear();
}

void HeadlessBackend::Present(const MemoryImage& frame) {
    mLastFrame = frame;
    mLastFrame.BitsChanged();
    ++mFramesPresented;
}

void HeadlessBackend::ShowMessageBox(const std::string& caption, const std::string& text) {
    std::lock_guard<std::mutex> lock(mMessageMutex);
    mMessageBoxes.push_back(MessageBox{caption, text});
}

} // namespace Sexy
