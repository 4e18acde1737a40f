// Clues that come by telephone, on the controller with a case of the shipped data and the manual
// clock: when lab results and calls fall due, how the phone rings and is answered, what a paused
// clock and a reset do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boards/LocationBoard.h"
#include "boards/hud/GameUI.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "investigation/DelayedClueQueue.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/dialogs/ClueDialog.h"
#include "investigation/map/CityMap.h"
#include "model/CaseTimer.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/game/controller/ControllerFixture.h"
#include "ui/KestButton.h"

using namespace Sexy;

namespace {

class DelayedClueTest : public controllertest::CaseTest {
protected:
    // A case under way, its letter put away and the clock running. Without the tutorial unless
    // asked: the tips pause the clock.
    void StartCase(int reputation, bool tutorial = false) {
        CaseTest::StartCase(reputation, tutorial);
        board->StartTimer();
    }
    DelayedClueQueue& Queue() { return *board->GetDelayedClueQueue(); }
    int32_t Elapsed() const { return board->Timer()->Elapsed(); }
    // Case time passes a second at a time (the clock drops longer gaps) without the controller's
    // own steps, so the queue is stepped only where the test says.
    void Advance(int32_t ms) {
        while (ms > 0) {
            const int32_t step = std::min<int32_t>(ms, 1000);
            h.Clock().Advance(uint32_t(step));
            board->Timer()->Tick();
            ms -= step;
        }
    }
    void AdvanceTo(int32_t elapsed) { Advance(elapsed - Elapsed()); }
    KestButton* Phone(Widget* screen) const { return GameBoard::FindHud(screen)->FindButton(HUD_BUTTON_PHONE); }
    std::vector<KestButton*> Phones() const {
        return {Phone(board->GetLocationBoard()), Phone(board->GetCityMap())};
    }
    bool Ringing() const {
        for (KestButton* phone : Phones())
            if (phone->IsDisabled() || !phone->IsPulsing()) return false;
        return true;
    }
    bool Silent() const {
        for (KestButton* phone : Phones())
            if (!phone->IsDisabled() || phone->IsPulsing()) return false;
        return true;
    }
    int Rings() const {
        const std::vector<std::string> played = h.PlayedSounds();
        return int(std::count(played.begin(), played.end(), std::string("SOUND_PHONE_AVAILABLE")));
    }
    // The clue dialogs open on the controller, newest last.
    std::vector<const ClueDialog*> ClueDialogs() const {
        std::vector<const ClueDialog*> shown;
        for (const KestDialog* d : board->GetDialogManager()->Dialogs())
            if (auto* clue = dynamic_cast<const ClueDialog*>(d); clue && !clue->IsFadingOut()) shown.push_back(clue);
        return shown;
    }
};

TEST_F(DelayedClueTest, ALabResultFallsDueFortyFiveToAHundredAndTwentySecondsLater) {
    struct Row {
        uint32_t draw;
        int32_t delay;
    };
    const Row rows[] = {{0, 45000}, {74999, 119999}, {75000, 45000}, {1234567, 45000 + 1234567 % 75000}};
    StartCase(500, true); // no calls of its own below a thousand
    Advance(5000);
    bool firstRing = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.draw);
        const int32_t queuedAt = Elapsed();
        {
            ScriptedRandom random({row.draw});
            Queue().AddDelayedClue(CaseFile::CATEGORY_NEW_SUSPECT);
        }
        ASSERT_EQ(Queue().Pending().size(), 1u);
        const DelayedClueEvent* event = Queue().Pending().front();
        EXPECT_EQ(event->dueTime, queuedAt + row.delay);
        EXPECT_EQ(event->clueKind, CaseFile::CATEGORY_NEW_SUSPECT);

        AdvanceTo(event->dueTime - 1);
        Queue().Tick();
        EXPECT_FALSE(event->ready);
        EXPECT_TRUE(Silent());
        AdvanceTo(event->dueTime);
        const int rings = Rings();
        Queue().Tick();
        EXPECT_TRUE(event->ready);
        EXPECT_EQ(Queue().ReadyCount(), 1u);
        EXPECT_TRUE(Ringing()) << "it rings at once";
        EXPECT_EQ(Rings(), rings + 1);
        EXPECT_EQ(Queue().LastReminder(), event->dueTime);
        if (firstRing) {
            // The first clue to fall due is explained, and the tip holds the clock.
            EXPECT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_TUTORIAL});
            EXPECT_FALSE(board->Timer()->IsRunning());
            board->HideScreens();
            h.Step(60);
            board->StartTimer();
            firstRing = false;
        }
        const size_t clues = board->GetCaseFile()->GetCluePage()->Clues().size();
        Queue().AnswerPhone();
        EXPECT_EQ(board->GetCaseFile()->GetCluePage()->Clues().size(), clues + 1);
        EXPECT_TRUE(Silent());
        EXPECT_EQ(Queue().Pending().size(), 1u);
        Queue().Tick();
        EXPECT_TRUE(Queue().Pending().empty()) << "delivered, dropped at the next step";
        board->HideScreens();
        h.Step(60);
        board->StartTimer();
    }
}

