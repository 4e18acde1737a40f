#pragma once
// The application object: owns the window (through a backend), the widget tree, resources,
// sound and music, settings; runs the main loop of fixed 10 ms update ticks.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/Rect.h"
#include "framework/widgets/Listeners.h"

namespace Sexy {

class Backend;
class Graphics;
class MemoryImage;
class MusicInterface;
class ResourceManager;
class SettingsStore;
class SoundManager;
class WidgetManager;

class SexyAppBase : public ButtonListener {
public:
    SexyAppBase();
    ~SexyAppBase() override;

    // --- set by the derived constructor, before Initialize
    std::string mProdName = "Product";
    std::string mTitle;              // empty: the product name
    std::string mProductVersion = "1.0";
    std::string mCompanyName;
    std::string mRegKey;             // e.g. "Oakhollow\\Pellorin"; empty reads and writes nothing
    int mWidth = 800, mHeight = 600;
    bool mIsWindowed = true;
    bool mFractionalUpdates = true;  // UpdateByFraction on every drawn frame
    bool mAutoEnable3D = true;
    // Folder against which "data.pak" and other relative data paths resolve; empty means the
    // executable's folder (tests point it at the build folder).
    std::string mPakBaseFolder;

    // --- settings values (read by ReadSettings, written by WriteSettings)
    int mPreferredX = -1, mPreferredY = -1;
    bool mCustomCursorsEnabled = false;
    bool mWaitForVSync = false;
    bool mLastRunCrashed = false;    // InProgress was still 1 at start-up
    std::string mDefaultProfileName; // the game's own value: the current profile's save-file name

    // --- loading state shared with the loader threads
    std::atomic<bool> mLoadingFailed{false};
    std::atomic<int> mNumLoadingThreadTasks{0};
    std::atomic<int> mCompletedLoadingThreadTasks{0};

    // --- services, valid after Initialize (the resource manager from construction)
    WidgetManager* mWidgetManager = nullptr;
    ResourceManager* mResourceManager = nullptr;
    SoundManager* mSoundManager = nullptr;
    MusicInterface* mMusicInterface = nullptr;

    // Chooses the backend before Initialize (tests: a HeadlessBackend). Default: SDL.
    void SetBackend(std::unique_ptr<Backend> backend);
    Backend* GetBackend() const { return mBackend.get(); }

    // Framework start-up: data folder, settings, window, sound and music, widget manager.
    virtual void Initialize();
    // The main loop; returns when Quit was called or the window closed. Writes the settings.
    virtual void Run();
    // Ends the main loop after the current tick (safe to call from any thread).
    virtual void Quit();
    bool IsShuttingDown() const { return mShutdown.load(std::memory_order_acquire); }

    // --- one step of the loop, public so that the headless harness can drive it
    static constexpr int kTickMs = 10;          // one update tick
    static constexpr int kMaxCatchUpTicks = 10; // after a stall, at most this many ticks at once
    // One pass of the main loop: input, the ticks the clock owes (clamped after a stall), then a
    // frame unless minimised. Returns the number of ticks run.
    int StepMainLoop();
    void ProcessInput();              // delivers queued backend events to the widget tree
    void UpdateTick();                // one 10 ms tick: widgets, music fades
    void DrawFrame();                 // UpdateByFraction, Draw, DrawOnTop, present
    // The loop's frame: UpdateByFraction always; Draw and present only when something on screen
    // may have changed since the last frame shown. Returns whether a frame was presented.
    bool DrawFrameIfChanged();
    float FrameFraction() const;      // 1000 / (10 x refresh), refresh held to 60..100 Hz
    MemoryImage* Frame() const { return mFrame.get(); }
    int64_t TicksRun() const { return mTicksRun; }

    // "FATAL ERROR" message box with the error icon; also written to standard error.
    void ShowErrorBox(const std::string& text);
    // Ends the main loop as a failure that has been reported already (or needs no box).
    void QuitAfterFailure();
    // An error box was shown or the run failed: the program must not exit as a success.
    bool HadFatalError() const { return mHadFatalError.load(std::memory_order_acquire); }
    bool ParseResourceManifest(const std::string& path = "properties/resources.xml");
    // Shows the resource manager's error text as "FATAL ERROR"; with exitAfter, then quits.
    void ReportResourceError(bool exitAfter);
    // Loads "path" + .png, else + .jpg, through the pak layer. The caller owns it; null if absent.
    MemoryImage* LoadImageFile(const std::string& pathWithoutExtension);

    // --- sound
    void PlaySound(int soundId);
    double MusicVolume() const;
    double SfxVolume() const;
    void SetMusicVolume(double volume);
    void SetSfxVolume(double volume);
    // autoMute: the mute of a lost focus, told apart from the user's choice.
    void Mute(bool autoMute = false);
    void Unmute(bool autoMute = false);
    bool IsMuted() const;
    bool IsUserMuted() const;

    // --- settings
    virtual void ReadSettings();
    virtual void WriteSettings();
    SettingsStore* Settings() const { return mSettings.get(); }

    // --- display
    void ChangeScreenMode(bool windowed);
    // The options screen's form: the 3-D choice and forcing do not apply to the software renderer.
    void ChangeScreenMode(bool windowed, bool is3D, bool force = false);
    bool UsesHardware3D() const { return false; }

protected:
    std::unique_ptr<Backend> mBackend;
    std::unique_ptr<SettingsStore> mSettings;
    std::unique_ptr<WidgetManager> mWidgetManagerOwned;
    std::unique_ptr<ResourceManager> mResourceManagerOwned;
    std::unique_ptr<SoundManager> mSoundManagerOwned;
    std::unique_ptr<MemoryImage> mFrame;
    std::unique_ptr<MemoryImage> mShownFrame; // what the window shows: changes are found against it
    std::vector<Rect> mChangedRects;
    std::unique_ptr<Graphics> mFrameGraphics;
    std::atomic<bool> mShutdown{false};
    std::atomic<bool> mHadFatalError{false};
    bool mInitialized = false;
    int64_t mTicksRun = 0;

private:
    void MixWithoutDevice();
    bool mAudioOpen = false;
    // Draws the tree and presents what changed; `always` presents even an unchanged frame.
    bool RenderAndPresent(bool always);
    bool mLoopClockStarted = false;
    bool mLastPassPresented = false;
    bool mPresentNext = false;
    uint32_t mLoopLastTime = 0;
    uint32_t mLoopAccumulator = 0;
    std::vector<int16_t> mMixScratch;
};

// The program-wide application object (set by the constructor, cleared by the destructor).
extern SexyAppBase* gSexyAppBase;

// A volume as the whole percent that the settings store and the options show: truncated, with
// an epsilon so that values such as 0.58 (0.57999...) do not lose a point.
uint32_t VolumePercent(double volume);

} // namespace Sexy
