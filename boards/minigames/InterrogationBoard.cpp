/*
 * Runs the interrogation's memory game from deal to result. The end of the fade-in deals the
 * tiles; clicks then open up to two, and Update judges them once both faces show and later turns
 * unequal ones back. EndRound converts the share found into clues and opens the result dialog, and
 * each dialog that closes leads to NextClue until the clues are gone, the result is reported and
 * the board fades out. Stop goes straight to the report. The effect manager owns the flip effects;
 * mFlips only records which of them may still change their tile.
 */
#include "boards/minigames/InterrogationBoard.h"

#include <algorithm>

#include "boards/GameHost.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Clock.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/CentredText.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/KestButton.h"
#include "ui/TileFlipEffect.h"

namespace Sexy {

namespace {

// Keep the tile count of a deal even: Judge counts found tiles in twos against mTiles.size(), so
// an odd tile could never be matched and only running out of questions would end the round.
const MiniGameTileBoard::LayoutEntry kLayouts[] = {
    {"13,6,1|15,6,1|13,8,1|15,8,1|13,16,1|15,16,1|13,18,1|26,6,1|15,18,1|28,6,1|26,8,1|28,8,1|26,16,1|28,16,1|"
     "26,18,1|28,18,1",
     8, 1, 3, 1},
    {"7,5,1|15,5,1|11,9,1|11,14,1|23,5,1|19,9,1|19,14,1|15,18,1|31,5,1|27,9,1|27,14,1|23,18,1|35,9,1|35,14,1|"
     "31,18,1|39,18,1",
     8, 1, 3, 2},
    {"10,4,1|12,4,1|10,11,1|12,11,1|20,4,1|22,4,1|10,17,1|12,17,1|20,11,1|29,4,1|22,11,1|31,4,1|20,17,1|22,17,1|"
     "29,11,1|31,11,1|29,17,1|31,17,1",
     9, 1, 4, 3},
    {"6,5,1|8,5,1|6,10,1|8,10,1|14,5,1|16,5,1|6,15,1|8,15,1|14,10,1|16,10,1|22,5,1|24,5,1|14,15,1|16,15,1|22,10,1|"
     "24,10,1|30,5,1|32,5,1|22,15,1|24,15,1|30,10,1|32,10,1|30,15,1|32,15,1",
     12, 2, 5, 4},
    {"9,4,1|11,4,1|13,4,1|9,11,1|11,11,1|13,11,1|19,8,1|9,18,1|21,8,1|11,18,1|23,8,1|13,18,1|28,4,1|30,4,1|19,15,1|"
     "32,4,1|21,15,1|23,15,1|28,11,1|30,11,1|32,11,1|28,18,1|30,18,1|32,18,1",
     12, 2, 5, 5},
    {"11,7,1|13,7,1|11,12,1|13,12,1|18,10,1|11,17,1|20,10,1|13,17,1|24,7,1|26,7,1|18,15,1|20,15,1|24,12,1|26,12,1|"
     "30,10,1|24,17,1|32,10,1|36,7,1|26,17,1|38,7,1|30,15,1|32,15,1|36,12,1|38,12,1|36,17,1|38,17,1",
     13, 3, 6, 6},
    {"8,3,1|14,3,1|11,6,1|8,9,1|20,3,1|17,6,1|14,9,1|11,12,1|8,15,1|26,3,1|23,6,1|20,9,1|17,12,1|14,15,1|11,18,1|"
     "32,3,1|29,6,1|26,9,1|23,12,1|20,15,1|17,18,1|35,6,1|32,9,1|29,12,1|26,15,1|23,18,1|35,12,1|32,15,1|29,18,1|"
     "35,18,1",
     15, 3, 8, 7},
    {"12,4,1|6,11,1|14,4,1|5,13,1|13,6,1|4,15,1|16,4,1|7,13,1|3,17,1|15,6,1|6,15,1|18,4,1|14,8,1|5,17,1|17,6,1|"
     "8,15,1|16,8,1|7,17,1|15,10,1|9,17,1|23,11,1|22,13,1|21,15,1|24,13,1|20,17,1|23,15,1|22,17,1|25,15,1|24,17,1|"
     "26,17,1",
     15, 3, 8, 8},
    {"3,9,1|2,11,1|5,9,1|10,5,1|4,11,1|3,13,1|12,5,1|6,11,1|11,7,1|5,13,1|17,9,1|11,15,1|16,11,1|10,17,1|19,9,1|"
     "24,5,1|12,17,1|17,13,1|26,5,1|20,11,1|25,7,1|19,13,1|31,9,1|25,15,1|30,11,1|24,17,1|33,9,1|32,11,1|26,17,1|"
     "31,13,1|34,11,1|33,13,1",
     16, 4, 9, 9},
    {"3,4,1|5,4,1|3,6,1|7,4,1|5,6,1|7,6,1|3,15,1|5,15,1|3,17,1|17,4,1|7,15,1|5,17,1|19,4,1|17,6,1|7,17,1|21,4,1|"
     "19,6,1|21,6,1|17,15,1|30,4,1|19,15,1|17,17,1|32,4,1|30,6,1|21,15,1|19,17,1|34,4,1|32,6,1|21,17,1|34,6,1|"
     "30,15,1|32,15,1|30,17,1|34,15,1|32,17,1|34,17,1",
     18, 6, 10, 10},
    {"10,3,1|12,3,1|10,7,1|12,7,1|18,3,1|10,11,1|20,3,1|12,11,1|18,7,1|10,15,1|20,7,1|12,15,1|26,3,1|18,11,1|"
     "10,19,1|28,3,1|20,11,1|12,19,1|26,7,1|18,15,1|28,7,1|20,15,1|34,3,1|26,11,1|18,19,1|36,3,1|28,11,1|20,19,1|"
     "34,7,1|26,15,1|36,7,1|28,15,1|34,11,1|26,19,1|36,11,1|28,19,1|34,15,1|36,15,1|34,19,1|36,19,1",
     20, 7, 10, 11},
};

// All three values are exact in binary, so a share such as 12 of 16 tiles meets 0.75 exactly. The
// last one needs every tile.
const float kClueThresholds[] = {0.5f, 0.75f, 1.0f};
const Color kCountColour(12, 244, 51);

} // namespace

InterrogationBoard::InterrogationBoard(GameHost* host, Suspect* suspect)
    : MiniGameTileBoard(host, {"data/mini/interrogation_scene", HUD_MODE_INTERROGATION, kStopButtonId,
                               "stop interrogation", kLayouts}),
      mSuspect(suspect) {
    SetGridOrigin(10, 10);
    // Holds only until the deal, which sets the count from the number of tiles when the host has a
    // profile.
    mQuestionsLeft = kQuestionsAtStart;
}

InterrogationBoard::~InterrogationBoard() {
    mFlips.clear();
    mPick1 = mPick2 = nullptr;
    mFlipBack.clear();
}

void InterrogationBoard::Reset() {
    TessaryBoard::Reset();
    mPick1 = mPick2 = nullptr;
    mFlipBack.clear();
    mMatchedTiles = 0;
    mCluesGained = 0;
    mQuestionsLeft = kQuestionsAfterReset;
    // A reused board must not hand the last suspect's confession to this one.
    mConfession = false;
    mRoundOver = false;
    // Lets the next interrogation on this board deliver its own single result.
    mReported = false;
    // Acts on the suspect held now, so a reused board needs SetSuspect before Reset, or the
    // previous suspect is the one cleared.
    if (mHost) mHost->ClearInterrogable(mSuspect);
}

// Drops every pointer this class holds to a tile, and the magnifier's too. With mFlips empty, a
// flip that ends later is ignored by EndFlip and does not touch its old tile.
void InterrogationBoard::ForgetTiles() {
    mPick1 = mPick2 = nullptr;
    mFlipBack.clear();
    mFlips.clear();
    if (mUI) mUI->SetMagnifiedTile(nullptr, true);
}

// True only when the board is hidden and nothing is pending. One pick or queued tile left behind
// would hold this at false.
bool InterrogationBoard::IsFinished() const {
    return !mPick1 && !mPick2 && mFlipBack.empty() && mDialogManager->IsEmpty() && !IsVisible();
}

// ---------------------------------------------------------------- the rules

int InterrogationBoard::CluesForShare(float share) {
    // A share of 0.8 passes 0.5 and 0.75 and earns two clues; 0.4 earns none.
    int clues = 0;
    for (float threshold : kClueThresholds)
        if (threshold <= share) ++clues;
    return clues;
}

bool InterrogationBoard::Confesses(float share, uint32_t draw) {
    // The left side is the chance in percent, compared with a draw of 0 to 99. A share of 0.75
    // gives 0 and never confesses, 14 of 16 tiles (0.875) gives 25, and a full board gives 50, so
    // even that confesses only half the time.
    return (share - 0.75f) * 50.0f * 4.0f > float(draw % 100);
}

// ---------------------------------------------------------------- flips

void InterrogationBoard::StartFlip(TessaryTile* tile, bool faceUp) {
    // A hidden board is never drawn, and a flip ends only when drawn: turn the tile at once.
    if (!IsVisible()) {
        tile->SetFaceShown(faceUp);
        return;
    }
    auto* flip = new TileFlipEffect(this, faceUp, tile);
    // Listed before it is handed over, because EndFlip ignores a flip that is not in the list.
    mFlips.push_back(flip);
    // The tile stays hidden while the effect turns it; EndFlip shows it again.
    tile->SetVisible(false);
    mEffectManager->AddEffect(flip);
}

// Safe to reach twice for one flip: FinishFlips may end it first and the effect manager report it
// later, and the second call finds no entry. The face changes only here, at the end of the turn,
// and that is what Judge waits for.
void InterrogationBoard::EndFlip(TileFlipEffect* flip) {
    auto it = std::find(mFlips.begin(), mFlips.end(), flip);
    if (it == mFlips.end()) return;
    mFlips.erase(it);
    if (auto* tile = dynamic_cast<TessaryTile*>(flip->Tile())) {
        tile->SetVisible(true);
        tile->SetFaceShown(flip->TurnsFaceUp());
    }
}

void InterrogationBoard::FinishFlips() {
    // Works on a copy because EndFlip erases from mFlips during the loop.
    const std::vector<TileFlipEffect*> flips = mFlips;
    for (TileFlipEffect* flip : flips) {
        EndFlip(flip);
        // Taken out by the effect manager at its next pass; its end is no longer ours to act on.
        flip->mFinished = true;
    }
}

// ---------------------------------------------------------------- play

void InterrogationBoard::OnTileClicked(TessaryTile* tile) {
    // A matched tile or one waiting to turn back is still face up and is refused. The comparison
    // with the picks is needed as well, since a tile that is still turning up does not count as
    // shown yet.
    if (!tile || mRoundOver || tile->IsRemoved() || tile->IsFaceShown() || tile == mPick1 || tile == mPick2) return;
    // With two tiles open a third click does nothing until Judge has cleared the picks.
    if (!mPick1) mPick1 = tile;
    else if (!mPick2) mPick2 = tile;
    else return;
    PlayBoardSound(SOUND_INTERROGATE_CLICK);
    StartFlip(tile, true);
}

void InterrogationBoard::OnTileEnter(TessaryTile* tile) {
    // A face-down tile is kept out of the magnifier, which would otherwise give its face away.
    if (mUI && tile && tile->IsFaceShown()) mUI->SetMagnifiedTile(tile, true);
}

void InterrogationBoard::OnTileLeave(TessaryTile* tile) {
    if (mUI && tile && tile->IsFaceShown()) mUI->SetMagnifiedTile(tile, false);
}

// Polled at each update, since the second face shows only when its flip has ended.
void InterrogationBoard::Judge() {
    if (!mPick1 || !mPick2 || !mPick1->IsFaceShown() || !mPick2->IsFaceShown()) return;
    TessaryTile* a = mPick1;
    TessaryTile* b = mPick2;
    // Cleared before the verdict, so the player can open two new tiles while the unequal ones wait
    // to turn back.
    mPick1 = mPick2 = nullptr;
    if (a->Matches(b)) {
        a->SetRemoved(true);
        b->SetRemoved(true);
        mMatchedTiles += 2;
        PlayBoardSound(SOUND_INTERROGATE_MATCH);
        // With 16 tiles the eighth match brings the count to 16 and ends the round. A match costs
        // no question.
        if (mMatchedTiles >= int(mTiles.size())) EndRound();
    } else {
        // Both tiles share one due time and so turn back in the same pass.
        const uint32_t due = GetTickCount() + kFlipBackMs;
        mFlipBack.push_back({a, due});
        mFlipBack.push_back({b, due});
        --mQuestionsLeft;
        // The round may end here with both tiles still queued; Update goes on turning them back
        // behind the dialog.
        if (mQuestionsLeft <= 0) EndRound();
    }
}

// The signed difference carries the wrap: with a due time of 4294967290 and a clock of 5, the
// difference is 11, so the tile is due.
void InterrogationBoard::TurnBackDue(uint32_t now) {
    bool turned = false;
    for (auto it = mFlipBack.begin(); it != mFlipBack.end();) {
        // Strictly after the due time, and right across a wrap of the clock.
        if (int32_t(now - it->due) <= 0) {
            ++it;
            continue;
        }
        TessaryTile* tile = it->tile;
        it = mFlipBack.erase(it);
        // The magnifier must not go on showing a face that is turning down.
        if (mUI) mUI->SetMagnifiedTile(tile, false);
        StartFlip(tile, false);
        turned = true;
    }
    // One sound for the whole pass rather than one per tile.
    if (turned && IsVisible()) PlayBoardSound(SOUND_INTERROGATE_NOMATCH);
}

void InterrogationBoard::Update() {
    TessaryBoard::Update();
    Judge();
    TurnBackDue(GetTickCount());
}

void InterrogationBoard::EndRound() {
    if (mRoundOver) return;
    mRoundOver = true;
    const int tiles = int(mTiles.size());
    // An empty board counts as a share of 0 instead of dividing by zero.
    const float share = tiles > 0 ? float(mMatchedTiles) / float(tiles) : 0.0f;
    mCluesGained += CluesForShare(share);
    const int available = mHost ? std::max(0, mHost->CountCluesAvailable()) : 0;
    // Never promises more than the host can reveal: a full board earns three clues, but with two
    // available it gives two. Without a host it gives none.
    mCluesGained = std::min(mCluesGained, available);
    // The draw is made only for a perpetrator with at least three quarters found. The outcome is
    // kept in mConfession until NextClue reports it.
    if (mHost && mHost->IsPerpetrator(mSuspect) && share >= 0.75f) mConfession = Confesses(share, NextRandom());

    std::string text = "You have no more questions for this suspect.";
    if (mCluesGained > 0) text += "\nYou have gained additional clues.";
    PlayBoardSound(mCluesGained > 0 ? SOUND_LAB_END_SUCCESS : SOUND_INTERROGATE_END_FAIL);
    // Closing this dialog is what carries the game on, through OnDialogClosed to NextClue.
    mDialogManager->ShowStoryDialog(text, kResultDialogId);
}

// Shows at most one clue dialog per call and is called again when that dialog closes. Only when no
// clue is left, or the host has nothing more to tell, does it report the result and fade out.
void InterrogationBoard::NextClue() {
    while (mCluesGained > 0 && mHost) {
        Clue* clue = mHost->RevealSuspectInfo(mSuspect);
        if (!clue) break;
        // Counted as spent before its dialog opens, so the call made on closing sees the right
        // remainder.
        --mCluesGained;
        // The next one follows when this dialog has closed; a clue whose dialog could not open
        // is still revealed, and the next comes at once.
        if (mHost->ShowClueDialog(*mDialogManager, clue, kClueDialogId)) return;
    }
    mCluesGained = 0;
    Report(mConfession);
    FadeOut();
}

void InterrogationBoard::Report(bool confessed) {
    // One result per interrogation, however it ends.
    if (mReported) return;
    // Set before the host is told, so a call back into this board cannot report a second time.
    mReported = true;
    if (mHost) mHost->OnInterrogationDone(mSuspect, confessed);
}

void InterrogationBoard::Stop() {
    if (mReported) return;
    // Nothing may stay open: a pick or a queued tile would keep the board from ever finishing,
    // and a reused board from dealing afresh.
    FinishFlips();
    mPick1 = mPick2 = nullptr;
    mFlipBack.clear();
    if (mUI) mUI->SetMagnifiedTile(nullptr, true);
    // Blocks further clicks and a late EndRound while the board fades.
    mRoundOver = true;
    mCluesGained = 0;
    Report(false);
    FadeOut();
}

// ---------------------------------------------------------------- drawing

void InterrogationBoard::DrawOverScene(Graphics* g, int alpha) {
    g->DrawImage(MINI_QUESTIONS_LEFT, 670, 175);
    // Without the font the panel is still drawn, only the number is left out.
    if (FONT_OCRA_10) {
        g->SetFont(FONT_OCRA_10);
        g->SetColor(Color(kCountColour.r, kCountColour.g, kCountColour.b, alpha));
        DrawStringCentred(g, FormatString("%i", mQuestionsLeft), 720, 225);
    }
}

// ---------------------------------------------------------------- listeners

void InterrogationBoard::OnEffectEnded(Effect* effect) {
    if (!effect) return;
    if (auto* flip = dynamic_cast<TileFlipEffect*>(effect)) {
        EndFlip(flip);
        return;
    }
    // Only a fade-in that has run its course starts the interrogation.
    if (effect->mId != EFFECT_ID_FADE_IN || !effect->mFinished || effect->mTarget != this ||
        !dynamic_cast<AlphaFadeEffect*>(effect))
        return;
    // The deal waits until here because the level comes from the profile's current reputation.
    const PlayerProfile* profile = mHost ? mHost->Profile() : nullptr;
    if (profile) {
        DealForLevel(profile->RankFromReputation());
        // One question for each pair plus three: 16 tiles give 11, 40 tiles give 23.
        mQuestionsLeft = int(mTiles.size()) / 2 + 3;
    } else {
        // Without a profile the count set by the constructor or Reset stays in force.
        DealForLevel(1);
    }
    // Has to follow the deal, since it turns down the tiles just dealt.
    for (TessaryTile* tile : mTiles) tile->SetFaceShown(false);
    if (mHost) mHost->ShowTutorialTip(kTutorialStep);
}

void InterrogationBoard::OnEffectFinished(int effectId) {
    TessaryBoard::OnEffectFinished(effectId);
    if (effectId != EFFECT_ID_FADE_OUT) return;
    // Hidden from now on: whatever was still turning is turned.
    FinishFlips();
    // Queued tiles have no flip running yet, so FinishFlips does not reach them and they are
    // turned down directly.
    for (const FlipBack& entry : mFlipBack) entry.tile->SetFaceShown(false);
    mFlipBack.clear();
    mPick1 = mPick2 = nullptr;
}

void InterrogationBoard::OnDialogClosed(KestDialog* dialog) {
    if (!dialog) return;
    // Other dialogs on this board, recognised by their ids, do not advance the clues.
    if (dialog->GetDialogId() == kResultDialogId || dialog->GetDialogId() == kClueDialogId) NextClue();
}

void InterrogationBoard::ButtonClicked(int id) {
    if (id == kStopButtonId) Stop();
}

} // namespace Sexy
