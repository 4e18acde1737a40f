#pragma once
// The end of a case: the outcome, every perpetrator of the case with portrait, stamp and
// description, a score sheet that adds up what the case earned or cost, and a ranks panel that
// slides out from behind the frame. "Next Case" and "Quit" first play the rank banner when the
// case raised the player's rank, then close with their id.
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;
class GameBoard;
class Perpetrator;
class PlayerProfile;

class EndCaseDialog : public KestDialog {
public:
    static constexpr int kDialogId = 16;
    enum ButtonId { NEXT_CASE_BUTTON = 2, QUIT_BUTTON = 3 };
    static constexpr double kSlideStep = 5.0;
    static constexpr const char* kAllCaught = "YOU HAVE CAPTURED ALL THE PERPETRATORS!";
    static constexpr const char* kNotAllCaught = "YOU HAVE FAILED TO APPREHEND ALL THE PERPETRATORS.";

    struct Outcome {
        std::string headline;
        std::string title;
    };
    static Outcome OutcomeFor(bool allIdentified, int convicted);

    struct ScoreRow {
        std::string label;
        int count;
        int factor;
        int amount;
        std::string factorText;
        std::string amountText;
        Color colour;
    };
    struct Score {
        std::vector<ScoreRow> rows; // only those with a count above 0
        int total = 0;
        std::string totalText;
        Color totalColour;
    };
    // The case's sheet from the profile's counts and the case's number of perpetrators.
    static Score ScoreFor(const PlayerProfile& profile, int casePerps);
    // The case took the profile above the highest rank it had reached before.
    static bool RankRose(const PlayerProfile* profile);
    // The rank the ranks panel marks: the higher of the rank reached before and the rank now.
    static int ShownRank(const PlayerProfile& profile);
    // "%i" points still needed for the rank after the shown one, or "--" at the top.
    static std::string PointsToNextRank(const PlayerProfile& profile);

    EndCaseDialog(GameBoard* board, KestDialogListener* listener);
    ~EndCaseDialog() override;

    void SetUpResult();

    const std::string& Headline() const { return mHeadline; }
    const std::string& Title() const { return mTitle; }
    const std::vector<Perpetrator*>& Perpetrators() const { return mPerpetrators; }
    const Rect& Box() const { return mBox; }
    const Rect& RanksPanel() const { return mRanksPanel; }
    double Slide() const { return mSlide; }
    double SlideLimit() const { return mSlideLimit; }
    KestButton* NextCaseButton() const { return mNextCaseButton; }
    KestButton* QuitButton() const { return mQuitButton; }

    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;
    void OnEffectFinished(int effectId) override;
    void ButtonClicked(int buttonId) override;

private:
    const PlayerProfile* Profile() const;
    void DrawRanksPanel(Graphics* g, int alpha) const;
    void DrawPerpetrators(Graphics* g, int alpha) const;
    void DrawScore(Graphics* g, int alpha) const;

    GameBoard* mBoard;
    Rect mBox;
    Rect mRanksPanel;
    std::string mHeadline;
    std::string mTitle;
    std::vector<Perpetrator*> mPerpetrators;
    double mSlide = 0.0;
    double mSlideLimit = 0.0;
    KestButton* mQuitButton = nullptr;
    KestButton* mNextCaseButton = nullptr;
};

// Opens it over the controller's screens, which stop meanwhile.
EndCaseDialog* ShowEndCaseDialog(DialogManager& manager, GameBoard* board);

} // namespace Sexy
