#include "tests/support/AutoPlayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <iostream>
#include <sstream>
#include <typeinfo>

#include "app/MainMenu.h"
#include "app/TessaryApp.h"
#include "boards/LocationBoard.h"
#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"
#include "boards/minigames/InterrogationBoard.h"
#include "boards/minigames/PursuitBoard.h"
#include "boards/minigames/ReconBoard.h"
#include "framework/app/SettingsStore.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/map/CityMap.h"
#include "model/CaseTimer.h"
#include "model/PlayerProfile.h"
#include "tests/support/Harness.h"
#include "ui/KestButton.h"
#include "ui/KestDialog.h"
#include "ui/OptionsDialog.h"

namespace Sexy {

namespace {

std::string NameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    if (text.rfind("Sexy::", 0) == 0) text = text.substr(6);
    return text;
}

bool Shown(const Widget* w) {
    for (const WidgetContainer* c = w; c; c = c->Parent()) {
        const auto* widget = dynamic_cast<const Widget*>(c);
        if (widget && !widget->IsVisible()) return false;
    }
    return true;
}

void CollectDialogs(const WidgetContainer& container, std::vector<KestDialog*>& out) {
    for (Widget* child : container.Children()) {
        if (auto* d = dynamic_cast<KestDialog*>(child)) out.push_back(d);
        CollectDialogs(*child, out);
    }
}

// The fields a save header carries, with their names, for a readable difference.
std::vector<std::pair<std::string, int64_t>> HeaderFields(const PlayerProfile& p) {
    std::vector<std::pair<std::string, int64_t>> f = {
        {"reservedFlag", p.reservedFlag},
        {"caseInProgress", p.caseInProgress},
        {"continueBlocked", p.continueBlocked},
        {"reputation", p.reputation},
        {"casesStarted", p.casesStarted},
        {"highestRank", p.highestRank},
        {"reputationAtCaseStart", p.reputationAtCaseStart},
        {"caseTimeLimitMs", p.caseTimeLimitMs},
        {"caseTimeLeftMs", p.caseTimeLeftMs},
        {"locationsEntered", p.locationsEntered},
        {"cluesFound", p.cluesFound},
        {"perpsConvicted", p.perpsConvicted},
        {"innocentsAccused", p.innocentsAccused},
        {"breakthroughsAvailable", p.breakthroughsAvailable},
        {"suspectFled", p.suspectFled},
        {"showTutorial", p.showTutorial},
    };
    for (int i = 0; i < PlayerProfile::kTipCount; ++i) f.push_back({"tipPending[" + std::to_string(i) + "]", p.tipPending[size_t(i)]});
    return f;
}

} // namespace

std::string AutoPlayer::Report::Summary() const {
    std::ostringstream out;
    out << "actions " << actions << " (clicks " << clicks << ", keys " << keys << ", waits " << waits << ", long waits "
        << longWaits << "), ticks " << ticks << ", cases started " << casesStarted << ", cases ended " << casesEnded
        << ", classic games " << classicGames << ", checks " << checks << ", stuck " << (stuck ? 1 : 0) << ", faults "
        << faults.size();
    out << "\n  seen:";
    for (const auto& [name, count] : seen) out << " " << name << "×" << count;
    for (const std::string& f : faults) out << "\n  fault: " << f;
    return out.str();
}

void AutoPlayer::SeedPlayer(const SeedProfile& seed) {
    PlayerProfile p;
    p.name = seed.name;
    p.reputation = seed.reputation;
    p.casesStarted = seed.casesStarted;
    p.highestRank = p.RankFromReputation();
    p.showTutorial = seed.showTutorial;
    const std::string file = p.GetSaveFileName();
    SaveFile save;
    if (save.OpenForWrite(GetSavesFolder() + file)) {
        save.WriteHeaderBlock(&p);
        (void)save.Close();
    }
    SettingsStore settings("Oakhollow\\Pellorin");
    (void)settings.Load();
    settings.WriteString("DefaultProfileName", file);
    (void)settings.Save();
}

AutoPlayer::AutoPlayer(Harness& h, TessaryApp& app, Options options)
    : mH(h), mApp(app), mOptions(options), mRandom(options.seed), mTrace(std::getenv("PELLORIN_AUTOPLAY_TRACE") != nullptr) {}

AutoPlayer::Report AutoPlayer::Play() {
    mBoxesSeen = mH.MessageBoxes().size();
    while (mReport.actions < mOptions.actions && mReport.faults.empty() && !mReport.stuck) {
        Act();
        ++mReport.actions;
        Watch();
        CheckSaveFile();
        if (mReport.actions % mOptions.checkEvery == 0) Check();
    }
    if (mReport.faults.empty() && !mReport.stuck) Check();
    return mReport;
}