TEST_F(DelayedClueTest, TwoReadyInOneStepAreAnsweredOldestFirstAndTheLastAnswerSilencesThePhone) {
    StartCase(4000);
    {
        ScriptedRandom random({9000, 2000});
        Queue().AddDelayedClue(CaseFile::CATEGORY_PERP_INFO);    // due at +54000
        Queue().AddDelayedClue(CaseFile::CATEGORY_SUSPECT_INFO); // due at +47000
    }
    Advance(60000);
    Queue().Tick();
    ASSERT_EQ(Queue().ReadyCount(), 2u);
    EXPECT_EQ(Rings(), 1) << "one ring for both";
    const int32_t rang = Queue().LastReminder();

    // The reminder comes strictly more than ten seconds after the last ring.
    Advance(10000);
    Queue().Tick();
    EXPECT_EQ(Rings(), 1);
    Advance(1);
    Queue().Tick();
    EXPECT_EQ(Rings(), 2);
    EXPECT_EQ(Queue().LastReminder(), rang + 10001);

    // The older one first: the queue keeps the order in which they became due.
    Queue().AnswerPhone();
    ASSERT_EQ(ClueDialogs().size(), 1u);
    EXPECT_EQ(ClueDialogs().back()->GetDialogId(), DIALOG_CLUE);
    EXPECT_EQ(ClueDialogs().back()->GetClue()->Type(), CLUE_KIND_PERP_INFO);
    EXPECT_TRUE(Ringing()) << "one is still waiting";
    EXPECT_EQ(Queue().ReadyCount(), 1u);
    Advance(10001);
    Queue().Tick();
    EXPECT_EQ(Rings(), 3);
    EXPECT_EQ(Queue().Pending().size(), 1u);

    Queue().AnswerPhone();
    ASSERT_EQ(ClueDialogs().size(), 2u);
    EXPECT_EQ(ClueDialogs().back()->GetClue()->Type(), CLUE_KIND_SUSPECT_INFO);
    EXPECT_TRUE(Silent());
    Queue().AnswerPhone(); // nothing waits
    EXPECT_EQ(ClueDialogs().size(), 2u);
    Advance(20000);
    Queue().Tick();
    EXPECT_EQ(Rings(), 3);
    EXPECT_TRUE(Queue().Pending().empty());
}

TEST_F(DelayedClueTest, CallsComeFromAThousandOnOneDelayAfterTheirPlan) {
    StartCase(999);
    for (int s = 0; s < 700; ++s) {
        Advance(1000);
        Queue().Tick();
    }
    EXPECT_EQ(Queue().NextPhoneCall(), 0) << "no calls below a thousand";
    EXPECT_TRUE(Queue().Pending().empty());

    StartCase(1000);
    Queue().Reset(); // the controller's own steps may have planned a call already
    ScriptedRandom zeros; // every delay 120000, every choice the first
    Advance(3000);
    Queue().Tick();
    EXPECT_EQ(Queue().NextPhoneCall(), 3000 + 120000) << "the first step only plans";
    EXPECT_TRUE(Queue().Pending().empty());
    AdvanceTo(123000);
    Queue().Tick();
    EXPECT_TRUE(Queue().Pending().empty()) << "only once the plan has passed";
    Advance(1);
    Queue().Tick();
    ASSERT_EQ(Queue().Pending().size(), 1u);
    const DelayedClueEvent* call = Queue().Pending().front();
    EXPECT_EQ(Queue().NextPhoneCall(), 123001 + 120000);
    EXPECT_EQ(call->dueTime, Queue().NextPhoneCall());
    EXPECT_EQ(call->clueKind, board->GetCaseFile()->PickClueCategory()) << "a kind the case can give";
    EXPECT_FALSE(call->ready);
    AdvanceTo(call->dueTime);
    Queue().Tick();
    EXPECT_TRUE(call->ready);
    EXPECT_TRUE(Ringing());
}

