/*
 * Shows how a case ended and passes on whether the player goes to the next case or quits. The
 * constructor lays out the frame, panel and buttons and takes the outcome from the case file,
 * while score and rank are worked out from the board's profile again at each draw.
 * UpdateByFraction moves the ranks panel through mSlide, which Draw applies as a shift. A click
 * closes the dialog directly unless the rank rose; then a banner runs first and OnEffectFinished
 * closes with the choice that the effect id carried.
 */
#include "investigation/dialogs/EndCaseDialog.h"

#include <algorithm>

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/StringUtil.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/DialogScreen.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"
#include "ui/RankEffect.h"

namespace Sexy {

namespace {
const Color kGreen(12, 244, 51);
const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);
const Color kGain(0, 0, 180);
const Color kLoss(180, 0, 0);
const Color kShownRank(229, 255, 5);
constexpr int kRowPitch = 45;

int Width(const Image* image) { return image ? image->Width() : 0; }
int Height(const Image* image) { return image ? image->Height() : 0; }

Color At(Color colour, int alpha) {
    colour.a = alpha;
    return colour;
}

// Images drawn from here on fade with the dialog.
void TintImages(Graphics* g, int alpha) {
    // At full strength nothing is set, so the colour and tint already in force stay as they were.
    if (alpha >= 255) return;
    g->SetColor(Color(255, 255, 255, alpha));
    g->SetTintImages(true);
}

void DrawCentred(Graphics* g, const Font* font, const std::string& text, int centreX, int baseline) {
    g->DrawString(text, centreX - font->StringWidth(text) / 2, baseline);
}
} // namespace

// The first test wins, so identifying everyone gives the success text whatever the convicted
// count. Partial success and failure share a headline and differ in the title.
EndCaseDialog::Outcome EndCaseDialog::OutcomeFor(bool allIdentified, int convicted) {
    if (allIdentified) return {kAllCaught, "CONGRATULATIONS"};
    if (convicted > 0) return {kNotAllCaught, "PARTIAL SUCCESS"};
    return {kNotAllCaught, "FAILURE"};
}

// With 12 clues, 2 of 3 perpetrators convicted and 1 innocent accused, the rows are 120, 2000,
// -500 and -500, and the total reads "+1120".
EndCaseDialog::Score EndCaseDialog::ScoreFor(const PlayerProfile& profile, int casePerps) {
    struct Line {
        const char* label;
        int count;
        int factor;
    };
    // The same reputation events the case applied, one line each.
    const Line lines[] = {
        {"clues\nuncovered", profile.cluesFound, 10},
        {"perps\nconvicted", profile.perpsConvicted, 1000},
        {"innocents\naccused", profile.innocentsAccused, -500},
        {"perps\nescaped", casePerps - profile.perpsConvicted, -500},
    };
    Score score;
    for (const Line& line : lines) {
        // This also drops a negative count: with casePerps 0 and 2 convictions the escaped line
        // comes to -2 and gets no row.
        if (line.count <= 0) continue;
        ScoreRow row;
        row.label = line.label;
        row.count = line.count;
        row.factor = line.factor;
        row.amount = line.count * line.factor;
        row.factorText = FormatString("%i x %i", line.count, line.factor);
        // A negative number brings its own minus sign, so a sign is added for gains alone: 2 x
        // -500 gives "-1000", 2 x 1000 gives "+2000".
        row.amountText = FormatString(line.factor > 0 ? "+%i" : "%i", row.amount);
        row.colour = line.factor > 0 ? kGain : kLoss;
        score.total += row.amount;
        score.rows.push_back(row);
    }
    score.totalText = FormatString("%s%i", score.total > 0 ? "+" : "", score.total);
    score.totalColour = score.total > 0 ? kGain : score.total < 0 ? kLoss : kBlack;
    return score;
}

// Reaching the highest rank again is not a rise, and neither is a missing profile. Draw and
// ButtonClicked both ask this while the dialog is open, so highestRank must keep its old value
// until then; raised earlier, it would suppress the banner and the new-rank text.
bool EndCaseDialog::RankRose(const PlayerProfile* profile) {
    return profile && profile->RankFromReputation() > profile->highestRank;
}

