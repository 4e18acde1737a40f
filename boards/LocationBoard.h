#pragma once
// The tile board of a city location and of the classic game: special pairs that stand for clues,
// time and breakthroughs, the evidence-bag click rule, the reward of each matched pair, the
// breakthrough that turns two ordinary pairs into clue pairs under a reveal effect, and the
// end-of-board test. It carries its own heads-up display and reports to the controller through
// GameHost.
#include <string>
#include <utility>
#include <vector>

#include "boards/TessaryBoard.h"

namespace Sexy {

class Effect;
class GameHost;
class GameUI;
class PlayerProfile;
class Graphics;
class TessaryTile;

class LocationBoard : public TessaryBoard {
public:
    // Bag slots run leftwards from here, one tile width apart.
    static constexpr int kBagSlotX = 730;
    static constexpr int kBagSlotStep = 35;
    static constexpr int kBagSlotY = 549;
    // A tile matched against the bag's top lands this far left of it.
    static constexpr int kMatchOffsetX = 31;
    // The end-of-board test and the pair rewards run every this many update ticks.
    static constexpr int kCheckInterval = 20;
    static constexpr int kPulseUpdates = 700;
    static constexpr int kClassicPairScore = 50;
    static constexpr int kTimePairMinutes = 2;
    static constexpr int kBreakthroughPairs = 2;

    // HUD button ids the board drives.
    static constexpr int kCaseFileButton = 2;
    static constexpr int kBreakthroughButton = 16;
    static constexpr int kUndoButton = 32;
    static constexpr int kShuffleButton = 64;

    // Tutorial steps the board shows.
    static constexpr int kTipBoardIntro = 0;
    static constexpr int kTipFirstClick = 1;
    static constexpr int kTipStuck = 12;
    static constexpr int kTipBreakthroughPair = 18;
    static constexpr int kTipTimePair = 19;
    static constexpr int kTipInterrogation = 24;
    static constexpr int kTutorialDialogId = 10;

    // A tile the running breakthrough will turn into a clue tile of this type.
    struct Reveal {
        TessaryTile* tile;
        int type;
        bool done = false;
    };

    // host: the controller; null means TheGameHost(). The board takes the host's size.
    explicit LocationBoard(GameHost* host = nullptr);
    ~LocationBoard() override;

    // --- Widget
    void Update() override;

    // --- TessaryBoard
    void ProcessMatchedPairs() override;
    void BuildLayouts() override;
    int CreateSpecialPairs(int pairs) override;
    void InitCounters() override;
    // Rewards of pairs still in flight are paid before the tiles go.
    void Deal(const std::string& layoutText, int pairs) override;
    void FadeOut() override;
    // Rewards the matched pairs still in flight, at once.
    void PayPendingRewards();
    void OnTileEnter(TessaryTile* tile) override;
    void OnTileLeave(TessaryTile* tile) override;
    void OnTileClicked(TessaryTile* tile) override;

    // --- EffectListener
    void OnEffectFinished(int effectId) override;
    void OnEffectUpdated(Effect* effect) override;

    // The click rule: match the bag's top tile, or set the tile aside.
    void PlayTile(TessaryTile* tile);
    // The HUD's breakthrough button.
    void StartBreakthrough();

    GameUI* GetGameUI() const { return mHud; }
    GameHost* Host() const { return mHost; }
    bool IsLocked() const { return mLocked; }
    const std::vector<Reveal>& RevealList() const { return mReveals; }

protected:
    void ForgetTiles() override;

private:
    // Sends both tiles of a pair off screen and gives its reward.
    void RewardPair(TessaryTile* first, TessaryTile* second);
    // Rewards every pending pair, landed or not.
    void RevealTile(Reveal& entry, bool glow);
    void RevealRemaining(bool glow);
    void SetHudButtonsDisabled(int mask, bool disabled);
    void PulseHudButton(int id, int count);
    PlayerProfile* Profile() const;

    GameHost* mHost;
    GameUI* mHud = nullptr;          // owned child
    std::vector<Reveal> mReveals;
    bool mLocked = false;
    TessaryTile* mHoverTile = nullptr; // the tile the magnifier shows
};

} // namespace Sexy
