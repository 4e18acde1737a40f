/*
 * Runs the title screen from loading to the player's choice. StartLoading starts the child loader,
 * whose completion call makes the buttons and asks the application to show the menu. From then on
 * a click either acts on the application at once or opens a dialog, whose answer comes back
 * through OnDialogResult. mFade records the running fade, and OnEffectFinished checks it before it
 * hides the menu.
 */
#include "app/MainMenu.h"

#include "app/TessaryApp.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/StringUtil.h"
#include "investigation/GameBoard.h"
#include "investigation/dialogs/ProfileDialog.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {

namespace {
const Color kLabelColor(110, 170, 80);
const Color kGreetingColor(107, 189, 69);
constexpr int kButtonCel = 3;
constexpr int kGlowCel = 1;
} // namespace

// The order here is the order on screen, 37 pixels apart, and differs from the ids: "quit" has id
// 2 but sits at index 5. Look buttons up with FindButton, not by using an id as index.
const std::array<MainMenu::ButtonSpec, 6> MainMenu::kButtons = {{
    {BUTTON_NEW_INVESTIGATION, "new investigation", 353, 2},
    {BUTTON_CONTINUE, "continue case", 390, 3},
    {BUTTON_CLASSIC, "classic game", 427, 3},
    {BUTTON_OPTIONS, "options", 464, 3},
    {BUTTON_CHANGE_PLAYER, "change player", 501, 3},
    {BUTTON_QUIT, "quit", 538, 3},
}};

// Example: a text 100 wide with cells of 30 gives 3 middles and a partial of 10. The middles start
// at 60 + 30 = 90 and end at 190, which is rightX; textCentreX is 50 + 30 + 60 = 140.
MainMenu::BubbleLayout MainMenu::LayoutBubble(int textWidth, int cellWidth) {
    BubbleLayout layout;
    layout.cellWidth = cellWidth;
    const int w = textWidth > 0 ? textWidth : 0;
    // With no cell width both counts stay 0, which avoids a division by zero.
    if (cellWidth > 0) {
        layout.middles = w / cellWidth;
        layout.partial = w % cellWidth;
    }
    // Whole and partial middles together are exactly the text's width.
    layout.rightX = kBubbleX + cellWidth + w;
    layout.textCentreX = w / 2 + cellWidth + kBubbleX;
    return layout;
}

MainMenu::MainMenu(TessaryApp* app) : mApp(app), mLoader(this) {
    mEffects = std::make_unique<EffectManager>(this, this);
    mDialogs = std::make_unique<DialogManager>(this);
    // The loader takes its bounds from its parent when it starts, so it has to be attached before
    // StartLoading.
    AddChild(&mLoader);
    SetVisible(false);
}

MainMenu::~MainMenu() {
    // Dialogs may still lie in the tree above the menu.
    mDialogs.reset();
    for (KestButton*& button : mButtons) {
        if (!button) continue;
        RemoveChild(button);
        delete button;
        button = nullptr;
    }
    // The loader is a member, not a heap object like the buttons: it is detached here and
    // destroyed with the menu.
    RemoveChild(&mLoader);
    mEffects.reset();
}

void MainMenu::StartLoading() {
    mLoader.StartLoading(LoadManager::MODE_TITLE);
    SetVisible(false);
}

// Called from the loader's Update on the main thread. The buttons wait until now because they need
// the image and font that loading binds.
void MainMenu::OnLoadingComplete() {
    mLoaded = true;
    CreateButtons();
    if (mApp) mApp->ShowMainMenu();
}

void MainMenu::CreateButtons() {
    // Slots are filled from index 0, so a set first slot means the buttons exist; a second run
    // would add duplicates and lose the old pointers.
    if (mButtons[0]) return;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        auto* button = new KestButton(UI_BTN_GENERIC, kButtonCel, spec.id, this);
        button->mFont = FONT_OCRA_8;
        button->mLabel = spec.label;
        button->mLabelColor = kLabelColor;
        button->SetButtonWidth(kButtonWidth);
        button->mGlowOn = true;
        button->SetGlowMap(kGlowCel);
        button->mGlowPasses = spec.glowPasses;
        button->MoveTo(kButtonX, spec.y);
        mButtons[i] = button;
        AddChild(button);
    }
    // "continue case" gets its first enabled or disabled state here.
    RefreshContinueButton();
}

