/*
 * Runs a puzzle in which two-coloured pieces drop into a well and groups of one colour are
 * removed. Update drives it: a timed drop moves or spawns a piece, a landing leads to
 * ResolveMatches, a removed group sets mGravityPending, ApplyGravity sets mSettlePending, and once
 * the pieces rest the matches are resolved again, so chains form. mPieces owns the pieces, while
 * mGrid, mFalling and mNext only point into it and have to be cleared with it. A game starts after
 * the fade-in and ends through EndGame, whose dialog leads to the fade-out and Reset.
 */
#include "boards/minigames/ReconBoard.h"

#include <algorithm>
#include <string>

#include "boards/GameHost.h"
#include "boards/hud/GameUI.h"
#include "boards/minigames/ReconPiece.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Clock.h"
#include "framework/util/StringUtil.h"
#include "framework/widgets/KeyCodes.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/CentredText.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {

namespace {

const Color kLabelGreen(84, 247, 62);
const Color kButtonGreen(12, 244, 51);
constexpr int kTextCentreX = 650;
constexpr int kRequiredY = 98;
constexpr int kMadeY = 140;
constexpr int kNextX = 500, kNextY = 102;
constexpr int kSceneY = 48;
// Keys after the last tick of a drop: the piece slides the rest of the way this much faster.
constexpr int kHurriedSteps = 3;

} // namespace

ReconBoard::ReconBoard(GameHost* host, Suspect* suspect) : mHost(host), mSuspect(suspect) {
    Resize(0, 0, host ? host->HostWidth() : 800, host ? host->HostHeight() : 600);
    SetVisible(false);
    mEffects = std::make_unique<EffectManager>(this, this);
    mDialogs = std::make_unique<DialogManager>(this);
    mNext = MakePiece();

    mUI = std::make_unique<GameUI>(host);
    mUI->Resize(0, 0, mWidth, mHeight);
    mUI->SetMode(HUD_MODE_RECONSTRUCTION);
    AddChild(mUI.get());

    mAbandonButton = std::make_unique<KestButton>(UI_BTN_GENERIC, 2, kAbandonButtonId, this);
    mAbandonButton->mLabel = "abandon dna test";
    mAbandonButton->mLabelColor = kButtonGreen;
    mAbandonButton->SizeToLabel();
    mAbandonButton->MoveTo(mWidth / 2 - mAbandonButton->mWidth / 2, mHeight - 30);
    AddChild(mAbandonButton.get());

    if (gSexyAppBase) mScene.reset(gSexyAppBase->LoadImageFile("data/mini/recon_scene"));
}

ReconBoard::~ReconBoard() {
    // The dialogs and effects were given this board, so they go while it is still whole; the child
    // widgets are detached before they are freed.
    mDialogs.reset();
    mEffects.reset();
    if (HasChild(mAbandonButton.get())) RemoveChild(mAbandonButton.get());
    if (HasChild(mUI.get())) RemoveChild(mUI.get());
    mFalling = mNext = nullptr;
    mPieces.clear();
}

// ---------------------------------------------------------------- the controller's calls

void ReconBoard::Reset() {
    // Frees the pieces and, in the same call, drops the pointers to them. The board is left paused
    // and not running; Start undoes both.
    mPieces.clear();
    mGrid.fill(nullptr);
    ClearVisited();
    mFloodList.clear();
    mFalling = mNext = nullptr;
    mPaused = true;
    mRunning = false;
    mSettlePending = false;
    mGravityPending = false;
    const PlayerProfile* profile = mHost ? mHost->Profile() : nullptr;
    mFallInterval = profile ? profile->ReconFallInterval() : kDefaultFallInterval;
    mMatchesRequired = profile ? profile->ReconMatchesRequired() : kDefaultMatchesRequired;
    mMatchesMade = 0;
}

void ReconBoard::Show() {
    if (IsVisible()) return;
    SetVisible(true);
    SetDisabled(false);
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_IN, true, this, kFadeDurationMs));
}

void ReconBoard::Hide() {
    if (!IsVisible()) return;
    // The board stays visible until the fade ends; OnEffectFinished then hides it.
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, this, kFadeDurationMs));
}

bool ReconBoard::IsFinished() const { return !mRunning && mDialogs->IsEmpty() && !IsVisible(); }

// ---------------------------------------------------------------- the game

void ReconBoard::Start() {
    mPaused = false;
    mRunning = true;
}

