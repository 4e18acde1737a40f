#pragma once
// Loads one resource group on a worker thread of its own while it draws a progress bar over its
// parent, and tells a listener on the main thread once the group is loaded and its ids are bound.
#include <atomic>
#include <memory>
#include <string>
#include "framework/util/WorkerThread.h"
#include "framework/widgets/Widget.h"
#include "ui/Effect.h"

namespace Sexy {

class EffectManager;
class Graphics;

class LoaderListener {
public:
    virtual ~LoaderListener() = default;
    // Once, on the main thread, after the group has loaded and its ids are bound.
    virtual void OnLoadingComplete() = 0;
};

class LoadManager : public Widget, public EffectListener {
public:
    enum Mode { MODE_NONE = -1, MODE_TITLE = 0, MODE_GAME = 1 };

    explicit LoadManager(LoaderListener* listener);
    // Waits for the worker: it writes into this object and the resource manager until it ends.
    ~LoadManager() override;
    LoadManager(const LoadManager&) = delete;
    LoadManager& operator=(const LoadManager&) = delete;

    // Once only: fills the parent, shows the bar and starts the worker on the group of `mode`
    // ("Title" or "Game"; any other mode loads nothing). Later calls do nothing.
    void StartLoading(int mode);
    // 0..1: 0 before the start, 1 once completion was reported, else loaded / total.
    float GetProgress() const;
    void FadeOut();

    void Update() override;
    void Draw(Graphics* g) override;
    void OnEffectEnded(Effect* effect) override;

    int GetMode() const { return mMode; }
    bool IsStarted() const { return mStarted; }
    // The worker has finished (loaded, failed or stopped by shut-down).
    bool IsDone() const { return mDone.load(std::memory_order_acquire); }
    bool HasFailed() const { return mFailed.load(std::memory_order_acquire); }
    // Shut-down stopped the worker between two resources: nothing was bound.
    bool WasAborted() const { return mAborted.load(std::memory_order_acquire); }
    bool CompletionReported() const { return mCompletionReported; }
    int LoadedCount() const { return mProgress.load(std::memory_order_acquire); }
    int TotalCount() const { return mTotal.load(std::memory_order_acquire); }

private:
    void LoaderThreadBody();
    void LoadGroup();
    void Fail(const std::string& text);
    void JoinWorker();
    friend void UnloadGameResources();

    LoaderListener* mListener;
    // Written by the worker; the main thread acts on nothing of the group before it sees
    // mDone, which the worker stores last (release) and the main thread loads with acquire.
    std::atomic<int> mProgress{0};
    std::atomic<int> mTotal{0};
    std::atomic<bool> mDone{false};
    std::atomic<bool> mFailed{false};
    std::atomic<bool> mAborted{false};
    std::string mErrorText; // the worker's, published by mFailed
    // Main thread only.
    bool mStarted = false;
    bool mDrawing = true;
    bool mCompletionReported = false;
    bool mErrorShown = false;
    bool mGroupUnloaded = false; // its group was freed under it: never report completion
    int mMode = MODE_NONE;
    std::unique_ptr<EffectManager> mEffects;
    WorkerThread mWorker;
};

// Frees the group "Game" (the game controller's destructor calls this). A "Game" loader still
// running is waited for first, and will not report completion afterwards.
void UnloadGameResources();

} // namespace Sexy