int EndCaseDialog::ShownRank(const PlayerProfile& profile) {
    // A fall in reputation does not lower the marked rank: highest 4 and current 3 still mark 4.
    // The clamp keeps the result among the rows DrawRanksPanel lists, which start at 1.
    return std::clamp(std::max(profile.highestRank, profile.RankFromReputation()), 1, PlayerProfile::kTopRank);
}

std::string EndCaseDialog::PointsToNextRank(const PlayerProfile& profile) {
    const int rank = ShownRank(profile);
    // Leaving here at the top rank keeps RankThreshold from being asked for a rank beyond the
    // table.
    if (rank >= PlayerProfile::kTopRank) return "--";
    // If reputation has dropped below the shown rank, the figure covers the whole way back up: a
    // next threshold of 3000 and a reputation of 2400 give "600".
    return FormatString("%i", RankThreshold(rank + 1) - profile.reputation);
}

EndCaseDialog::EndCaseDialog(GameBoard* board, KestDialogListener* listener)
    : KestDialog(kDialogId, listener), mBoard(board) {
    const int width = board ? board->mWidth : DialogScreenWidth();
    const int height = board ? board->mHeight : DialogScreenHeight();
    SetBounds(0, 0, width, height);
    const int frameHeight = Height(UI_END_CASE_BACKGROUND);
    mBox = Rect(1, height / 2 - frameHeight / 2, Width(UI_END_CASE_BACKGROUND), frameHeight);
    // At rest the panel lies behind the frame, its right edge on the frame's.
    const int panelWidth = Width(UI_END_CASE_RANKS);
    mRanksPanel = Rect(mBox.x + mBox.width - panelWidth, mBox.y + 99, panelWidth, Height(UI_END_CASE_RANKS));
    // Fully out, the panel still has 17 pixels behind the frame. A panel 217 wide would travel
    // 200, which is 40 steps of kSlideStep.
    mSlideLimit = panelWidth - 17;
    SetFrame(UI_END_CASE_BACKGROUND, mBox);
    const int buttonTop = mBox.y + mBox.height - 48;
    mQuitButton = AddTextButton(mBox.x + 343, QUIT_BUTTON, "Quit", buttonTop, false, false, 110);
    mNextCaseButton = AddTextButton(mBox.x + 478, NEXT_CASE_BUTTON, "Next Case", buttonTop, false, false, 110);
    SetUpResult();
}

EndCaseDialog::~EndCaseDialog() = default;

const PlayerProfile* EndCaseDialog::Profile() const { return mBoard ? mBoard->Profile() : nullptr; }

void EndCaseDialog::SetUpResult() {
    const CaseFile* caseFile = mBoard ? mBoard->GetCaseFile() : nullptr;
    // Without a case file or info page the headline and title stay empty and no perpetrators are
    // listed; the dialog still opens.
    if (!caseFile || !caseFile->GetInfoPage()) return;
    const InfoPage* page = caseFile->GetInfoPage();
    const Outcome outcome = OutcomeFor(page->AllPerpsIdentified(), caseFile->CountConvictedPerps());
    mHeadline = outcome.headline;
    mTitle = outcome.title;
    // These are pointers to the case's perpetrators, not copies, so the case has to stay loaded
    // while the dialog can still draw.
    mPerpetrators = page->All();
}

void EndCaseDialog::UpdateByFraction(float fraction) {
    KestDialog::UpdateByFraction(fraction);
    // Per drawn frame, once the dialog stands at full strength.
    if (EffectiveAlpha() >= 255 && mSlide < mSlideLimit) {
        // The cap matters when the limit is no multiple of the step: with a limit of 198 the slide
        // goes from 195 to 198 and then stops.
        mSlide = std::min(mSlideLimit, mSlide + kSlideStep);
        RequestRedraw();
    }
}