// Gives null for an unknown id and before CreateButtons has run, so callers must check.
KestButton* MainMenu::FindButton(int id) const {
    for (KestButton* button : mButtons)
        if (button && button->Id() == id) return button;
    return nullptr;
}

void MainMenu::RefreshContinueButton() {
    KestButton* button = FindButton(BUTTON_CONTINUE);
    if (!button) return;
    const PlayerProfile* profile = mApp ? mApp->GetCurrentProfile() : nullptr;
    // Disabled without a profile, with a profile that has no cases, or when continuing is blocked.
    button->SetDisabled(!(profile && !profile->HasNoCases() && !profile->continueBlocked));
}

// ---------------------------------------------------------------- fades

void MainMenu::FadeIn() {
    if (IsVisible() && mFade != Fade::Out) return;
    // Shown again while it was going: the fade-out must not hide it afterwards.
    mEffects->DeleteAllEffects();
    // A finished fade-out leaves the menu both hidden and disabled, so both are undone here.
    SetVisible(true);
    SetDisabled(false);
    mFade = Fade::In;
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_IN, true, this, kFadeDurationMs));
}

void MainMenu::FadeOut() {
    // The menu stays visible while it fades out, so mFade is checked too; otherwise a repeated
    // call would restart the fade.
    if (!IsVisible() || mFade == Fade::Out) return;
    mEffects->DeleteAllEffects();
    mFade = Fade::Out;
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, this, kFadeDurationMs));
}

void MainMenu::OnEffectFinished(int effectId) {
    // The effect must match the fade now recorded. A fade-out that ends after FadeIn has taken
    // over therefore cannot hide the menu.
    if (effectId == EFFECT_ID_FADE_IN && mFade == Fade::In) {
        mFade = Fade::None;
    } else if (effectId == EFFECT_ID_FADE_OUT && mFade == Fade::Out) {
        mFade = Fade::None;
        SetVisible(false);
        SetDisabled(true);
    }
}

// ---------------------------------------------------------------- buttons and dialogs

void MainMenu::StartNewOrAsk() {
    // A profile without cases has nothing to lose and starts at once. Otherwise the player is
    // asked first, and the start happens in OnDialogResult.
    const PlayerProfile* profile = mApp ? mApp->GetCurrentProfile() : nullptr;
    if (!profile) return;
    if (profile->HasNoCases())
        mApp->StartNewInvestigation();
    else
        mDialogs->ShowConfirmDialog(kConfirmNewText, DIALOG_CONFIRM_NEW);
}

void MainMenu::ButtonClicked(int id) {
    if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_DEFAULT_CLICK);
    if (!mApp) return;
    GameBoard* board = mApp->GetGameBoard();
    switch (id) {
    case BUTTON_NEW_INVESTIGATION:
        // Without a profile the game cannot start yet. The separate dialog id lets OnDialogResult
        // carry on with the new investigation once a player is chosen.
        if (!mApp->GetCurrentProfile())
            ShowProfileDialog(*mDialogs, DIALOG_PROFILE_FOR_NEW, board);
        else
            StartNewOrAsk();
        break;
    case BUTTON_CONTINUE:
        if (mApp->GetCurrentProfile())
            mApp->ContinueInvestigation();
        else
            ShowProfileDialog(*mDialogs, DIALOG_PROFILE, board);
        break;
    case BUTTON_QUIT:
        mApp->Quit();
        break;
    case BUTTON_CHANGE_PLAYER:
        ShowProfileDialog(*mDialogs, DIALOG_PROFILE, board);
        break;
    case BUTTON_OPTIONS:
        mDialogs->ShowOptionsDialog(DIALOG_OPTIONS, true, false);
        break;
    case BUTTON_CLASSIC:
        mApp->StartClassicGame();
        break;
    default:
        break;
    }
}

