/*
 * Ties the window, widgets, resources, sound and settings together and runs the game at a fixed
 * update rate. Initialize reads the settings first, because they decide how the window opens, then
 * builds the widget tree and frame on top of the backend. Run repeats StepMainLoop: events go to
 * the widgets, owed ticks run, and a frame is drawn and presented if something changed. Quit only
 * sets an atomic flag that the loops test, and the settings are written when Run ends and once
 * more on destruction.
 */
#include "framework/app/SexyAppBase.h"

#include <algorithm>
#include <cmath>
#include "framework/app/Paths.h"
#include "framework/app/SettingsStore.h"
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundManager.h"
#include "framework/backend/Backend.h"
#include "framework/graphics/FrameChanges.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/Clock.h"
#include "framework/util/Log.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"

namespace Sexy {

SexyAppBase* gSexyAppBase = nullptr;

namespace {

constexpr double kDefaultVolume = 0.85;
// Counted in bytes. A longer stored name is treated as no name, not cut short.
constexpr size_t kMaxProfileNameLength = 1023;

// An absent value gives the default; a stored 58 gives 0.58, and 250 is held to 1.0.
double VolumeFromSetting(const std::optional<uint32_t>& stored) {
    if (!stored) return kDefaultVolume;
    return std::clamp(double(*stored) / 100.0, 0.0, 1.0);
}

} // namespace

// Together with VolumeFromSetting this must give back the same percent, or a volume would creep
// down with each run: 29 is read as 0.29, and 0.29 * 100 is 28.999..., which the epsilon lifts
// back to 29.
uint32_t VolumePercent(double volume) {
    double clamped = std::clamp(volume, 0.0, 1.0);
    return uint32_t(std::floor(clamped * 100.0 + 1e-6));
}

// Resources and sound exist from here on, while the window, the widget manager and the frame wait
// for Initialize. The raw pointers are views of the owned objects and must not be deleted.
SexyAppBase::SexyAppBase() {
    gSexyAppBase = this;
    mResourceManagerOwned = std::make_unique<ResourceManager>();
    mResourceManager = mResourceManagerOwned.get();
    mSoundManagerOwned = std::make_unique<SoundManager>(44100);
    mSoundManager = mSoundManagerOwned.get();
    mMusicInterface = mSoundManager->Music();
    mResourceManager->SetSoundManager(mSoundManager);
}

// The derived part is already gone at this point, so the WriteSettings call reaches this class's
// version and not an override.
SexyAppBase::~SexyAppBase() {
    // Also after a failed start: the settings read then marked the run as in progress.
    if (mSettings) WriteSettings();
    if (mBackend) {
        // Audio has to stop first: members are destroyed in reverse order of declaration, so the
        // sound manager handed to OpenAudio goes before the backend does.
        mBackend->CloseAudio();
        mBackend->CloseWindow();
    }
    mAudioOpen = false;
    // Widgets left in the tree belong to others; the manager forgets them as it goes.
    mWidgetManagerOwned.reset();
    mWidgetManager = nullptr;
    if (gSexyAppBase == this) gSexyAppBase = nullptr;
}

void SexyAppBase::SetBackend(std::unique_ptr<Backend> backend) { mBackend = std::move(backend); }

// A second call does nothing once the first has succeeded. If no window can be opened,
// mInitialized stays false and Run returns at once.
void SexyAppBase::Initialize() {
    if (mInitialized) return;
    SeedRandom(GetTickCount());
    SeedCRandom(GetTickCount());
    if (mTitle.empty()) mTitle = mProdName;
    Paks().SetBaseFolder(mPakBaseFolder.empty() ? ExecutableFolder() : mPakBaseFolder);

    mSettings = std::make_unique<SettingsStore>(mRegKey);
    // Must come before the window is opened: it may change mIsWindowed, mWaitForVSync and the
    // preferred position used below.
    ReadSettings();

    if (!mBackend) mBackend = CreateSdlBackend();
    mBackend->SetVSyncWanted(mWaitForVSync);
    std::string error;
    if (!mBackend->OpenWindow(mTitle, mWidth, mHeight, mIsWindowed, &error)) {
        // A full screen that cannot be had still leaves a window.
        if (mIsWindowed || !mBackend->OpenWindow(mTitle, mWidth, mHeight, true, &error)) {
            ShowErrorBox("cannot open a window: " + error);
            mShutdown = true;
            return;
        }
        mIsWindowed = true;
    }

    // Both coordinates start at -1, meaning no place is known; the window then stays where the
    // backend opened it.
    if (mIsWindowed && mPreferredX >= 0 && mPreferredY >= 0) mBackend->PlaceWindow(mPreferredX, mPreferredY);

    mWidgetManagerOwned = std::make_unique<WidgetManager>(mWidth, mHeight);
    mWidgetManager = mWidgetManagerOwned.get();
    mFrame = std::make_unique<MemoryImage>();
    mFrame->CreateBlank(mWidth, mHeight);
    mShownFrame = std::make_unique<MemoryImage>();
    // Draws into mFrame through a raw pointer, so the frame must be created first and must not be
    // replaced while this lives.
    mFrameGraphics = std::make_unique<Graphics>(mFrame.get());

    // Failure is not fatal: UpdateTick then pulls the mixer itself.
    mAudioOpen = mBackend->OpenAudio(mSoundManager);
    mInitialized = true;
}

void SexyAppBase::Run() {
    if (!mInitialized) return;
    while (!IsShuttingDown()) {
        uint32_t started = GetTickCount();
        StepMainLoop();
        if (IsShuttingDown()) break;
        if (mBackend->IsMinimised()) {
            mBackend->Sleep(kTickMs); // nothing to show: do not spin
        } else if (!mBackend->HasVSync() || !mLastPassPresented) {
            // A pass that presented nothing did not wait for the display either.
            int refresh = std::clamp(mBackend->RefreshRate() > 0 ? mBackend->RefreshRate() : 60, 60, 100);
            int spent = int(GetTickCount() - started);
            // At 60 Hz a pass has 1000 / 60 = 16 ms, so one that took 5 ms sleeps for 11. A late
            // pass gives a negative wait and does not sleep.
            int wait = 1000 / refresh - spent;
            if (wait > 0) mBackend->Sleep(wait);
        }
    }
    WriteSettings();
}

// Time is paid out in whole ticks and the rest is carried over: 25 ms runs two ticks and leaves 5
// ms for the next pass.
int SexyAppBase::StepMainLoop() {
    if (!mInitialized) return 0;
    ProcessInput();
    uint32_t now = GetTickCount();
    // The first pass only starts the clock. Otherwise the whole tick count since zero would pass
    // for elapsed time.
    if (!mLoopClockStarted) {
        mLoopClockStarted = true;
        mLoopLastTime = now;
    }
    uint32_t elapsed = now - mLoopLastTime; // wraps like the tick count itself
    mLoopLastTime = now;
    // After a stall (a debugger, a dragged window, a suspended laptop) run a few ticks and let
    // the rest go, rather than thousands of catch-up ticks.
    mLoopAccumulator = std::min<uint64_t>(uint64_t(mLoopAccumulator) + elapsed, uint64_t(kMaxCatchUpTicks) * kTickMs);
    int ticks = 0;
    // The accumulator was capped at 10 * 10 = 100 ms, so at most ten ticks run here. A Quit inside
    // a tick stops the remaining ones.
    while (mLoopAccumulator >= uint32_t(kTickMs) && !IsShuttingDown()) {
        mLoopAccumulator -= kTickMs;
        UpdateTick();
        ++ticks;
    }
    mLastPassPresented = false;
    if (!IsShuttingDown() && !mBackend->IsMinimised()) mLastPassPresented = DrawFrameIfChanged();
    return ticks;
}

void SexyAppBase::ProcessInput() {
    if (!mBackend || !mWidgetManager) return;
    std::vector<InputEvent> events;
    mBackend->PollEvents(events);
    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputEvent::MOUSE_MOVE: mWidgetManager->MouseMove(e.x, e.y); break;
        case InputEvent::MOUSE_DOWN: mWidgetManager->MouseDown(e.x, e.y, e.button, e.clicks); break;
        case InputEvent::MOUSE_UP: mWidgetManager->MouseUp(e.x, e.y, e.button); break;
        case InputEvent::MOUSE_WHEEL: mWidgetManager->MouseWheel(e.delta); break;
        case InputEvent::MOUSE_EXIT: mWidgetManager->MouseExit(); break;
        case InputEvent::KEY_DOWN: mWidgetManager->KeyDown(e.key); break;
        case InputEvent::KEY_UP: mWidgetManager->KeyUp(e.key); break;
        case InputEvent::KEY_CHAR: mWidgetManager->KeyChar(e.ch); break;
        // This sets the flag only; events queued behind it are still delivered.
        case InputEvent::QUIT: Quit(); break;
        // Focus uses the automatic mute, so regaining it does not undo a mute the user chose.
        case InputEvent::FOCUS_LOST: Mute(true); break;
        case InputEvent::FOCUS_GAINED: Unmute(true); break;
        case InputEvent::MINIMISED: break; // the backend answers IsMinimised
        case InputEvent::RESTORED:
            mWidgetManager->MarkDirty();
            mPresentNext = true; // the window may have lost what it showed
            break;
        }
    }
}

