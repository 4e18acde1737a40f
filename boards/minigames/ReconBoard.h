#pragma once
// The DNA reconstruction: two-cell pieces fall into a well nine columns wide and thirteen rows
// deep (the top two rows above the visible well); the arrow keys move and turn the falling
// piece; four or more touching cells of one colour vanish and count as matches; enough matches
// before the well overflows complete the reconstruction. The result goes to the controller.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"
#include "ui/Effect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;
class EffectManager;
class GameHost;
class GameUI;
class KestButton;
class MemoryImage;
class ReconPiece;
class Suspect;

class ReconBoard : public Widget, public ButtonListener, public EffectListener, public KestDialogListener {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 13;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kHiddenRows = 2;      // rows 0 and 1 lie above the visible well
    static constexpr int kCellSize = 44;
    static constexpr int kWellLeft = 42;
    static constexpr int kWellTop = 63;
    static constexpr int kAbandonButtonId = 3;
    static constexpr int kFailedDialogId = 0;
    static constexpr int kCompleteDialogId = 1;
    static constexpr int kTutorialDialogId = 2;
    static constexpr int kTutorialStep = 23;
    static constexpr double kDefaultFallInterval = 500.0;
    static constexpr int kDefaultMatchesRequired = 20;
    static constexpr int kMinimumGroup = 4;

    ReconBoard(GameHost* host, Suspect* suspect);
    ~ReconBoard() override;
    ReconBoard(const ReconBoard&) = delete;
    ReconBoard& operator=(const ReconBoard&) = delete;

    void SetSuspect(Suspect* suspect) { mSuspect = suspect; }
    Suspect* GetSuspect() const { return mSuspect; }

    // --- called by the controller
    void Reset();
    void Show();
    void Hide();
    // No more timed steps (the case time has run out); keys still act.
    void Freeze() { mPaused = true; }
    bool IsFinished() const;

    // --- the game
    void Start();
    void EndGame(bool complete);
    void SpawnPiece();
    void ApplyGravity();
    void ResolveMatches(ReconPiece* piece);
    // Depth first from a cell: appends the cells of one colour's group to the flood list and
    // returns how many it added.
    int FloodFill(int cell, int colour);

    // --- the grid, for the pieces
    static int Row(int cell) { return cell / kColumns; }
    static int Column(int cell) { return cell % kColumns; }
    static bool InGrid(int cell) { return cell >= 0 && cell < kCells; }
    ReconPiece* PieceAt(int cell) const { return InGrid(cell) ? mGrid[size_t(cell)] : nullptr; }
    // A cell outside the grid counts as blocked.
    bool IsBlocked(int cell) const { return !InGrid(cell) || mGrid[size_t(cell)] != nullptr; }
    void Occupy(int cell, ReconPiece* piece);
    void Vacate(int cell, const ReconPiece* piece);
    // The falling piece has come to rest on something.
    void PieceLanded(ReconPiece* piece);
    void PlayGameSound(int soundId) const;

    // Hands a piece made outside the board to it (a well set up cell by cell); a falling piece
    // becomes the one under control.
    ReconPiece* AdoptPiece(std::unique_ptr<ReconPiece> piece);

    // --- Widget
    void Update() override;
    void Draw(Graphics* g) override;
    void DrawOnTop(Graphics* g) override;
    void KeyDown(int keyCode) override;

    // --- listeners
    void ButtonClicked(int id) override;
    void OnEffectFinished(int effectId) override;
    void OnDialogResult(KestDialog* dialog, int buttonId) override;

    // --- state
    bool IsRunning() const { return mRunning; }
    bool IsPaused() const { return mPaused; }
    bool IsSettlePending() const { return mSettlePending; }
    bool IsGravityPending() const { return mGravityPending; }
    int MatchesMade() const { return mMatchesMade; }
    int MatchesRequired() const { return mMatchesRequired; }
    double FallInterval() const { return mFallInterval; }
    uint32_t LastDrop() const { return mLastDrop; }
    ReconPiece* FallingPiece() const { return mFalling; }
    ReconPiece* NextPiece() const { return mNext; }
    const std::vector<std::unique_ptr<ReconPiece>>& Pieces() const { return mPieces; }
    const std::vector<int>& FloodList() const { return mFloodList; }
    const Rect& PlayArea() const { return mPlayArea; }
    GameUI* GetUI() const { return mUI.get(); }
    KestButton* AbandonButton() const { return mAbandonButton.get(); }
    DialogManager* GetDialogManager() const { return mDialogs.get(); }
    EffectManager* GetEffectManager() const { return mEffects.get(); }
    MemoryImage* Scene() const { return mScene.get(); }

private:
    ReconPiece* MakePiece();
    void ClearVisited() { mVisited.fill(false); }
    // The lowest free cell straight below a cell, or the cell itself when the one below is taken.
    int LowestFreeBelow(int cell) const;
    bool SameColourAt(int cell, int colour) const;
    void RemoveGroup(int& removed);

    GameHost* mHost;
    Suspect* mSuspect;
    Rect mPlayArea{kWellLeft, kWellTop, kColumns * kCellSize, (kRows - kHiddenRows) * kCellSize};
    std::unique_ptr<MemoryImage> mScene;
    std::array<ReconPiece*, kCells> mGrid{};
    std::array<bool, kCells> mVisited{};
    ReconPiece* mFalling = nullptr;
    ReconPiece* mNext = nullptr;
    uint32_t mLastDrop = 0;
    bool mPaused = true;
    bool mRunning = false;
    bool mSettlePending = false;
    bool mGravityPending = false;
    std::vector<std::unique_ptr<ReconPiece>> mPieces;
    std::vector<int> mFloodList;
    int mMatchesMade = 0;
    int mMatchesRequired = kDefaultMatchesRequired;
    double mFallInterval = kDefaultFallInterval;
    std::unique_ptr<KestButton> mAbandonButton;
    std::unique_ptr<EffectManager> mEffects;
    std::unique_ptr<DialogManager> mDialogs;
    std::unique_ptr<GameUI> mUI;
};

} // namespace Sexy
