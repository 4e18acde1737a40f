#include "tests/game/minigames/MiniGameTestSupport.h"

#include <algorithm>

#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/KestDialog.h"
#include "ui/StoryDialog.h"

using namespace Sexy;

namespace minitest {

namespace {
char gSuspect;
char gClues[64];
} // namespace

Suspect* TheSuspect() { return reinterpret_cast<Suspect*>(&gSuspect); }

void MiniApp::Initialize() {
    SexyAppBase::Initialize();
    Paks().AddArchive("data.pak");
    loaded = ParseResourceManifest("properties/resources.xml") && mResourceManager->LoadGroup("Init") &&
             BindInitResources(mResourceManager) && mResourceManager->LoadGroup("Title") &&
             BindTitleResources(mResourceManager) && mResourceManager->LoadGroup("Game") &&
             BindGameResources(mResourceManager);
}

bool RecordingHost::Logged(const std::string& entry) const { return Count(entry) > 0; }

int RecordingHost::Count(const std::string& entry) const {
    return int(std::count(log.begin(), log.end(), entry));
}

bool RecordingHost::ShowTutorialTip(int step, bool show) {
    log.push_back("tip " + std::to_string(step) + " show " + std::to_string(int(show)));
    return dueTips.erase(step) > 0;
}

KestDialog* RecordingHost::ShowOwnTutorialDialog(DialogManager& manager, int dialogId, int step) {
    log.push_back("tutorial dialog " + std::to_string(dialogId) + " step " + std::to_string(step));
    return manager.ShowStoryDialog("tip " + std::to_string(step), dialogId);
}

void RecordingHost::OnReconstructionDone(Suspect* suspect, bool completed) {
    log.push_back(std::string(suspect == TheSuspect() ? "" : "other ") + "recon done " +
                  std::to_string(int(completed)));
}

void RecordingHost::OnInterrogationDone(Suspect* suspect, bool confessed) {
    log.push_back(std::string(suspect == TheSuspect() ? "" : "other ") + "interrogation done " +
                  std::to_string(int(confessed)));
}

void RecordingHost::OnPursuitDone(bool caught) { log.push_back("pursuit done " + std::to_string(int(caught))); }

void RecordingHost::ClearInterrogable(Suspect* suspect) {
    log.push_back(std::string(suspect == TheSuspect() ? "" : "other ") + "clear interrogable");
}

Clue* RecordingHost::RevealSuspectInfo(Suspect* suspect) {
    log.push_back(std::string(suspect == TheSuspect() ? "" : "other ") + "reveal");
    if (revealed >= cluesToReveal || revealed >= int(sizeof gClues)) return nullptr;
    return reinterpret_cast<Clue*>(&gClues[revealed++]);
}

KestDialog* RecordingHost::ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId) {
    const int index = int(reinterpret_cast<char*>(clue) - gClues);
    log.push_back("clue dialog " + std::to_string(index) + " id " + std::to_string(dialogId));
    if (!clueDialogsOpen) return nullptr;
    return manager.ShowStoryDialog("clue " + std::to_string(index), dialogId);
}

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

KestDialog* MiniGameTest::TopDialog(const DialogManager& manager) const {
    for (auto it = manager.Dialogs().rbegin(); it != manager.Dialogs().rend(); ++it)
        if (!(*it)->IsDone() && !(*it)->IsFadingOut()) return *it;
    return nullptr;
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

std::string MiniGameTest::Save(const std::string& name) {
    const std::string path = std::string(PELLORIN_BUILD_DIR) + "/" + name;
    EXPECT_TRUE(h.SaveFrame(path));
    return path;
}

} // namespace minitest