void SexyAppBase::UpdateTick() {
    if (!mWidgetManager) return;
    mWidgetManager->UpdateTick();
    mMusicInterface->Update();
    if (!mAudioOpen) MixWithoutDevice();
    ++mTicksRun;
}

void SexyAppBase::MixWithoutDevice() {
    // Without a device the mixer is pulled here, a tick's worth at a time, so sounds end and
    // music advances as they would with one.
    int frames = mSoundManager->SampleRate() * kTickMs / 1000;
    // Two samples a frame: at 44100 Hz a tick is 441 frames, or 882 samples. The buffer is reused
    // from tick to tick and its contents are dropped.
    mMixScratch.resize(size_t(frames) * 2);
    mSoundManager->Mix(mMixScratch.data(), frames);
}

// The number of ticks one drawn frame stands for: 1000 / (10 * 60) = 1.67 at 60 Hz and 1.0 at 100
// Hz. A 144 Hz display counts as 100, and an unknown rate as 60, matching the limits in Run.
float SexyAppBase::FrameFraction() const {
    int refresh = mBackend ? mBackend->RefreshRate() : 0;
    if (refresh <= 0) refresh = 60;
    refresh = std::clamp(refresh, 60, 100);
    return 1000.0f / float(kTickMs * refresh);
}

