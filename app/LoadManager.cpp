#include "app/LoadManager.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "res/Res.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/CaseDataReader.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

namespace {

constexpr const char* kTitleGroup = "Title";
constexpr const char* kGameGroup = "Game";

constexpr int kBarCells = 20;         // frame cells across the bar
constexpr int kBarBottomMargin = 40;  // bar top, measured up from the loader's bottom
constexpr int kFillInsetX = 2, kFillInsetY = 3, kFillHeight = 12;
constexpr int kFillRed = 44, kFillGreen = 109, kFillBlue = 48;

// Loaders of the group "Game" that exist, so that freeing the group can wait for their workers.
// Touched on the main thread only; the lock is cheap insurance.
std::mutex gGameLoadersMutex;
std::vector<LoadManager*>& GameLoaders() {
    static std::vector<LoadManager*> loaders;
    return loaders;
}

void ForgetGameLoader(LoadManager* loader) {
    std::lock_guard<std::mutex> lock(gGameLoadersMutex);
    auto& loaders = GameLoaders();
    loaders.erase(std::remove(loaders.begin(), loaders.end(), loader), loaders.end());
}

} // namespace

LoadManager::LoadManager(LoaderListener* listener)
    : mListener(listener), mEffects(std::make_unique<EffectManager>(this, this)) {
    SetClip(false);
}

LoadManager::~LoadManager() {
    JoinWorker();
    ForgetGameLoader(this);
    mEffects.reset();
}

void LoadManager::JoinWorker() {
    mWorker.Join();
}

void LoadManager::StartLoading(int mode) {
    if (mStarted) return;
    if (const auto* parentWidget = dynamic_cast<const Widget*>(Parent())) {
        SetBounds(0, 0, parentWidget->mWidth, parentWidget->mHeight);
    } else if (const auto* manager = dynamic_cast<const WidgetManager*>(Parent())) {
        SetBounds(0, 0, manager->Width(), manager->Height());
    }
    mMode = mode;
    mDrawing = true;
    SetVisible(true);
    mStarted = true;
    mDone.store(false, std::memory_order_relaxed);
    mCompletionReported = false;
    if (mode == MODE_GAME) {
        std::lock_guard<std::mutex> lock(gGameLoadersMutex);
        GameLoaders().push_back(this);
    }
    try {
        mWorker.Start([this] { LoaderThreadBody(); });
    } catch (const std::system_error& e) {
        // No worker: nothing will ever load, which the player must hear about.
        Fail(std::string("The resource loader could not be started: ") + e.what());
        mDone.store(true, std::memory_order_release);
    }
}

void LoadManager::LoaderThreadBody() {
    LoadGroup();
    mDone.store(true, std::memory_order_release);
}

void LoadManager::Fail(const std::string& text) {
    mErrorText = text;
    if (gSexyAppBase != nullptr) gSexyAppBase->mLoadingFailed.store(true, std::memory_order_release);
    mFailed.store(true, std::memory_order_release);
}

