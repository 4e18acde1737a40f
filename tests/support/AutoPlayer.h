#pragma once
// AutoPlayer: plays the real game through its widgets with seeded random input, the way a
// restless player would, and checks that the game stays whole while it does.
//
//   Harness h;                                   // fresh folders
//   AutoPlayer::SeedPlayer({"Ann Lee", 4000});   // a player on file and chosen, before Start
//   TessaryApp& app = h.Start<TessaryApp>();
//   AutoPlayer player(h, app, {.seed = 7, .actions = 800});
//   AutoPlayer::Report r = player.Play();
//   EXPECT_TRUE(r.faults.empty());
//
// Every action is one of: a click on a point where some shown, enabled widget takes the mouse
// (free tiles and their partners, buttons, markers, suspects, tabs, anything on screen, with
// weights that keep a case moving), a key, a short wait, or a long wait that lets the case clock
// run. The quit button of the title menu is the one thing it never presses.
//
// Every few actions it checks: no fatal error box and no shut-down, the topmost dialog can be
// closed (something on it takes the mouse), something on screen takes the mouse at all, the
// player's reputation is not negative, and, back at the menu, the case clock stands still and the
// player's save file reads back equal to the player the game holds. The screen's state (what takes the mouse, the player's
// record, the tiles left) that does not change over many actions is a stuck state.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

namespace Sexy {

class Harness;
class KestDialog;
class PlayerProfile;
class TessaryApp;

class AutoPlayer {
public:
    struct Options {
        uint32_t seed = 1;
        int actions = 1000;       // the career's length in actions
        int checkEvery = 10;      // actions between invariant checks
        int stuckAfter = 400;     // actions without any change that make a stuck state
        bool longWaits = true;    // sometimes let the case clock run out
    };
    struct Report {
        int actions = 0, clicks = 0, keys = 0, waits = 0, longWaits = 0;
        int ticks = 0;             // update ticks run
        int casesStarted = 0;      // a case begun (the player's case count went up)
        int casesEnded = 0;        // a case closed (in progress, then not)
        int classicGames = 0;      // classic boards dealt
        int checks = 0;            // invariant checks run
        bool stuck = false;
        std::vector<std::string> faults; // what broke, with where; empty when all held
        std::map<std::string, int> seen; // screens and dialogs met, by name
        std::string Summary() const;
    };

    struct SeedProfile {
        std::string name = "Auto Player";
        int32_t reputation = 0;
        int32_t casesStarted = 0;
        bool showTutorial = false;
    };
    // Writes a player's save header and chooses the player in the settings; call between the
    // harness's construction and Start, which then loads that player.
    static void SeedPlayer(const SeedProfile& profile);

    AutoPlayer(Harness& h, TessaryApp& app, Options options);
    // Plays until the actions are spent, a fault is found or the game is stuck.
    Report Play();

private:
    struct Target {
        Widget* widget;
        Point at;
        double weight;
    };
    std::vector<Target> Targets();
    double WeightOf(Widget* w) const;
    void Act();
    void Click(const Target& t);
    void Check();
    void CheckSaveFile();
    void Watch();
    KestDialog* TopDialog() const;
    std::string Where() const;
    void Fault(const std::string& what);
    uint64_t Signature(const std::vector<Target>& targets) const;

    Harness& mH;
    TessaryApp& mApp;
    Options mOptions;
    std::mt19937 mRandom;
    bool mTrace; // PELLORIN_AUTOPLAY_TRACE set: every click told on standard error
    Report mReport;
    size_t mBoxesSeen = 0;
    uint64_t mLastSignature = 0;
    int mUnchanged = 0;
    int mEmptyFor = 0;
    KestDialog* mTop = nullptr;
    int mTopTicks = 0;
    bool mWasInCase = false;
    int mLastCases = -1;
    std::string mLastName;
    const void* mLastClassicDeal = nullptr;
    size_t mLastClassicTiles = 0;
    bool mAtMenuChecked = false;
    bool mClockFaultTold = false;
    std::map<const void*, std::string> mCounted; // dialogs and boards already counted in `seen`
};

} // namespace Sexy
