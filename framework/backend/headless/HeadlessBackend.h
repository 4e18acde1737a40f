#pragma once
// No window and no audio device: frames are kept in memory, input comes from the test, message
// boxes are recorded.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "framework/backend/Backend.h"
#include "framework/graphics/Image.h"

namespace Sexy {

class HeadlessBackend : public Backend {
public:
    struct MessageBox {
        std::string caption, text;
    };

    bool OpenWindow(const std::string& title, int width, int height, bool windowed, std::string* error) override;
    void CloseWindow() override { mOpen = false; }
    bool SetWindowed(bool windowed) override {
        if (mRefuseModeChanges) return false;
        mWindowed = windowed;
        return true;
    }
    bool PlaceWindow(int x, int y) override;
    bool WindowPosition(int* x, int* y) const override;
    void PollEvents(std::vector<InputEvent>& out) override;
    void Present(const MemoryImage& frame, const std::vector<Rect>& changed) override;
    int RefreshRate() const override { return mRefreshRate; }
    bool IsMinimised() const override { return mMinimised; }
    bool HasVSync() const override { return true; }
    void SetHandCursor(bool hand) override { mHandCursor = hand; }
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    bool OpenAudio(SoundManager* mixer) override { mMixer = mixer; return false; }
    void CloseAudio() override { mMixer = nullptr; }
    // Returns at once; a test may pass the time on (a manual clock) through the hook.
    void Sleep(int milliseconds) override;

    // --- for tests
    void Queue(const InputEvent& event) { mQueue.push_back(event); }
    // A display that cannot switch between windowed and full screen.
    void RefuseModeChanges(bool refuse) { mRefuseModeChanges = refuse; }
    const MemoryImage& LastFrame() const { return mLastFrame; }
    int FramesPresented() const { return mFramesPresented; }
    // The rectangles the last frame said had changed; only those were copied.
    const std::vector<Rect>& LastChanges() const { return mLastChanges; }
    // A copy: a loader's worker thread may show a box while a test reads them.
    std::vector<MessageBox> MessageBoxes() const {
        std::lock_guard<std::mutex> lock(mMessageMutex);
        return mMessageBoxes;
    }
    void SetRefreshRate(int hz) { mRefreshRate = hz; }
    // Also queues the window event a real window sends.
    void SetMinimised(bool minimised);
    std::function<void(int milliseconds)> mOnSleep;
    int64_t SleptMilliseconds() const { return mSlept; }
    bool Windowed() const { return mWindowed; }
    bool HandCursor() const { return mHandCursor; }
    bool IsOpen() const { return mOpen; }

private:
    std::deque<InputEvent> mQueue;
    MemoryImage mLastFrame;
    std::vector<Rect> mLastChanges;
    int mFramesPresented = 0;
    int64_t mSlept = 0;
    mutable std::mutex mMessageMutex;
    std::vector<MessageBox> mMessageBoxes;
    int mRefreshRate = 60;
    bool mMinimised = false, mWindowed = true, mHandCursor = false, mOpen = false;
    bool mRefuseModeChanges = false;
    int mWindowX = 100, mWindowY = 100; // a pretend 1920 x 1080 desktop
    SoundManager* mMixer = nullptr;
};

} // namespace Sexy
