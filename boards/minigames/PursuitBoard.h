#pragma once
// The pursuit: a tile board above, and along the bottom a road on which the police car pushes a
// queue of road tiles toward the suspect's car. Each road tile shows the face of a board tile;
// clicking a free board tile of that face sends it onto the road tile, both leave, and the gap
// they leave closes, pulling the suspect's car back. A click that matches nothing speeds the
// convoy up. Caught: the board is empty and the cars touch; escaped: the suspect's car reaches
// the right edge.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "boards/minigames/MiniGameTileBoard.h"

namespace Sexy {

// One entry of the road queue as the layout sees it: a road tile's left edge, or a gap left by
// a matched one.
struct RoadSlot {
    bool gap = false;
    double x = 0;
};

// One frame of the road queue, front (the police car's side) to back. Tiles up to the first
// gap follow the police car's front edge, 31 pixels apart; the first gap (merged with the gaps
// right behind it) closes by `step` or, once it would close completely, is dropped; the tiles
// behind it are placed back from the suspect's car, which the closing gap pulls back. Only the
// first gap is handled per frame; the queue keeps its order.
void LayOutRoadQueue(std::vector<RoadSlot>& slots, double policeFront, double step, double& suspectX);

// Where a matched board tile flies off to from its last step (x, y) after (prevX, prevY): on
// along its slope, out at the side it was heading for, or straight up when it came straight
// down. Kept within reach of an int.
std::pair<int, int> FlyOffTarget(double x, double y, double prevX, double prevY, int boardWidth);

class PursuitBoard : public MiniGameTileBoard {
public:
    static constexpr int kAbandonButtonId = 0;
    static constexpr int kCaughtDialogId = 1;
    static constexpr int kEscapedDialogId = 2;
    static constexpr int kTutorialDialogId = 3;
    static constexpr int kTutorialStep = 22;
    static constexpr int kTileSpacing = 31;
    static constexpr double kDefaultSpeed = 0.2;
    static constexpr double kMissSpeedUp = 0.05;
    static constexpr int kCarRise = 100;  // cars and road tiles stand this far above the bottom
    static constexpr int kRoadRise = 115; // the road pattern
    static constexpr int kJudgePhase = 5; // results and pairs on the ticks whose count ends in 5

    explicit PursuitBoard(GameHost* host);
    ~PursuitBoard() override;

    // --- TessaryBoard
    void ProcessMatchedPairs() override;
    void Reset() override;
    void OnTileEnter(TessaryTile* tile) override;
    void OnTileLeave(TessaryTile* tile) override;
    void OnTileClicked(TessaryTile* tile) override;

    // --- Widget
    void Update() override;
    void UpdateByFraction(float fraction) override;

    // --- listeners
    void OnEffectFinished(int effectId) override;
    void OnDialogResult(KestDialog* dialog, int buttonId) override;
    void OnDialogClosed(KestDialog* dialog) override;
    void ButtonClicked(int id) override;

    // --- the game
    void ClearTiles();
    void DealBoard();
    // A road tile for a face that board tiles still wait for, added to the board but not yet to
    // the queue; null when no face waits.
    TessaryTile* SpawnRoadTile();
    // The case time has run out: everything freezes.
    void Stop() { mStopped = true; }
    bool IsFinished() const;

    // --- state
    bool IsRunning() const { return mActive; }
    bool IsStopped() const { return mStopped; }
    double PoliceX() const { return mPoliceX; }
    double SuspectX() const { return mSuspectX; }
    double Speed() const { return mSpeed; }
    double RoadScroll() const { return mRoadScroll; }
    int PoliceWidth() const;
    // Front (next to the police car) to back; null entries are gaps.
    const std::vector<TessaryTile*>& RoadQueue() const { return mRoad; }
    int FaceCount(int face) const { return face >= 0 && face < kFaceCount ? mFaceCounts[size_t(face)] : 0; }
    KestButton* AbandonButton() const { return mButton.get(); }
    // Sets the cars and the queue for a chase set up by hand.
    void SetCars(double policeX, double suspectX) { mPoliceX = policeX; mSuspectX = suspectX; }
    void SetRunning(bool running) { mActive = running; }

protected:
    void ForgetTiles() override;
    void DrawOverScene(Graphics* g, int alpha) override;

private:
    void LayOutRoad(double step);
    void ShowOutcome(bool caught);
    // Board tiles of pairs still on their way belong to no collection: hand them to the removed
    // list, so that whatever clears the board frees them.
    void AdoptPendingBoardTiles();
    void DeleteRoadTiles();

    std::vector<TessaryTile*> mRoad; // owning, until a matched one moves to the removed list
    Image* mRoadImage;
    double mRoadScroll = 0;
    double mSuspectX = 0;
    double mPoliceX = 0;
    double mSpeed = kDefaultSpeed;
    bool mStopped = false;
    std::array<uint8_t, kFaceCount> mFaceCounts{};
    bool mOutcomeShown = false;
};

} // namespace Sexy