void ReconBoard::EndGame(bool complete) {
    // One result per game: whatever else ends it after the first ending changes nothing.
    if (!mRunning) return;
    mRunning = false;
    PlayGameSound(complete ? SOUND_LAB_END_SUCCESS : SOUND_LAB_END_FAIL);
    mDialogs->ShowStoryDialog(complete ? "Reconstruction Complete." : "Reconstruction Failed.",
                              complete ? kCompleteDialogId : kFailedDialogId);
}

ReconPiece* ReconBoard::MakePiece() {
    mPieces.push_back(std::make_unique<ReconPiece>(this));
    return mPieces.back().get();
}

ReconPiece* ReconBoard::AdoptPiece(std::unique_ptr<ReconPiece> piece) {
    ReconPiece* raw = piece.get();
    mPieces.push_back(std::move(piece));
    if (raw->GetState() == ReconPiece::STATE_FALLING) mFalling = raw;
    return raw;
}

void ReconBoard::SpawnPiece() {
    if (!mNext) mNext = MakePiece();
    // The game is lost when the next piece cannot be placed; mNext then stays as it is.
    if (!mNext->Place()) {
        EndGame(false);
        return;
    }
    mFalling = mNext;
    mFalling->SetState(ReconPiece::STATE_FALLING);
    mNext = MakePiece();
}

void ReconBoard::Occupy(int cell, ReconPiece* piece) {
    if (InGrid(cell)) mGrid[size_t(cell)] = piece;
}

void ReconBoard::Vacate(int cell, const ReconPiece* piece) {
    // The cell is emptied only if it still holds this piece, so a piece that leaves late cannot
    // wipe out one that has taken the cell since.
    if (InGrid(cell) && mGrid[size_t(cell)] == piece) mGrid[size_t(cell)] = nullptr;
}

void ReconBoard::PieceLanded(ReconPiece* piece) {
    // Must come first: SameColourAt passes over mFalling, so the piece's own cells would be missed
    // in the search.
    if (mFalling == piece) mFalling = nullptr;
    ResolveMatches(piece);
}

void ReconBoard::PlayGameSound(int soundId) const {
    if (gSexyAppBase && gSexyAppBase->mSoundManager) gSexyAppBase->PlaySound(soundId);
}

// Adding kColumns goes down one row. The result is the cell itself when the one below is taken or
// it lies in the bottom row.
int ReconBoard::LowestFreeBelow(int cell) const {
    int lowest = cell;
    while (lowest + kColumns < kCells && !mGrid[size_t(lowest + kColumns)]) lowest += kColumns;
    return lowest;
}

void ReconBoard::ApplyGravity() {
    ClearVisited();
    // The bottom row cannot fall; scanning from the bottom up lets every piece land on the
    // pieces below it that have already fallen.
    for (int cell = kCells - kColumns - 1; cell >= 0; --cell) {
        if (mVisited[size_t(cell)]) continue;
        ReconPiece* piece = mGrid[size_t(cell)];
        const int state = piece ? piece->GetState() : -1;
        if (state == ReconPiece::STATE_ONLY_A || state == ReconPiece::STATE_ONLY_B) {
            const int to = LowestFreeBelow(cell);
            if (to != cell) {
                piece->MoveTo(to);
                mVisited[size_t(to)] = true;
                mSettlePending = true;
            }
        } else if (state == ReconPiece::STATE_LANDED) {
            const int a = piece->CellA(), b = piece->CellB();
            const int other = cell == a ? b : a;
            // A whole piece is moved once, at the second of its cells that the scan reaches. The
            // scan leaves out the bottom row, so a piece with one half there stays put.
            if (InGrid(other) && mVisited[size_t(other)]) {
                const int downA = LowestFreeBelow(a), downB = LowestFreeBelow(b);
                int to = a;
                switch (piece->Angle()) {
                // MoveTo takes the new cell of half A. At angle 0 half B is below A, so A ends one
                // row above the cell B reaches.
                case 0: to = std::max(downA, downB) - kColumns; break;
                // Half A is the lower one here and takes the lowest cell itself.
                case 180: to = std::max(downA, downB); break;
                // Lying flat, the piece stops at the higher of the two landing rows: if A could
                // reach row 12 and B only row 9, both stop in row 9.
                default: to = std::min(Row(downA), Row(downB)) * kColumns + Column(a); break;
                }
                if (to != a) {
                    piece->MoveTo(to);
                    mVisited[size_t(piece->CellA())] = true;
                    mVisited[size_t(piece->CellB())] = true;
                    mSettlePending = true;
                }
            }
        }
        mVisited[size_t(cell)] = true;
    }
}