void LoadManager::LoadGroup() {
    const char* group = mMode == MODE_TITLE ? kTitleGroup : mMode == MODE_GAME ? kGameGroup : nullptr;
    if (group == nullptr || gSexyAppBase == nullptr) return;
    SexyAppBase* app = gSexyAppBase;
    ResourceManager* resources = app->mResourceManager;

    const int count = resources->CountGroupResources(group);
    if (mMode == MODE_GAME) mTotal.store(count, std::memory_order_release);
    // Already loaded means already bound: binding twice would only repeat the same work.
    if (resources->GroupIsLoaded(group)) return;
    if (mMode == MODE_TITLE) mTotal.store(count, std::memory_order_release);

    app->mNumLoadingThreadTasks.store(count, std::memory_order_release);
    resources->BeginGroupLoad(group);
    while (resources->LoadNextInGroup()) {
        // Quitting: stop between two resources, bind nothing, report nothing.
        if (app->IsShuttingDown()) {
            mAborted.store(true, std::memory_order_release);
            return;
        }
        app->mCompletedLoadingThreadTasks.fetch_add(1, std::memory_order_acq_rel);
        mProgress.fetch_add(1, std::memory_order_acq_rel);
    }

    const bool bound = !resources->FailedLastLoad() &&
                       (mMode == MODE_TITLE ? BindTitleResources(resources) : BindGameResources(resources));
    if (bound) {
        if (mMode != MODE_GAME) return;
        // Cases cannot be built from case data that fails its checks: the game would deal empty
        // cases and save them over the player's. It ends as on a broken resource.
        const std::vector<std::string> problems = LoadCaseDatabase();
        if (!problems.empty())
            Fail("The case data cannot be used: " + problems.front() +
                 (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more problems)" : ""));
        return;
    }
    // The box is the main thread's to show; the worker only keeps the text.
    Fail(resources->ErrorText());
}

float LoadManager::GetProgress() const {
    if (mCompletionReported) return 1.0f;
    if (!mStarted) return 0.0f;
    const int loaded = mProgress.load(std::memory_order_acquire);
    const int total = mTotal.load(std::memory_order_acquire);
    if (total <= 0) return 0.0f;
    return std::min(1.0f, float(loaded) / float(total));
}

void LoadManager::FadeOut() {
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, this, kFadeDurationMs));
}

void LoadManager::OnEffectEnded(Effect* effect) {
    if (effect->mId != EFFECT_ID_FADE_OUT) return;
    SetVisible(false);
    SetDisabled(true);
}

void LoadManager::Update() {
    Widget::Update();
    mEffects->Update();

    const bool failed = mFailed.load(std::memory_order_acquire);
    if (failed) {
        if (!mErrorShown && gSexyAppBase != nullptr) {
            mErrorShown = true;
            // Shown here rather than by the worker: message boxes belong to the main thread.
            gSexyAppBase->ShowErrorBox(mErrorText.empty() ? "A resource failed to load." : mErrorText);
        }
        if (gSexyAppBase != nullptr) gSexyAppBase->Quit();
    }
    // An aborted load bound nothing, so its listener must never be told it is ready.
    if (failed || !IsDone() || mCompletionReported || WasAborted() || mGroupUnloaded) {
        RequestRedraw();
        return;
    }
    mCompletionReported = true;
    if (mListener != nullptr) mListener->OnLoadingComplete();
    FadeOut();
}

void LoadManager::Draw(Graphics* g) {
    if (!mEffects->Draw(g) || !mDrawing) return;
    const MemoryImage* bar = UI_SCROLL_BAR_HORIZONTAL;
    if (bar == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);

    const int cell = bar->Width() / 3;
    const int x0 = mWidth / 2 - kBarCells * cell / 2;
    const int y0 = mHeight - kBarBottomMargin;
    const int alpha = EffectiveAlpha();

    const int fill = int(GetProgress() * float(kBarCells * cell - 4));
    if (fill > 0) {
        g->SetColor(Color(kFillRed, kFillGreen, kFillBlue, alpha));
        g->FillRect(x0 + kFillInsetX, y0 + kFillInsetY, fill, kFillHeight);
    }
    FadeImagesByAlpha(g, alpha);
    g->DrawCell(bar, x0, y0, 0);
    for (int i = 1; i < kBarCells - 1; ++i) g->DrawCell(bar, x0 + i * cell, y0, 1);
    g->DrawCell(bar, x0 + (kBarCells - 1) * cell, y0, 2);
}

void UnloadGameResources() {
    std::vector<LoadManager*> loaders;
    {
        std::lock_guard<std::mutex> lock(gGameLoadersMutex);
        loaders = GameLoaders();
    }
    // Freeing the group under a worker that still loads it would leave the group half loaded
    // and the handles pointing at freed images.
    for (LoadManager* loader : loaders) {
        loader->JoinWorker();
        if (!loader->mCompletionReported) loader->mGroupUnloaded = true;
    }
    if (gSexyAppBase != nullptr && gSexyAppBase->mResourceManager != nullptr)
        gSexyAppBase->mResourceManager->DeleteGroup(kGameGroup);
}

} // namespace Sexy
