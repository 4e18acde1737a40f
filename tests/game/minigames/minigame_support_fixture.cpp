/*
 * Runs the mini-game tests in a small app: SetUp starts it and creates a recording host,
 * NewProfile gives that host a fresh profile, and the helpers count sounds and answer dialogs by
 * clicking. Dialogs open and fade as the harness steps, so the helpers step it before they click.
 */
#include "tests/game/minigames/MiniGameTestSupport.h"

#include <algorithm>

#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/Shots.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/KestDialog.h"

using namespace Sexy;

namespace minitest {

void MiniGameTest::SetUp() {
    app = &h.Start<MiniApp>();
    ASSERT_TRUE(app->loaded) << "data.pak with the groups Init, Title and Game: "
                             << app->mResourceManager->ErrorText();
    host = std::make_unique<RecordingHost>();
}

void MiniGameTest::TearDown() {
    if (app) h.Widgets().RemoveAllChildren();
}

int MiniGameTest::Played(const std::string& sound) const {
    const auto sounds = h.PlayedSounds();
    return int(std::count(sounds.begin(), sounds.end(), sound));
}

bool MiniGameTest::AnswerDialog(const DialogManager& manager) {
    KestDialog* dialog = TopDialog(manager);
    if (!dialog || dialog->Buttons().empty()) return false;
    h.Step(60); // faded in
    h.ClickWidget(dialog->Buttons().front());
    return true;
}

std::vector<int> MiniGameTest::AnswerEach(const DialogManager& manager) {
    std::vector<int> ids;
    // One round answers one dialog; an empty list leaves no top dialog and ends the loop, as does
    // a dialog without buttons.
    for (;;) {
        // A dialog that has been answered fades out before the next one opens, or the list empties.
        if (!h.StepUntil([&] { return TopDialog(manager) || manager.IsEmpty(); }, 2000)) break;
        KestDialog* dialog = TopDialog(manager);
        if (!dialog) break;
        ids.push_back(dialog->GetDialogId());
        if (!AnswerDialog(manager)) break;
    }
    return ids;
}

PlayerProfile& MiniGameTest::NewProfile() {
    profile = PlayerProfile();
    // The host points at the fixture's own profile, so a second call resets the object that
    // earlier references still name.
    host->profile = &profile;
    return profile;
}

std::string MiniGameTest::Save(const std::string& name) {
    return SaveShot(h, name);
}

} // namespace minitest