void MainMenu::OnDialogResult(KestDialog* dialog, int buttonId) {
    if (!dialog || !mApp) return;
    const int id = dialog->GetDialogId();
    if (id == DIALOG_PROFILE || id == DIALOG_PROFILE_FOR_NEW) {
        // The profile chosen (or none, after deleting it) is the controller's from now on. The
        // controller's own copy of the same player is the fresher one: it is kept.
        auto* profiles = dynamic_cast<ProfileDialog*>(dialog);
        GameBoard* board = mApp->GetGameBoard();
        if (profiles && board) {
            PlayerProfile* chosen = profiles->SelectedProfile();
            PlayerProfile* current = board->Profile();
            // Players are compared by save file name, not by pointer, since the dialog and the
            // controller may hold separate copies. With nobody chosen this is false, so the
            // controller's profile is set to null.
            const bool same = chosen && current && chosen->GetSaveFileName() == current->GetSaveFileName();
            if (!same) board->SetProfile(chosen);
        }
        RefreshContinueButton();
        // Comes after the hand-over because StartNewOrAsk asks for the current profile again, and
        // does nothing if there is none.
        if (id == DIALOG_PROFILE_FOR_NEW) StartNewOrAsk();
    } else if (id == DIALOG_CONFIRM_NEW) {
        // Button 0 is the one that confirms; any other leaves the existing cases alone.
        if (buttonId == 0) mApp->StartNewInvestigation();
    }
}

// ---------------------------------------------------------------- frames

void MainMenu::Update() {
    Widget::Update();
    mEffects->Update();
    mDialogs->ReapClosedDialogs(mUpdateCnt);
}

std::string MainMenu::GreetingText() const {
    const PlayerProfile* profile = mApp ? mApp->GetCurrentProfile() : nullptr;
    if (!profile) return "";
    // Names are the player's own text: inserted, never read as a format.
    return std::string("Welcome Back, ") + profile->HighestRankName() + " " + profile->name;
}

void MainMenu::DrawGreeting(Graphics* g, int alpha) {
    const std::string text = GreetingText();
    const Font* font = FONT_OCRA_10;
    const Image* bubble = TITLE_BUBBLE;
    if (text.empty() || !font || !bubble) return;
    const int w = font->StringWidth(text);
    const BubbleLayout layout = LayoutBubble(w, bubble->Width() / 3);
    const int c = layout.cellWidth;
    g->DrawCell(bubble, kBubbleX, kBubbleY, 0);
    int x = kBubbleX + c;
    for (int i = 0; i < layout.middles; ++i, x += c) g->DrawCell(bubble, x, kBubbleY, 1);
    // Cuts the left part of the middle cell, which starts at c in the image, to fill the gap
    // before the right cell.
    if (layout.partial > 0) g->DrawImage(bubble, x, kBubbleY, Rect(c, 0, layout.partial, bubble->Height()));
    g->DrawCell(bubble, layout.rightX, kBubbleY, 2);

    g->SetFont(font);
    g->SetColor(Color(kGreetingColor.r, kGreetingColor.g, kGreetingColor.b, alpha));
    // The halves cancel out, even for odd widths, so the text starts at kBubbleX + c, right where
    // the middle cells begin.
    g->DrawString(text, layout.textCentreX - w / 2, kGreetingBaseline);
}

void MainMenu::Draw(Graphics* g) {
    if (!mEffects->Draw(g)) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    // The title picture is not bound yet, so plain black stands in for it.
    if (!mLoaded) {
        g->SetColor(Color(0, 0, 0, alpha));
        g->FillRect(0, 0, mWidth, mHeight);
        return;
    }
    FadeImagesByAlpha(g, alpha);
    if (TITLE_BACKGROUND) g->DrawImage(TITLE_BACKGROUND, 0, 0);
    DrawGreeting(g, alpha);
}

void MainMenu::DrawOnTop(Graphics* g) { mEffects->DrawOnTop(g); }

} // namespace Sexy