void SexyAppBase::DrawFrame() {
    if (!mWidgetManager || !mFrame) return;
    if (mFractionalUpdates) mWidgetManager->UpdateByFraction(FrameFraction());
    RenderAndPresent(true);
}

// The fractional update comes before the redraw test, so that movement it causes can still be seen
// in this pass.
bool SexyAppBase::DrawFrameIfChanged() {
    if (!mWidgetManager || !mFrame) return false;
    if (mFractionalUpdates) mWidgetManager->UpdateByFraction(FrameFraction());
    // A still screen costs neither a drawing nor a trip to the display.
    if (!mWidgetManager->NeedsRedraw() && !mPresentNext) return false;
    // Taken and cleared together, so one restored window forces one present.
    const bool always = mPresentNext;
    mPresentNext = false;
    return RenderAndPresent(always);
}

// Redraws the whole tree, then compares the result with mShownFrame to find the changed
// rectangles. A false result tells Run that the display was not waited for, so it must sleep by
// itself.
bool SexyAppBase::RenderAndPresent(bool always) {
    mFrame->Clear(0xff000000u);
    mFrameGraphics->Reset();
    mWidgetManager->DrawScreen(mFrameGraphics.get());
    mFrame->BitsChanged();
    mBackend->SetHandCursor(mWidgetManager->WantsHandCursor());
    FrameChanges::Bring(*mFrame, *mShownFrame, mChangedRects);
    // Drawn again to the same pixels (a hover over nothing): the window has it already.
    if (mChangedRects.empty() && !always) return false;
    mBackend->Present(*mFrame, mChangedRects);
    return true;
}

