/*
 * Logs what a board or dialog asks of its host and answers from the public fields. The log line is
 * written before the answer is worked out, so refused requests show up in `calls` too. Suspects
 * and clues are only addresses into the static bytes below, to be compared or subtracted but not
 * read through. Reading the reputation leaves no line.
 */
#include "tests/support/FakeGameHost.h"

#include <algorithm>

#include "model/PlayerProfile.h"
#include "ui/DialogManager.h"
#include "ui/StoryDialog.h"

namespace Sexy {

namespace {
char gSuspect;
char gClues[64];
} // namespace

Suspect* FakeGameHost::TheSuspect() { return reinterpret_cast<Suspect*>(&gSuspect); }

std::string FakeGameHost::About(const Suspect* suspect) { return suspect == TheSuspect() ? "" : "other "; }

// The swap hands over the log and leaves `calls` empty, so the next Take starts fresh.
std::vector<std::string> FakeGameHost::Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
}

// Compares whole lines: "tip 1" does not count "tip 19".
int FakeGameHost::Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

int32_t FakeGameHost::GetReputation() const { return profile ? profile->reputation : reputation; }

bool FakeGameHost::ShowTutorialTip(int step, bool show) {
    Record("tip " + std::to_string(step) + (show ? "" : " quiet"));
    tips.push_back(step);
    // The step is erased even when `everyTipDue` is set. With 19 in `dueTips` and `everyTipDue`
    // off, the first request for 19 answers true and the second false.
    const bool due = dueTips.erase(step) > 0;
    return everyTipDue || due;
}

void FakeGameHost::ShowTutorialDialog(int dialogId, int step) {
    Record("tutorial " + std::to_string(dialogId) + " step " + std::to_string(step));
}

void FakeGameHost::AddClassicScore(int32_t points) {
    classicScore += points;
    Record("score " + std::to_string(points));
}

void FakeGameHost::OnReconstructionDone(Suspect* suspect, bool completed) {
    Record(About(suspect) + "recon done " + std::to_string(int(completed)));
}

void FakeGameHost::OnInterrogationDone(Suspect* suspect, bool confessed) {
    Record(About(suspect) + "interrogation done " + std::to_string(int(confessed)));
}

void FakeGameHost::OnPursuitDone(bool caught) { Record("pursuit done " + std::to_string(int(caught))); }

void FakeGameHost::ClearInterrogable(Suspect* suspect) { Record(About(suspect) + "clear interrogable"); }

Clue* FakeGameHost::RevealSuspectInfo(Suspect* suspect) {
    Record(About(suspect) + "reveal");
    // The second bound keeps the address inside `gClues`. With `cluesToReveal` at 2, the calls
    // return entries 0 and 1, then null, and `revealed` stays at 2.
    if (revealed >= cluesToReveal || revealed >= int(sizeof gClues)) return nullptr;
    return reinterpret_cast<Clue*>(&gClues[revealed++]);
}

KestDialog* FakeGameHost::ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId) {
    // Undoes the cast in RevealSuspectInfo to get the clue's number back, so the clue must be one
    // it handed out.
    const int index = int(reinterpret_cast<char*>(clue) - gClues);
    Record("clue dialog " + std::to_string(index) + " id " + std::to_string(dialogId));
    if (!clueDialogsOpen) return nullptr;
    return manager.ShowStoryDialog("clue " + std::to_string(index), dialogId);
}

KestDialog* FakeGameHost::ShowOwnTutorialDialog(DialogManager& manager, int dialogId, int step) {
    Record("own tutorial " + std::to_string(dialogId) + " step " + std::to_string(step));
    if (!tutorialDialogsOpen) return nullptr;
    return manager.ShowStoryDialog("tip " + std::to_string(step), dialogId);
}

} // namespace Sexy
