#pragma once
// The warrant screen: the perpetrators found so far in a column at the left, the revealed
// suspects four to a page at the bottom, the chosen suspect's portrait and details, and the
// perpetrator notes. The player picks a perpetrator and a suspect and issues the warrant; after
// a confirmation the case file judges it. A correct warrant is told, served with the warrant
// banner and rewarded; a wrong one is told and charged. After the last conviction the screen
// closes and the case ends; when every known perpetrator is convicted the next one comes to
// light.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Listeners.h"
#include "ui/KestDialog.h"

namespace Sexy {

class CaseFile;
class DialogManager;
class KestButton;
class KestScrollbar;
class NineGridImage;
class Perpetrator;
class ScrollingText;
class Suspect;
class WarrantEffect;

class IssueWarrantDialog : public KestDialog, public KestDialogListener, public ScrollListener {
public:
    static constexpr int kDialogId = 13;
    enum ControlId {
        SUSPECT_SCROLLBAR = 0,
        ISSUE_BUTTON = 2,
        CLOSE_BUTTON = 3,
        PERP_BUTTON_BASE = 200,
        SUSPECT_BUTTON_BASE = 500,
    };
    // Ids of the dialogs it opens itself.
    enum NestedId { NESTED_FAILURE = 1, NESTED_SUCCESS = 2, NESTED_CONFIRM = 3, NESTED_NEW_PERP = 4 };
    static constexpr int kSuspectsPerPage = 4;
    static constexpr int kSuspectRowLeft = 359, kSuspectRowTop = 360, kSuspectPitch = 103;
    static constexpr int kPerpColumnTop = 40, kPerpPitch = 119;
    static constexpr int kOffScreen = -200;
    static constexpr int kTutorialStep = 16;
    static constexpr const char* kConfirmText = "Issue a warrant for the arrest of suspect, %s, as %s?";
    static constexpr const char* kAllFoundDefault = "Charge Success All Found (default).";
    static constexpr const char* kPerpsLeftDefault = "Charge Success Perps Left (default).";
    static constexpr const char* kFailDefault = "Charge Fail (default).";

    // caseFile may be null: nothing can then be charged.
    IssueWarrantDialog(CaseFile* caseFile, KestDialogListener* listener);
    ~IssueWarrantDialog() override;

    void BuildSuspectRow();
    void LayoutSuspects();
    void PaintSuspectFaces();
    void BuildPerpetratorColumn();
    // Enables "issue warrant" only for a warrant that may be issued.
    void ApplyWarrantRule();

    CaseFile* GetCaseFile() const { return mCaseFile; }
    const std::vector<Suspect*>& Suspects() const { return mSuspects; }
    const std::vector<Perpetrator*>& Perpetrators() const { return mPerpetrators; }
    const std::vector<KestButton*>& SuspectButtons() const { return mSuspectButtons; }
    const std::vector<KestButton*>& PerpetratorButtons() const { return mPerpButtons; }
    Suspect* SelectedSuspect() const { return mSelectedSuspect; }
    Perpetrator* SelectedPerpetrator() const { return mSelectedPerp; }
    KestButton* SelectedSuspectButton() const { return mSelectedSuspectButton; }
    KestButton* SelectedPerpetratorButton() const { return mSelectedPerpButton; }
    KestButton* IssueButton() const { return mIssueButton; }
    KestButton* CloseButton() const { return mCloseButton; }
    KestScrollbar* Scrollbar() const { return mScrollbar; }
    ScrollingText* NotesText() const { return mNotesText; }
    DialogManager& NestedDialogs() const { return *mNested; }
    // The warrant banner is being played.
    bool BannerRunning() const { return mBannerRunning; }

    void Update() override;
    void Draw(Graphics* g) override;
    void OnEffectFinished(int effectId) override;
    void ButtonClicked(int buttonId) override;
    void OnDialogResult(KestDialog* dialog, int buttonId) override;
    void ScrolledTo(int id, double value) override;

private:
    // The case-data text of a blob type, or the fallback when the case data has none.
    std::string ChargeText(int blobType, const char* fallback) const;
    void AfterBanner();

    CaseFile* mCaseFile;
    std::vector<Suspect*> mSuspects;
    std::vector<Perpetrator*> mPerpetrators;
    std::vector<KestButton*> mSuspectButtons;
    std::vector<KestButton*> mPerpButtons;
    Perpetrator* mSelectedPerp = nullptr;
    Suspect* mSelectedSuspect = nullptr;
    KestButton* mIssueButton = nullptr;
    KestButton* mCloseButton = nullptr;
    KestButton* mSelectedPerpButton = nullptr;
    KestButton* mSelectedSuspectButton = nullptr;
    ScrollingText* mNotesText = nullptr;
    std::unique_ptr<DialogManager> mNested;
    KestScrollbar* mScrollbar = nullptr;
    std::unique_ptr<NineGridImage> mPerpFrame;
    std::unique_ptr<NineGridImage> mSuspectFrame;
    bool mBannerRunning = false;
};

// Opens the warrant screen (id 13) above the case file, which keeps running.
IssueWarrantDialog* ShowIssueWarrantDialog(DialogManager& manager, CaseFile* caseFile);

// The warrant banner for a suspect, drawn over `target` (the controller's and this screen's).
WarrantEffect* NewWarrantEffect(Widget* target, Suspect* suspect);

} // namespace Sexy