double AutoPlayer::WeightOf(Widget* w) const {
    if (auto* tile = dynamic_cast<TessaryTile*>(w)) {
        if (tile->IsMoving() || tile->IsRemoved() || tile->IsBagged() || !tile->IsFree()) return 0.3;
        const TessaryBoard* board = tile->GetBoard();
        const TessaryTile* top = board->Bag().Top();
        if (top && top->GetFace() == tile->GetFace() && top->GetType() == tile->GetType()) return 80;
        if (board->Bag().Size() >= 4) return 1;
        for (const TessaryTile* other : board->Tiles())
            if (other != tile && !other->IsRemoved() && !other->IsBagged() && other->GetFace() == tile->GetFace() &&
                other->GetType() == tile->GetType() && other->IsFree())
                return 20;
        return 3;
    }
    if (auto* button = dynamic_cast<KestButton*>(w)) {
        const MainMenu* menu = mApp.GetMainMenu();
        if (menu && button->Parent() == menu) {
            switch (button->Id()) {
            case MainMenu::BUTTON_QUIT: return 0; // ends the run
            case MainMenu::BUTTON_CONTINUE: return 10;
            case MainMenu::BUTTON_CLASSIC: return 1.5;
            case MainMenu::BUTTON_NEW_INVESTIGATION: return 2;
            default: return 1;
            }
        }
        if (dynamic_cast<OptionsDialog*>(button->Parent())) {
            switch (button->Id()) {
            case OptionsDialog::BUTTON_MAIN_MENU: return 3;
            case OptionsDialog::BUTTON_CLOSE: return 6;
            default: return 1;
            }
        }
        // Ways out of play and settings: taken now and then, not all the time.
        std::string label = button->mLabel;
        for (char& c : label) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const char* rare : {"options", "main menu", "delete", "credits", "mute all", "full screen", "windowed"})
            if (label.find(rare) != std::string::npos) return 0.7;
        return 6;
    }
    // Large backgrounds take clicks too, but rarely lead anywhere.
    if (w->mWidth * w->mHeight > 200000) return 0.3;
    return 4;
}

std::vector<AutoPlayer::Target> AutoPlayer::Targets() {
    // Every widget the mouse can reach, with the points where it does.
    std::map<Widget*, std::vector<Point>> reach;
    WidgetManager& wm = mH.Widgets();
    constexpr int kGrid = 10;
    for (int y = kGrid / 2; y < wm.Height(); y += kGrid)
        for (int x = kGrid / 2; x < wm.Width(); x += kGrid)
            if (Widget* w = wm.WidgetAt(x, y)) reach[w].push_back(Point{x, y});
    std::vector<Target> targets;
    for (auto& [widget, points] : reach) {
        std::uniform_int_distribution<size_t> pick(0, points.size() - 1);
        const double weight = WeightOf(widget);
        if (weight > 0) targets.push_back(Target{widget, points[pick(mRandom)], weight});
    }
    return targets;
}

void AutoPlayer::Click(const Target& t) {
    ++mReport.clicks;
    // A dialog that asks for a name gets one first.
    KestDialog* top = TopDialog();
    if (top && !top->EditWidgets().empty() && top->EditWidgets().front()->GetText().empty()) {
        static const char* names[] = {"Ann Lee", "Bo Lind", "Cy Moss", "Dee Rowe"};
        mH.Type(names[mRandom() % 4]);
    }
    mH.Click(t.at.x, t.at.y);
}