// The release store pairs with the acquire load in IsShuttingDown, so a thread that sees the flag
// also sees what was written before it.
void SexyAppBase::Quit() { mShutdown.store(true, std::memory_order_release); }

void SexyAppBase::QuitAfterFailure() {
    // Set before Quit, so that whoever sees the shutdown also sees that it was a failure.
    mHadFatalError = true;
    Quit();
}

// Marks the run as failed but does not end it; callers that want that must quit themselves. The
// log line comes first and is written even when there is no backend to show a box.
void SexyAppBase::ShowErrorBox(const std::string& text) {
    mHadFatalError = true;
    LogWarning("FATAL ERROR: " + text);
    if (mBackend) mBackend->ShowMessageBox("FATAL ERROR", text);
}

bool SexyAppBase::ParseResourceManifest(const std::string& path) {
    // A failure stays in the resource manager's error text, which the group load that follows
    // reports.
    bool ok = mResourceManager->ParseManifest(path);
    if (!ok) LogWarning(mResourceManager->ErrorText());
    return ok;
}

void SexyAppBase::ReportResourceError(bool exitAfter) {
    std::string text = mResourceManager->ErrorText();
    if (text.empty()) text = "A resource failed to load.";
    ShowErrorBox(text);
    if (exitAfter) Quit();
}

// An empty usedName after a failure means that no file was found; a filled one means that a file
// was there but could not be used.
MemoryImage* SexyAppBase::LoadImageFile(const std::string& pathWithoutExtension) {
    std::string error, usedName;
    std::unique_ptr<MemoryImage> image = ReadImageFile(pathWithoutExtension, error, &usedName);
    if (!image) {
        // A missing file is an answer ("none"); one that is there but broken is worth a line.
        if (!usedName.empty()) LogWarning("Image " + error);
        return nullptr;
    }
    image->mFilePath = usedName;
    return image.release();
}

// ---------------------------------------------------------------- sound

void SexyAppBase::PlaySound(int soundId) { mSoundManager->PlaySound(soundId); }
double SexyAppBase::MusicVolume() const { return mMusicInterface->Volume(); }
double SexyAppBase::SfxVolume() const { return mSoundManager->Volume(); }
void SexyAppBase::SetMusicVolume(double volume) { mMusicInterface->SetVolume(std::clamp(volume, 0.0, 1.0)); }
void SexyAppBase::SetSfxVolume(double volume) { mSoundManager->SetVolume(std::clamp(volume, 0.0, 1.0)); }

// Two separate flags are kept. Only the user's is saved, so quitting while the window is out of
// focus does not store a mute.
void SexyAppBase::Mute(bool autoMute) {
    if (autoMute) mSoundManager->SetAutoMuted(true);
    else mSoundManager->SetUserMuted(true);
}

void SexyAppBase::Unmute(bool autoMute) {
    if (autoMute) mSoundManager->SetAutoMuted(false);
    else mSoundManager->SetUserMuted(false);
}

bool SexyAppBase::IsMuted() const { return mSoundManager->IsMuted(); }
bool SexyAppBase::IsUserMuted() const { return mSoundManager->UserMuted(); }

// ---------------------------------------------------------------- settings

