#pragma once
// The current case's state and its screen: three pages (perpetrators, clues, suspects) stacked
// over the darkened game screen, shown and hidden with fades. The controller sets up new cases
// through it and asks it for clues by kind; the boards, the dialogs and the save file read its
// counts and pages.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"
#include "ui/Effect.h"

namespace Sexy {

class CaseDatabase;
class CluePage;
class Clue;
class EffectManager;
class Font;
class GameBoard;
class Graphics;
class InfoPage;
class Perpetrator;
class PlayerProfile;
class Suspect;
class SuspectPage;
struct CrimeDef;
struct LocationDef;

class CaseFile : public Widget, public ButtonListener, public EffectListener {
public:
    enum Tab { TAB_PERPS = 0, TAB_CLUES = 1, TAB_SUSPECTS = 2 };
    // Kinds of clue the reveals and PickClueCategory speak of (-1: none left at all).
    enum ClueCategory {
        CATEGORY_NONE = -1,
        CATEGORY_NEW_SUSPECT = 0,
        CATEGORY_PERP_INFO = 1,
        CATEGORY_SUSPECT_INFO = 2,
        CATEGORY_ALIBI = 3,
        CATEGORY_NEW_PERP = 4,
        CATEGORY_DNA = 5,
    };
    // Tutorial steps shown when a tab comes to the front, and when the case file has opened.
    static constexpr int kTipOpened = 13, kTipSuspectsTab = 14, kTipCluesTab = 15;
    static constexpr double kFrontX = 46.5, kFrontY = 90.5;
    static constexpr double kMiddleX = 61.5, kMiddleY = 75.5;
    static constexpr double kBackX = 76.5, kBackY = 60.5;

    // data: the case data to build cases from; null means the program-wide store.
    explicit CaseFile(GameBoard* board, CaseDatabase* data = nullptr);
    ~CaseFile() override;

    GameBoard* Board() const { return mBoard; }
    CaseDatabase& Data() const { return *mData; }
    const Font* PageFont() const { return mFont; }

    // --- the screen
    // Both are ignored while a fade of the case file runs.
    void Show();
    void Hide();
    bool IsFading() const { return mFading; }
    void SelectTab(int tab);
    int CurrentTab() const { return mCurrentTab; }
    // The pages' "close" and "issue warrant" buttons.
    void Close();
    void OpenWarrantScreen();

    // --- the case
    // Empties the pages; the last crime and the final-case counter stay for the run.
    void Reset();
    // A new case for the profile (null: nothing happens).
    void SetUpNewCase(PlayerProfile* profile);
    std::string IntroText() const;
    std::string SummaryText() const;
    CrimeDef* Crime() const { return mCrime; }
    void SetCrime(CrimeDef* crime) { mCrime = crime; }
    LocationDef* CrimeLocation() const { return mCrimeLocation; }
    void SetCrimeLocation(LocationDef* location) { mCrimeLocation = location; }
    const std::string& CrimeSceneAddress() const { return mCrimeSceneAddress; }
    void SetCrimeSceneAddress(const std::string& address) { mCrimeSceneAddress = address; }
    int32_t LastCrimeSerial() const { return mLastCrimeSerial; }
    int32_t FinalCaseIntroCounter() const { return mFinalCaseIntroCounter; }
    void SetFinalCaseIntroCounter(int32_t counter) { mFinalCaseIntroCounter = counter; }

    // --- clues by kind. Each returns the clue to show: a new one of the kind (now on the clue
    // page), or whatever RevealRandomClue finds instead. Never null.
    Clue* RevealNewSuspect();
    Clue* RevealPerpInfo();
    Clue* RevealSuspectInfo();
    Clue* RevealAlibi();
    // flag 1: a warrant has just convicted every perpetrator known so far.
    Clue* RevealNewPerp(int flag);
    Clue* RevealDnaClue();
    Clue* RevealRandomClue();
    // The kind of the next clue, drawn among those with supply (DNA never); an alibi only as the
    // last resort.
    int PickClueCategory();

    // --- warrants and identification
    bool IssueWarrant(Suspect* suspect, Perpetrator* perpetrator);
    // The suspect against every perpetrator whose DNA is on file; true at the first match.
    bool IdentifyByDna(Suspect* suspect);
    bool AllPerpsConvicted() const;
    int CountConvictedPerps() const;
    int CountKnownPerps() const;
    int CountPerps() const;

    SuspectPage* GetSuspectPage() const { return mSuspectPage; }
    InfoPage* GetInfoPage() const { return mInfoPage; }
    CluePage* GetCluePage() const { return mCluePage; }
    // "Empty Clue - ...": the answer when the case has nothing at all left to tell.
    Clue* EmptyClue() const { return mEmptyClue.get(); }
    EffectManager* Effects() const { return mEffects.get(); }

    void Update() override;
    void Draw(Graphics* g) override;
    void DrawOnTop(Graphics* g) override;
    void OnEffectFinished(int effectId) override;

private:
    void BuildPages();
    // Appends a page's new clue to the clue page, or falls back when there is none.
    Clue* Keep(Clue* clue);
    Clue* KeepOrFallBack(Clue* clue);
    void ShowTip(int step);

    GameBoard* mBoard;
    CaseDatabase* mData;
    CrimeDef* mCrime = nullptr;
    LocationDef* mCrimeLocation = nullptr;
    std::string mCrimeSceneAddress;
    SuspectPage* mSuspectPage = nullptr;
    InfoPage* mInfoPage = nullptr;
    CluePage* mCluePage = nullptr;
    int mCurrentTab = TAB_PERPS;
    int32_t mLastCrimeSerial = 0;
    int32_t mFinalCaseIntroCounter = 0;
    bool mFading = false;
    const Font* mFont;
    std::unique_ptr<Clue> mEmptyClue;
    std::unique_ptr<EffectManager> mEffects;
};

// The program-wide current case file, set by the controller that owns it (null otherwise).
CaseFile* TheCaseFile();
void SetTheCaseFile(CaseFile* caseFile);

} // namespace Sexy