void AutoPlayer::Act() {
    std::uniform_real_distribution<double> unit(0, 1);
    const double roll = unit(mRandom);
    int ticks = 1 + int(mRandom() % 30);
    if (roll < 0.04) {
        ++mReport.keys;
        static const int keys[] = {KEYCODE_LEFT, KEYCODE_RIGHT, KEYCODE_UP, KEYCODE_DOWN, KEYCODE_SPACE, KEYCODE_RETURN};
        mH.Key(keys[mRandom() % 6]);
    } else if (roll < 0.08) {
        ++mReport.waits;
        ticks = 100 + int(mRandom() % 400);
    } else if (roll < 0.085 && mOptions.longWaits) {
        // A long pause: each tick a slow second, so the case clock runs (and may run out).
        ++mReport.longWaits;
        const int seconds = 60 + int(mRandom() % 900);
        for (int i = 0; i < seconds; ++i) {
            mH.Clock().Advance(980);
            mH.Tick();
            if (i % 20 == 0) mH.Frame();
        }
        mReport.ticks += seconds;
    } else {
        std::vector<Target> targets = Targets();
        double total = 0;
        for (const Target& t : targets) total += t.weight;
        if (total > 0) {
            double at = unit(mRandom) * total;
            for (const Target& t : targets) {
                at -= t.weight;
                if (at <= 0) {
                    if (mTrace) std::cerr << "autoplay " << mReport.actions << ": " << NameOf(typeid(*t.widget))
                                          << (dynamic_cast<KestButton*>(t.widget) ? " \"" + dynamic_cast<KestButton*>(t.widget)->mLabel + "\"" : "")
                                          << " at " << t.at.x << "," << t.at.y << " (" << Where() << ")\n";
                    Click(t);
                    break;
                }
            }
        }
    }
    // Sometimes in quick succession, sometimes after the screen has settled.
    mH.Step(ticks);
    mReport.ticks += ticks;
}

KestDialog* AutoPlayer::TopDialog() const {
    std::vector<KestDialog*> dialogs;
    CollectDialogs(mH.Widgets(), dialogs);
    KestDialog* top = nullptr;
    for (KestDialog* d : dialogs) {
        if (!Shown(d) || d->IsFadingOut() || d->IsDone()) continue;
        if (!top || mH.Widgets().IsBelow(top, d)) top = d;
    }
    return top;
}

std::string AutoPlayer::Where() const {
    std::ostringstream out;
    GameBoard* board = mApp.GetGameBoard();
    const MainMenu* menu = mApp.GetMainMenu();
    out << "after " << mReport.actions << " actions, on ";
    if (!board || !board->IsVisible())
        out << (menu && menu->IsVisible() ? "the menu" : "no screen");
    else if (board->GetReconBoard() && Shown(board->GetReconBoard()))
        out << "the DNA test";
    else if (board->GetInterrogationBoard() && Shown(board->GetInterrogationBoard()))
        out << "the interrogation";
    else if (board->GetPursuitBoard() && Shown(board->GetPursuitBoard()))
        out << "the chase";
    else if (board->GetCaseFile() && Shown(board->GetCaseFile()))
        out << "the case file";
    else if (board->GetCityMap() && Shown(board->GetCityMap()))
        out << "the city map";
    else if (board->GetLocationBoard() && Shown(board->GetLocationBoard()))
        out << (board->IsClassicMode() ? "a classic board" : "a location board");
    else
        out << "the game with no screen shown";
    if (KestDialog* top = TopDialog()) out << ", under " << NameOf(typeid(*top)) << " " << top->GetDialogId();
    return out.str();
}

void AutoPlayer::Fault(const std::string& what) { mReport.faults.push_back(what + " (" + Where() + ")"); }

uint64_t AutoPlayer::Signature(const std::vector<Target>& targets) const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const Target& t : targets) mix(reinterpret_cast<uintptr_t>(t.widget));
    if (const PlayerProfile* p = mApp.GetCurrentProfile())
        for (const auto& [name, value] : HeaderFields(*p))
            if (name != "caseTimeLeftMs") mix(uint64_t(value));
    if (GameBoard* board = mApp.GetGameBoard())
        if (LocationBoard* location = board->GetLocationBoard()) mix(location->Tiles().size() * 8 + location->Bag().Size());
    return h;
}

// Counts what the career met, and the starts and ends of cases and classic games.
void AutoPlayer::Watch() {
    std::vector<KestDialog*> dialogs;
    CollectDialogs(mH.Widgets(), dialogs);
    for (KestDialog* d : dialogs) {
        const std::string name = NameOf(typeid(*d)) + " " + std::to_string(d->GetDialogId());
        auto it = mCounted.find(d);
        if (it == mCounted.end() || it->second != name) {
            mCounted[d] = name;
            ++mReport.seen[name];
        }
    }
    GameBoard* board = mApp.GetGameBoard();
    if (!board) return;
    for (Widget* mini : std::initializer_list<Widget*>{board->GetReconBoard(), board->GetInterrogationBoard(),
                                                       board->GetPursuitBoard()})
        if (mini && Shown(mini) && !mCounted.count(mini)) {
            mCounted[mini] = NameOf(typeid(*mini));
            ++mReport.seen[mCounted[mini]];
        }
    if (const PlayerProfile* p = mApp.GetCurrentProfile()) {
        if (p->name != mLastName) mLastCases = -1; // another player taken up
        if (mLastCases >= 0 && p->casesStarted > mLastCases) mReport.casesStarted += p->casesStarted - mLastCases;
        mLastCases = p->casesStarted;
        mLastName = p->name;
        const bool inCase = board->CaseInProgress();
        if (mWasInCase && !inCase) ++mReport.casesEnded;
        mWasInCase = inCase;
    } else {
        mLastCases = -1;
        mWasInCase = false;
    }
    LocationBoard* location = board->GetLocationBoard();
    if (board->IsVisible() && board->IsClassicMode() && location && Shown(location)) {
        // A new deal: the board full again.
        if (location->Tiles().size() > mLastClassicTiles + 20) ++mReport.classicGames;
        mLastClassicTiles = location->Tiles().size();
    } else {
        mLastClassicTiles = 1000000;
    }
}