bool ReconBoard::SameColourAt(int cell, int colour) const {
    const ReconPiece* piece = PieceAt(cell);
    // The piece under control is not part of the well yet: it joins groups once it has landed.
    return piece && piece != mFalling && piece->IsLanded() && piece->ColourAt(cell) == colour;
}

int ReconBoard::FloodFill(int cell, int colour) {
    // The caller has to clear mVisited and mFloodList first. A cell is marked before the
    // recursion, so it is counted once and the search ends.
    if (!InGrid(cell) || mVisited[size_t(cell)] || !mGrid[size_t(cell)]) return 0;
    mFloodList.push_back(cell);
    mVisited[size_t(cell)] = true;
    int count = 1;
    const int row = Row(cell), column = Column(cell);
    auto visit = [&](int next) {
        if (!mVisited[size_t(next)] && SameColourAt(next, colour)) count += FloodFill(next, colour);
    };
    // Without the column tests, cell - 1 from column 0 would be the last cell of the row above.
    if (column > 0) visit(cell - 1);
    // Groups in the visible well never climb into the rows above it.
    if (row - 1 >= kHiddenRows) visit(cell - kColumns);
    if (column < kColumns - 1) visit(cell + 1);
    if (row < kRows - 1) visit(cell + kColumns);
    return count;
}

void ReconBoard::RemoveGroup(int& removed) {
    for (int cell : mFloodList)
        if (ReconPiece* piece = PieceAt(cell)) piece->RemoveCell(cell);
    // Cells are counted, not groups: if five cells go, mMatchesMade grows by 5.
    removed += int(mFloodList.size());
    mGravityPending = true;
}

void ReconBoard::ResolveMatches(ReconPiece* piece) {
    if (!piece || !piece->IsLanded()) return;
    mFloodList.clear();
    ClearVisited();
    int removed = 0;

    // Half A goes first, unless only B is left. Removing its group can take B as well when both
    // halves belong to it, so the state is read again before B is tried.
    if (piece->GetState() != ReconPiece::STATE_ONLY_B) {
        FloodFill(piece->CellA(), piece->ColourA());
        if (int(mFloodList.size()) >= kMinimumGroup) RemoveGroup(removed);
    }
    ClearVisited();
    mFloodList.clear();
    // With only A left, CellB is negative and FloodFill finds nothing.
    if (piece->GetState() != ReconPiece::STATE_GONE) {
        FloodFill(piece->CellB(), piece->ColourB());
        if (int(mFloodList.size()) >= kMinimumGroup) RemoveGroup(removed);
    }
    mFloodList.clear();

    if (removed > 0) PlayGameSound(SOUND_LAB_MATCH);
    mMatchesMade += removed;

    // A removed cell counts as lying in row 0.
    const int rowA = piece->CellA() < 0 ? 0 : Row(piece->CellA());
    const int rowB = piece->CellB() < 0 ? 0 : Row(piece->CellB());
    // A piece wholly above the visible rows that removes nothing loses the game. Since a removed
    // cell counts as row 0, a single half left in the hidden rows is enough.
    if (removed == 0 && rowA < kHiddenRows && rowB < kHiddenRows) {
        Freeze();
        EndGame(false);
    }
}

// ---------------------------------------------------------------- widget

void ReconBoard::Update() {
    Widget::Update();
    mEffects->Update();
    mDialogs->ReapClosedDialogs(mUpdateCnt);
    if (!mRunning) return;

    const uint32_t now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 4294967290 to 100 it is
    // 106. mPaused holds back only the timed drops.
    if (!mPaused && double(uint32_t(now - mLastDrop)) > mFallInterval) {
        mLastDrop = now;
        if (mFalling) mFalling->DropRow();
        else SpawnPiece();
        RequestRedraw();
        if (!mRunning) return;
    }

    if (mGravityPending) {
        mGravityPending = false;
        ApplyGravity();
    }

    bool movingDown = false;
    for (const auto& piece : mPieces) {
        // Read before Animate, so a piece that finishes its slide in this pass still holds back
        // the win until the next Update.
        if (piece->IsMovingDown()) movingDown = true;
        piece->Animate();
    }

    if (mSettlePending) {
        const bool busy = std::any_of(mPieces.begin(), mPieces.end(), [](const auto& piece) {
            return piece->IsLanded() && piece->IsAnimating();
        });
        if (!busy) {
            // Cleared before resolving: groups found now set mGravityPending, and the next Update
            // lets the pieces fall again. The loop stops once a piece has ended the game.
            mSettlePending = false;
            for (size_t i = 0; i < mPieces.size() && mRunning; ++i)
                if (mPieces[i]->IsLanded()) ResolveMatches(mPieces[i].get());
            if (!mRunning) return;
        }
    }

    // Removed cells still to fall count as unsettled too: the game ends on a well at rest.
    if (mMatchesMade >= mMatchesRequired && !mSettlePending && !mGravityPending && !movingDown) {
        Freeze();
        EndGame(true);
    }
}