void EndCaseDialog::ButtonClicked(int buttonId) {
    // The answer is given: the dialog is on its way out.
    if (ResultGiven() || IsFadingOut()) return;
    const PlayerProfile* profile = Profile();
    if (RankRose(profile)) {
        // The dialog stays open during the banner, so the effect id has to remember which button
        // was pressed; OnEffectFinished turns it back into a button id.
        Effects()->AddEffect(new RankEffect(
            this, buttonId == NEXT_CASE_BUTTON ? EFFECT_ID_RANK_BUTTON_2 : EFFECT_ID_RANK_OTHER, profile));
        // With both buttons off, a second click cannot start another banner.
        mNextCaseButton->SetDisabled(true);
        mQuitButton->SetDisabled(true);
        return;
    }
    KestDialog::ButtonClicked(buttonId);
}

void EndCaseDialog::OnEffectFinished(int effectId) {
    KestDialog::OnEffectFinished(effectId);
    switch (effectId) {
    case EFFECT_ID_FADE_IN:
        if (gSexyAppBase && gSexyAppBase->mSoundManager) gSexyAppBase->PlaySound(SOUND_RANK_SLIDE);
        break;
    case EFFECT_ID_RANK_BUTTON_2:
        CloseWithResult(NEXT_CASE_BUTTON);
        break;
    case EFFECT_ID_RANK_OTHER:
        CloseWithResult(QUIT_BUTTON);
        break;
    default:
        break;
    }
    // This runs after any effect, the fade-in included, and undoes the disabling in ButtonClicked.
    mNextCaseButton->SetDisabled(false);
    mQuitButton->SetDisabled(false);
}

void EndCaseDialog::DrawRanksPanel(Graphics* g, int alpha) const {
    TintImages(g, alpha);
    // mRanksPanel keeps the resting position throughout; the slide comes from the translation Draw
    // has set on g, so the text below moves along with the image.
    if (UI_END_CASE_RANKS) g->DrawImage(UI_END_CASE_RANKS, mRanksPanel.x, mRanksPanel.y);
    const PlayerProfile* profile = Profile();
    const Font* font = FONT_OCRA_8;
    if (!profile || !font) return;
    g->SetFont(font);
    const int shown = ShownRank(*profile);
    for (int rank = 1; rank <= PlayerProfile::kTopRank; ++rank) {
        g->SetColor(At(rank == shown ? kShownRank : kWhite, alpha));
        // Rank 1 has its baseline 100 below the panel's top and later ranks follow by line
        // spacing: at a spacing of 12, rank 3 lands at 124.
        g->DrawString(RankName(rank), mRanksPanel.x + 13, mRanksPanel.y + 100 + (rank - 1) * font->LineSpacing());
    }
    g->SetColor(At(kWhite, alpha));
    DrawCentred(g, font, PointsToNextRank(*profile), mRanksPanel.x + 89, mRanksPanel.y + 337);
}

void EndCaseDialog::DrawPerpetrators(Graphics* g, int alpha) const {
    const int portraitWidth = SUSPECT_PORTRAITS ? SUSPECT_PORTRAITS->CellWidth() : 0;
    const int portraitHeight = SUSPECT_PORTRAITS ? SUSPECT_PORTRAITS->CellHeight() : 0;
    for (size_t i = 0; i < mPerpetrators.size(); ++i) {
        const Perpetrator* perp = mPerpetrators[i];
        const int x = mBox.x + 50;
        const int y = mBox.y + 73 + 116 * int(i);
        // DrawDetails is handed its own text colours, so the image tint is set afresh for each
        // perpetrator instead of being carried over from the row before.
        TintImages(g, alpha);
        if (perp->mPortraitImage) g->DrawCell(perp->mPortraitImage, x, y, perp->mPortraitCell);
        // The stamp is centred on the portrait sheet's cell size: an 80 wide portrait and a 60
        // wide stamp put it 40 - 30 = 10 to the right of x.
        if (perp->mIdentified && SUSPECT_STAMPS)
            g->DrawCell(SUSPECT_STAMPS, x + portraitWidth / 2 - SUSPECT_STAMPS->CellWidth() / 2,
                        y + portraitHeight / 2 - SUSPECT_STAMPS->CellHeight() / 2, Suspect::STAMP_CHARGED);
        perp->DrawDetails(FONT_OCRA_8, g, mBox.x + 137, mBox.y + 93 + 116 * int(i), At(kWhite, alpha),
                          At(kGreen, alpha), At(kWhite, alpha));
    }
}

