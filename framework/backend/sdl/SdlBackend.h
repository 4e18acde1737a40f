#pragma once
// The game's backend: an SDL2 window showing 800 x 600 frames through a renderer with a logical
// size (letterboxed full screen on the desktop's mode, or a resizable window that scales), SDL
// input turned into the framework's events, and an SDL audio device pulling the mixer.
#include <cstdint>
#include <string>
#include <vector>
#include "framework/backend/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace Sexy {

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool OpenWindow(const std::string& title, int width, int height, bool windowed, std::string* error) override;
    void CloseWindow() override;
    bool SetWindowed(bool windowed) override;
    bool PlaceWindow(int x, int y) override;
    bool WindowPosition(int* x, int* y) const override;
    void PollEvents(std::vector<InputEvent>& out) override;
    void Present(const MemoryImage& frame, const std::vector<Rect>& changed) override;
    int RefreshRate() const override;
    bool IsMinimised() const override { return mMinimised; }
    bool HasVSync() const override { return mVSync; }
    void SetVSyncWanted(bool wanted) override { mVSyncWanted = wanted; }
    void SetHandCursor(bool hand) override;
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    bool OpenAudio(SoundManager* mixer) override;
    void CloseAudio() override;
    void Sleep(int milliseconds) override;

    // SDL key code to the virtual-key code the game compares against (0 when it has none).
    static int VirtualKeyFor(int32_t sdlKey);
    // UTF-8 text to the Latin-1 characters it holds; characters beyond Latin-1 are dropped.
    static std::string Latin1FromUtf8(const std::string& utf8);

private:
    void Repaint(); // the texture as it stands, letterboxed, to the window
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    const SDL_Texture* mFilledTexture = nullptr; // the texture that has had a whole frame
    SDL_Cursor* mArrowCursor = nullptr;
    SDL_Cursor* mHandCursor = nullptr;
    bool mHandShown = false;
    int mWidth = 0, mHeight = 0;
    bool mVSyncWanted = false;
    bool mVSync = false;
    bool mMinimised = false;
    bool mVideoUp = false;
    uint32_t mAudioDevice = 0;
    SoundManager* mMixer = nullptr;
};

} // namespace Sexy