TEST_F(DelayedClueTest, ACallPlanPassedWithNothingToTellBringsOneCallNotAFlood) {
    StartCase(1000);
    CaseFile* file = board->GetCaseFile();
    file->Reset(); // nothing left to tell
    ASSERT_LT(file->PickClueCategory(), 0);
    std::unique_ptr<ScriptedRandom> zeros = std::make_unique<ScriptedRandom>();
    Queue().Tick();
    const int32_t plan = Queue().NextPhoneCall();
    ASSERT_GT(plan, 0);
    AdvanceTo(plan + 400000);
    for (int s = 0; s < 5; ++s) {
        Advance(1000);
        Queue().Tick();
    }
    EXPECT_TRUE(Queue().Pending().empty());

    // The case has something to tell again: one call, planned from now.
    zeros.reset();
    file->SetUpNewCase(board->Profile());
    ASSERT_GE(file->PickClueCategory(), 0);
    zeros = std::make_unique<ScriptedRandom>();
    Queue().Tick();
    ASSERT_EQ(Queue().Pending().size(), 1u);
    EXPECT_EQ(Queue().NextPhoneCall(), Elapsed() + 120000);
    for (int s = 0; s < 30; ++s) {
        Advance(1000);
        Queue().Tick();
    }
    EXPECT_EQ(Queue().Pending().size(), 1u);
}

TEST_F(DelayedClueTest, APausedClockHoldsEverythingBack) {
    StartCase(4000);
    {
        ScriptedRandom random({0});
        Queue().AddDelayedClue(CaseFile::CATEGORY_ALIBI);
    }
    const int32_t due = Queue().Pending().front()->dueTime;
    Advance(due - Elapsed() - 1000);
    board->PauseTimer();
    for (int s = 0; s < 300; ++s) {
        Advance(1000);
        Queue().Tick();
    }
    EXPECT_EQ(Elapsed(), due - 1000);
    EXPECT_EQ(Queue().ReadyCount(), 0u);
    EXPECT_TRUE(Silent());
    board->StartTimer();
    Advance(1000);
    Queue().Tick();
    EXPECT_EQ(Queue().ReadyCount(), 1u);
}

TEST_F(DelayedClueTest, TheControllerStepsTheQueueAndThePhoneButtonAnswers) {
    StartCase(4000);
    board->Show();
    board->EnterLocation(3);
    h.Step(60);
    {
        ScriptedRandom random({0});
        Queue().AddDelayedClue(CaseFile::CATEGORY_NEW_SUSPECT);
    }
    const int32_t due = Queue().Pending().front()->dueTime;
    // Ready on the first of the controller's queue steps (one update in twenty) at or after it.
    ASSERT_TRUE(h.StepUntil([&] { return Queue().ReadyCount() == 1; }, 6000));
    EXPECT_GE(Elapsed(), due);
    EXPECT_LT(Elapsed(), due + 200 + 20);
    EXPECT_EQ(board->UpdateCount() % 20, 7) << "stepped on the seventh update of twenty";
    h.Step(20);
    EXPECT_TRUE(Ringing());

    KestButton* phone = Phone(board->GetLocationBoard());
    h.ClickWidget(phone);
    ASSERT_EQ(ClueDialogs().size(), 1u);
    EXPECT_EQ(ClueDialogs().back()->GetClue()->Type(), CLUE_KIND_NEW_SUSPECT);
    EXPECT_TRUE(Silent());

    // Once every perpetrator is convicted the queue is no longer stepped.
    {
        ScriptedRandom random({0});
        Queue().AddDelayedClue(CaseFile::CATEGORY_NEW_SUSPECT);
    }
    for (Perpetrator* perp : board->GetCaseFile()->GetInfoPage()->All()) perp->mIdentified = true;
    h.Step(6000);
    EXPECT_EQ(Queue().ReadyCount(), 0u);
}

TEST_F(DelayedClueTest, EveryNewOrContinuedCaseAndEveryReturnToTheMenuStartsAfresh) {
    enum Way { NEW_CASE, CONTINUE, MENU };
    for (Way way : {NEW_CASE, CONTINUE, MENU}) {
        SCOPED_TRACE(way);
        StartCase(4000);
        board->EnterLocation(2); // a save to continue from
        {
            ScriptedRandom zeros;
            Queue().AddDelayedClue(CaseFile::CATEGORY_PERP_INFO);
            Queue().AddDelayedClue(CaseFile::CATEGORY_SUSPECT_INFO);
        }
        Advance(50000);
        Queue().Tick();
        Queue().AddDelayedClue(CaseFile::CATEGORY_ALIBI);
        ASSERT_EQ(Queue().ReadyCount(), 2u);
        ASSERT_TRUE(Ringing());
        ASSERT_GT(Queue().NextPhoneCall(), 0);
        switch (way) {
        case NEW_CASE: ASSERT_TRUE(board->NewCase()); break;
        case CONTINUE: ASSERT_TRUE(board->ContinueCase()); break;
        case MENU: board->ExitToMenu(); break;
        }
        EXPECT_TRUE(Queue().Pending().empty());
        EXPECT_EQ(Queue().ReadyCount(), 0u);
        EXPECT_EQ(Queue().LastReminder(), 0);
        EXPECT_EQ(Queue().NextPhoneCall(), 0);
        EXPECT_TRUE(Silent());
        Queue().AnswerPhone();
        EXPECT_TRUE(ClueDialogs().empty());
        h.Step(60);
    }
}

} // namespace