void AutoPlayer::Check() {
    ++mReport.checks;
    const auto boxes = mH.MessageBoxes();
    for (size_t i = mBoxesSeen; i < boxes.size(); ++i) Fault("a message box: " + boxes[i].caption + ": " + boxes[i].text);
    mBoxesSeen = boxes.size();
    if (mApp.IsShuttingDown()) {
        Fault("the game shut down");
        return;
    }
    if (const PlayerProfile* p = mApp.GetCurrentProfile(); p && p->reputation < 0)
        Fault("reputation " + std::to_string(p->reputation));

    const std::vector<Target> targets = Targets();
    // Something must take the mouse; a screen in the middle of a fade or a load may briefly not.
    if (targets.empty()) {
        mEmptyFor += mOptions.checkEvery;
        if (mEmptyFor > 200) {
            mReport.stuck = true;
            Fault("nothing on screen takes the mouse");
        }
    } else {
        mEmptyFor = 0;
    }
    // The topmost dialog, once it has stood for a while, must offer a way out.
    KestDialog* top = TopDialog();
    if (top != mTop) {
        mTop = top;
        mTopTicks = 0;
    } else if (top) {
        mTopTicks += mOptions.checkEvery;
        bool reachable = false;
        for (const Target& t : targets)
            for (const WidgetContainer* c = t.widget; c && !reachable; c = c->Parent()) reachable = c == top;
        if (!reachable && mTopTicks > 100) Fault(NameOf(typeid(*top)) + " cannot be closed: nothing on it takes the mouse");
    }
    const uint64_t signature = Signature(targets);
    if (signature == mLastSignature) {
        mUnchanged += mOptions.checkEvery;
        if (mUnchanged >= mOptions.stuckAfter) {
            mReport.stuck = true;
            std::string offered;
            for (size_t i = 0; i < targets.size() && i < 12; ++i)
                offered += (i ? ", " : "") + NameOf(typeid(*targets[i].widget));
            Fault("nothing changed over " + std::to_string(mUnchanged) + " actions; the mouse reaches " + offered);
        }
    } else {
        mLastSignature = signature;
        mUnchanged = 0;
    }
}

// Back at the menu after play, the player on file is the player the game holds.
void AutoPlayer::CheckSaveFile() {
    const MainMenu* menu = mApp.GetMainMenu();
    GameBoard* board = mApp.GetGameBoard();
    const PlayerProfile* live = mApp.GetCurrentProfile();
    const bool atMenu = menu && menu->IsVisible() && !menu->IsFadingIn() && board && !board->IsVisible();
    if (!atMenu || !live) {
        mAtMenuChecked = false;
        return;
    }
    // The case waits while the player is at the menu: its clock must not run there.
    if (!board->IsClassicMode() && board->Timer() && board->Timer()->IsRunning() && !mClockFaultTold) {
        mClockFaultTold = true;
        Fault("the case clock runs at the menu");
    }
    // A classic game keeps what changed in the player (tips seen, the tutorial switched off) for
    // the next save of a case.
    if (mAtMenuChecked || board->IsClassicMode()) return;
    mAtMenuChecked = true;
    SaveFile file;
    PlayerProfile onFile;
    const std::string path = GetSavesFolder() + live->saveFileName;
    if (!file.OpenForRead(path) || !file.ReadHeaderBlock(&onFile)) {
        Fault("the save file " + path + " does not read back");
        return;
    }
    if (onFile.name != live->name) Fault("the save file holds " + onFile.name + ", the game " + live->name);
    const auto a = HeaderFields(onFile), b = HeaderFields(*live);
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].second != b[i].second)
            Fault("the save file's " + a[i].first + " is " + std::to_string(a[i].second) + ", the game's " +
                  std::to_string(b[i].second));
    ++mReport.seen["save file checked"];
}

} // namespace Sexy