void ReconBoard::KeyDown(int keyCode) {
    if (!mRunning || !mFalling) return;
    switch (keyCode) {
    case KEYCODE_LEFT: mFalling->MoveLeft(); break;
    case KEYCODE_RIGHT: mFalling->MoveRight(); break;
    case KEYCODE_UP: mFalling->RotateClockwise(); break;
    case KEYCODE_DOWN:
        // A piece already sliding is only hurried along. Otherwise it drops a row at once and the
        // timer restarts, so that a timed drop does not follow straight after.
        if (mFalling->IsMovingDown()) {
            for (int i = 0; i < kHurriedSteps; ++i) mFalling->Animate();
        } else {
            mFalling->DropRow();
            mLastDrop = GetTickCount();
        }
        break;
    default: return;
    }
    RequestRedraw();
}

void ReconBoard::Draw(Graphics* g) {
    if (!mEffects->Draw(g)) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    g->DrawImage(mScene.get(), 0, kSceneY);

    for (const auto& piece : mPieces) {
        // The clip is put on and taken off around each piece, so it does not carry over to the
        // preview and the text.
        g->SaveState();
        g->ClipRect(mPlayArea);
        piece->Draw(g);
        g->RestoreState();
    }

    if (mNext) {
        g->DrawImage(MINI_DOUBLE_TILE, kNextX, kNextY);
        if (MINI_DNA_FACES) {
            g->DrawCell(MINI_DNA_FACES, kNextX + 2, kNextY + 2, mNext->ColourA());
            g->DrawCell(MINI_DNA_FACES, kNextX + 2, kNextY + 2 + kCellSize, mNext->ColourB());
        }
    }

    if (FONT_OCRA_10) {
        g->SetFont(FONT_OCRA_10);
        const int line = FONT_OCRA_10->LineSpacing();
        // FadeImagesByAlpha is for the pictures; the text colours carry alpha themselves.
        g->SetColor(Color(kLabelGreen.r, kLabelGreen.g, kLabelGreen.b, alpha));
        DrawStringCentred(g, "Matches Required", kTextCentreX, kRequiredY);
        DrawStringCentred(g, "Matches Made", kTextCentreX, kMadeY);
        g->SetColor(Color(255, 255, 255, alpha));
        DrawStringCentred(g, FormatString("%i", mMatchesRequired), kTextCentreX, kRequiredY + line);
        DrawStringCentred(g, FormatString("%i", mMatchesMade), kTextCentreX, kMadeY + line);
    }
}

void ReconBoard::DrawOnTop(Graphics* g) { mEffects->DrawOnTop(g); }

// ---------------------------------------------------------------- listeners

void ReconBoard::ButtonClicked(int id) {
    // Before Start this does nothing, because EndGame returns while mRunning is false.
    if (id == kAbandonButtonId) EndGame(false);
}

void ReconBoard::OnEffectFinished(int effectId) {
    if (effectId == EFFECT_ID_FADE_OUT) {
        SetVisible(false);
        SetDisabled(true);
        Reset();
    } else if (effectId == EFFECT_ID_FADE_IN) {
        // Each showing begins with an empty well and values read afresh from the profile.
        Reset();
        // With a tutorial dialog up the board stays paused and the timer rests until
        // OnDialogResult calls Start.
        if (mHost && mHost->ShowTutorialTip(kTutorialStep, false) &&
            mHost->ShowOwnTutorialDialog(*mDialogs, kTutorialDialogId, kTutorialStep)) {
            mHost->PauseTimer();
        } else {
            Start();
        }
    }
}

void ReconBoard::OnDialogResult(KestDialog* dialog, int buttonId) {
    (void)buttonId;
    if (!dialog) return;
    switch (dialog->GetDialogId()) {
    case kTutorialDialogId:
        if (mHost) mHost->StartTimer();
        Start();
        break;
    case kFailedDialogId:
    case kCompleteDialogId:
        // The host gets the result before the fade begins; the fade's end then brings another
        // Reset.
        if (mHost) mHost->OnReconstructionDone(mSuspect, dialog->GetDialogId() == kCompleteDialogId);
        Hide();
        break;
    default: break;
    }
}

} // namespace Sexy
