#pragma once
// The interrogation: a memory game on a tile board. Every tile lies face down; the player turns
// two; the same face stays up, different faces turn back after 700 ms and cost a question. It
// ends when every pair is found or the questions run out; the share found earns clues about the
// suspect and, for a perpetrator, a chance of a confession.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boards/minigames/MiniGameTileBoard.h"

namespace Sexy {

class Suspect;
class TileFlipEffect;

class InterrogationBoard : public MiniGameTileBoard {
public:
    static constexpr int kStopButtonId = 0;
    static constexpr int kResultDialogId = 2;
    static constexpr int kClueDialogId = 4;
    static constexpr int kTutorialStep = 21;
    static constexpr uint32_t kFlipBackMs = 700;
    static constexpr int kQuestionsAtStart = 10;
    static constexpr int kQuestionsAfterReset = 15;

    InterrogationBoard(GameHost* host, Suspect* suspect);
    ~InterrogationBoard() override;

    void SetSuspect(Suspect* suspect) { mSuspect = suspect; }
    Suspect* GetSuspect() const { return mSuspect; }

    // --- TessaryBoard
    void Reset() override;
    void OnTileEnter(TessaryTile* tile) override;
    void OnTileLeave(TessaryTile* tile) override;
    void OnTileClicked(TessaryTile* tile) override;

    // --- Widget
    void Update() override;

    // --- listeners
    void OnEffectEnded(Effect* effect) override;
    void OnEffectFinished(int effectId) override;
    void OnDialogClosed(KestDialog* dialog) override;
    void ButtonClicked(int id) override;

    // --- the rules
    // Clues a share of found tiles earns: one each for 0.5, 0.75 and 1.
    static int CluesForShare(float share);
    // Whether a perpetrator with this share confesses, given a draw of NextRandom.
    static bool Confesses(float share, uint32_t draw);
    void EndRound();
    // The stop button: no clues, no confession, and nothing left open.
    void Stop();
    bool IsFinished() const;

    // --- state
    int QuestionsLeft() const { return mQuestionsLeft; }
    int MatchedTiles() const { return mMatchedTiles; }
    int CluesGained() const { return mCluesGained; }
    bool Confessed() const { return mConfession; }
    bool IsRoundOver() const { return mRoundOver; }
    TessaryTile* FirstPick() const { return mPick1; }
    TessaryTile* SecondPick() const { return mPick2; }
    struct FlipBack {
        TessaryTile* tile;
        uint32_t due;
    };
    const std::vector<FlipBack>& FlipBackQueue() const { return mFlipBack; }
    // Tiles being turned by an effect now.
    int FlipsRunning() const { return int(mFlips.size()); }
    KestButton* StopButton() const { return mButton.get(); }

protected:
    void ForgetTiles() override;
    void DrawOverScene(Graphics* g, int alpha) override;

private:
    void StartFlip(TessaryTile* tile, bool faceUp);
    // Ends every running flip at once, its tile shown with its new face.
    void FinishFlips();
    void EndFlip(TileFlipEffect* flip);
    void Judge();
    void TurnBackDue(uint32_t now);
    void NextClue();
    void Report(bool confessed);

    Suspect* mSuspect;
    std::vector<FlipBack> mFlipBack;
    TessaryTile* mPick1 = nullptr;
    TessaryTile* mPick2 = nullptr;
    int mQuestionsLeft = kQuestionsAtStart;
    int mMatchedTiles = 0;
    int mCluesGained = 0;
    bool mConfession = false;
    std::vector<TileFlipEffect*> mFlips; // running, owned by the effect manager
    bool mRoundOver = false;
    bool mReported = false;
};

} // namespace Sexy