void SexyAppBase::ReadSettings() {
    if (mRegKey.empty()) return;
    if (!mSettings) mSettings = std::make_unique<SettingsStore>(mRegKey);
    SettingsStore& s = *mSettings;
    // The result can be ignored: Load has already logged any loss, and the values it could read
    // are in the map.
    s.Load();
    SetMusicVolume(VolumeFromSetting(s.ReadDword("MusicVolume")));
    SetSfxVolume(VolumeFromSetting(s.ReadDword("SfxVolume")));
    if (auto muted = s.ReadDword("Muted")) {
        if (*muted != 0) Mute(false);
        else Unmute(false);
    }
    // Here and below, a value that is absent leaves the member as the derived constructor set it.
    if (auto mode = s.ReadDword("ScreenMode")) mIsWindowed = (*mode == 0);
    // The cast brings back negative numbers: -1 is stored as 4294967295 and read as -1 again.
    if (auto x = s.ReadDword("PreferredX")) mPreferredX = int32_t(*x);
    if (auto y = s.ReadDword("PreferredY")) mPreferredY = int32_t(*y);
    if (auto cursors = s.ReadDword("CustomCursors")) mCustomCursorsEnabled = *cursors != 0;
    // Must be read before the mark is set to 1 below, or every start would look like one after a
    // crash.
    auto inProgress = s.ReadDword("InProgress");
    mLastRunCrashed = inProgress && *inProgress != 0;
    // Marks the run as under way: a crash leaves it set for the next start to see.
    s.WriteDword("InProgress", 1);
    // Saved at once, since a crash later on would give no other chance. It also puts a settings
    // file back when Load has just moved a damaged one aside.
    s.Save();
    if (auto vsync = s.ReadDword("WaitForVSync")) mWaitForVSync = *vsync != 0;
    auto name = s.ReadString("DefaultProfileName");
    mDefaultProfileName = (name && name->size() <= kMaxProfileNameLength) ? *name : std::string();
}

void SexyAppBase::WriteSettings() {
    if (mRegKey.empty() || !mSettings) return;
    // Where the player left the window; full screen keeps the last windowed place.
    int x, y;
    // The position is asked for last, so x and y are used only when the backend has filled them
    // in.
    if (mInitialized && mIsWindowed && mBackend && mBackend->WindowPosition(&x, &y)) {
        mPreferredX = x;
        mPreferredY = y;
    }
    SettingsStore& s = *mSettings;
    s.WriteDword("MusicVolume", VolumePercent(MusicVolume()));
    s.WriteDword("SfxVolume", VolumePercent(SfxVolume()));
    s.WriteDword("Muted", IsUserMuted() ? 1 : 0);
    s.WriteDword("ScreenMode", mIsWindowed ? 0 : 1);
    s.WriteDword("PreferredX", uint32_t(mPreferredX));
    s.WriteDword("PreferredY", uint32_t(mPreferredY));
    s.WriteDword("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
    s.WriteDword("WaitForVSync", mWaitForVSync ? 1 : 0);
    // Clears the mark set by ReadSettings, so the next start does not take this run for a crashed
    // one.
    s.WriteDword("InProgress", 0);
    s.WriteString("DefaultProfileName", mDefaultProfileName);
    if (!s.Save()) LogWarning("Settings could not be written to " + s.FilePath());
}

// ---------------------------------------------------------------- display

void SexyAppBase::ChangeScreenMode(bool windowed) {
    // Before there is a window, the choice is only noted for Initialize to use.
    if (!mBackend || !mInitialized) {
        mIsWindowed = windowed;
        return;
    }
    // The flag follows only a switch that succeeded, so the saved ScreenMode matches the real
    // window.
    if (mBackend->SetWindowed(windowed)) mIsWindowed = windowed;
}

void SexyAppBase::ChangeScreenMode(bool windowed, bool is3D, bool force) {
    (void)is3D;
    (void)force;
    ChangeScreenMode(windowed);
}

} // namespace Sexy