void EndCaseDialog::DrawScore(Graphics* g, int alpha) const {
    const PlayerProfile* profile = Profile();
    const Font* font = FONT_OCRA_8;
    if (!profile || !font) return;
    const CaseFile* caseFile = mBoard ? mBoard->GetCaseFile() : nullptr;
    const Score score = ScoreFor(*profile, caseFile ? caseFile->CountPerps() : 0);
    g->SetFont(font);
    // The label is laid out from the top of its rectangle, but DrawString takes a baseline. One
    // and a half font heights bring the figures level with the two-line label; a height of 10
    // gives 15.
    const int baselineOffset = int(1.5 * font->Height());
    int top = mBox.y + 175;
    for (const ScoreRow& row : score.rows) {
        g->SetColor(At(kBlack, alpha));
        g->DrawWrappedString(row.label, Rect(mBox.x + 346, top, 100, 75), -1, 0);
        g->DrawString(row.factorText, mBox.x + 453, top + baselineOffset);
        g->SetColor(At(row.colour, alpha));
        g->DrawString(row.amountText, mBox.x + 533, top + baselineOffset);
        top += kRowPitch;
    }
    g->SetColor(At(kBlack, alpha));
    // The total follows the last row instead of having a fixed place: after four rows top is 175 +
    // 4 * 45 = 355 below the box's top, with no rows it is still 175.
    DrawCentred(g, font, "total", mBox.x + 396, top + 20);
    g->SetColor(At(score.totalColour, alpha));
    g->DrawString(score.totalText, mBox.x + 533, top + 20);
}

void EndCaseDialog::Draw(Graphics* g) {
    {
        // This block has its own saved state so that the slide's translation ends before the frame
        // and everything after it are drawn.
        g->SaveState();
        RestoreGraphicsState guard(g);
        const int alpha = EffectiveAlpha();
        // The backdrop reaches half black at most and fades with the dialog: alpha 255 gives 128,
        // alpha 127 gives 63.
        g->SetColor(Color(0, 0, 0, alpha * 128 / 255));
        g->FillRect(0, 0, mWidth, mHeight);
        // The panel slides out from behind the frame, which is drawn over its resting place.
        g->TranslateF(float(mSlide), 0.0f);
        DrawRanksPanel(g, alpha);
    }
    // The frame has to come after the panel to hide the part that has not slid out, and before the
    // notepad, portraits and text, which lie on top of it.
    KestDialog::Draw(g);

    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    TintImages(g, alpha);
    if (UI_END_CASE_NOTEPAD) g->DrawImage(UI_END_CASE_NOTEPAD, mBox.x + 336, mBox.y + 74);
    DrawPerpetrators(g, alpha);

    if (const Font* font = FONT_OCRA_10) {
        g->SetFont(font);
        g->SetColor(At(kGreen, alpha));
        DrawCentred(g, font, mTitle, mBox.x + 127, mBox.y + 20);
        DrawCentred(g, font, mHeadline, mBox.x + mBox.width / 2, mBox.y + 60);
    }
    DrawScore(g, alpha);

    const PlayerProfile* profile = Profile();
    if (RankRose(profile) && FONT_OCRA_10) {
        g->SetFont(FONT_OCRA_10);
        g->SetColor(At(kWhite, alpha));
        // RankRose is false for a null profile, so the profile can be dereferenced here.
        g->DrawWrappedString(FormatString("You have gained a new rank.\nYour new rank is\n%s",
                                          RankName(profile->RankFromReputation()).c_str()),
                             Rect(mBox.x + 310, mBox.y + 435, 315, 60), -1, 0);
    }
}

EndCaseDialog* ShowEndCaseDialog(DialogManager& manager, GameBoard* board) {
    auto* dialog = new EndCaseDialog(board, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_FREEZE);
    return dialog;
}

} // namespace Sexy
