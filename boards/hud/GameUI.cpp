/*
 * Builds and draws the heads-up display and turns its button clicks into calls on the owner or on
 * the current tile board. The constructor makes the buttons from one table and then the effect
 * manager; SetMode afterwards picks which buttons and panels show. A button's id is also its mask
 * bit, so FindButton, ShowButtons and SetButtonsDisabled all work on the same value that
 * ButtonClicked receives. Draw paints the layers from flags that the mode methods set, with the
 * widget's effective alpha applied to images and text alike.
 */
#include "boards/hud/GameUI.h"

#include <array>

#include "boards/GameHost.h"
#include "boards/LocationBoard.h"
#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"
#include "boards/hud/TimeDisplay.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/StringUtil.h"
#include "model/CaseTimer.h"
#include "res/Res.h"
#include "ui/CentredText.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {
namespace {

// The position in this list is the scene index, so reordering it changes which picture an index
// loads. The size is fixed at 20: dropping a name without lowering it would leave a null pointer
// at the end.
constexpr std::array<const char*, 20> kSceneNames = {
    "alley", "bank",  "bar",    "bball",      "bridge",     "casino",  "condo",   "garage", "hotel", "lab",
    "mall",  "office", "park",  "playground", "restaurant", "rooftop", "stadium", "strip",  "trainstation",
    "truckstop",
};

const Color kLabelGreen(112, 236, 103);
const Color kButtonLabelGreen(84, 247, 62);

// Buttons in creation order (which is also their drawing order).
struct ButtonSpec {
    int id;
    // The address of the resource pointer, not the pointer itself: the table is filled at
    // start-up, while BuildButtons reads the image only when a display is made.
    MemoryImage** face;
    int cel;
    const char* label;
    int x, y;
    bool iconButton; // press shift and shadow cel 1; otherwise a text button
};

// Each bit of HUD_BUTTONS_ALL has one row here. A new button needs a bit of its own and a wider
// HUD_BUTTONS_ALL, or the mode masks will pass it by.
const std::array<ButtonSpec, 8> kButtons = {{
    {HUD_BUTTON_OPTIONS, &UI_BTN_GENERIC, 2, "Options", 300, 14, false},
    {HUD_BUTTON_CASE_FILE, &UI_BTN_CASE, 0, "", 5, 547, true},
    {HUD_BUTTON_PHONE, &UI_BTN_PHONE, 0, "", 65, 553, true},
    {HUD_BUTTON_BREAKTHROUGH, &UI_BTN_POWERUP, 0, "", 115, 553, true},
    {HUD_BUTTON_MAP, &UI_BTN_MAP, 0, "", 164, 553, true},
    {HUD_BUTTON_UNDO, &UI_BTN_GENERIC, 2, "undo", 235, 570, false},
    {HUD_BUTTON_SHUFFLE, &UI_BTN_GENERIC, 2, "shuffle", 335, 570, false},
    {HUD_BUTTON_HINT, &UI_BTN_GENERIC, 2, "hint", 435, 570, false},
}};

} // namespace

std::string SceneImagePath(int index) {
    // The range is tested on the signed value before the cast, so -1 cannot become a huge index.
    // Index 5 gives "data/scenes/casino_scene"; 20 gives the bar.
    const char* name = index >= 0 && index < int(kSceneNames.size()) ? kSceneNames[size_t(index)] : "bar";
    return std::string("data/scenes/") + name + "_scene";
}

GameUI::GameUI(GameHost* owner) : mOwner(owner) {
    const int width = owner ? owner->HostWidth() : 800;
    const int height = owner ? owner->HostHeight() : 600;
    SetBounds(0, 0, width, height);
    BuildButtons();
    // Update and Draw use the effect manager without a null check, so it has to exist before
    // either can run.
    mEffects = std::make_unique<EffectManager>(this, this);
}

GameUI::~GameUI() {
    // The effect manager was given this display, so it goes first, while the buttons and the clock
    // still exist.
    mEffects.reset();
    for (KestButton* button : mButtons) {
        // Detached before deletion, so that the base widget is not left with a dangling child.
        RemoveChild(button);
        delete button;
    }
    mButtons.clear();
    if (mTimeDisplay) {
        RemoveChild(mTimeDisplay);
        delete mTimeDisplay;
        mTimeDisplay = nullptr;
    }
}

// Call it once per display: it appends to mButtons and sets mTimeDisplay without clearing what is
// already there.
void GameUI::BuildButtons() {
    for (const ButtonSpec& spec : kButtons) {
        auto* button = new KestButton(*spec.face, spec.cel, spec.id, this);
        button->mLabel = spec.label;
        // The label is set before this because Options takes its width from it. The other text
        // buttons are 90 wide and 100 apart, so undo ends at 325 and shuffle starts at 335.
        if (spec.id == HUD_BUTTON_OPTIONS) {
            button->SizeToLabel();
        } else if (!spec.iconButton) {
            button->SetButtonWidth(90);
            button->mLabelColor = kButtonLabelGreen;
        }
        button->mGlowOn = true;
        if (spec.iconButton) {
            button->mPressShift = true;
            button->mShadowCel = 1;
        }
        button->MoveTo(spec.x, spec.y);
        if (spec.id == HUD_BUTTON_PHONE) button->SetDisabled(true); // until a call waits
        AddChild(button);
        mButtons.push_back(button);
    }
    // The timer is fetched once, here. With a null timer the clock widget still exists but draws
    // nothing.
    mTimeDisplay = new TimeDisplay(mOwner ? mOwner->Timer() : nullptr);
    mTimeDisplay->MoveTo(450, 22);
    AddChild(mTimeDisplay);
}

// Compares the whole id, so a mask of several bits finds nothing and gives null, which ClickButton
// and PulseButton ignore.
KestButton* GameUI::FindButton(int id) const {
    for (KestButton* button : mButtons)
        if (button->Id() == id) return button;
    return nullptr;
}

void GameUI::ClickButton(int id) {
    if (KestButton* button = FindButton(id)) button->Click();
}

void GameUI::PulseButton(int id, int count) {
    if (KestButton* button = FindButton(id)) button->StartPulse(count);
}

// Buttons outside the mask keep their state. A mask of 96 (32 + 64) reaches undo and shuffle only.
void GameUI::SetButtonsDisabled(int mask, bool disabled) {
    for (KestButton* button : mButtons)
        if (button->Id() & mask) button->SetDisabled(disabled);
}

void GameUI::ShowButtons(int mask, bool shown) {
    for (KestButton* button : mButtons)
        if (button->Id() & mask) button->SetVisible(shown);
}

void GameUI::ShowTopBar() {
    mTopBar = true;
    ShowButtons(HUD_BUTTON_OPTIONS, true);
    if (mTimeDisplay) mTimeDisplay->SetVisible(true);
}

void GameUI::ShowBottomBar() {
    mBottomBar = true;
    ShowButtons(HUD_BUTTONS_ALL & ~HUD_BUTTON_OPTIONS, true);
}

// Both bars and all eight buttons are shown first and the case then hides what the mode does not
// want, so button visibility never depends on the previous mode. Hiding before showing would be
// undone.
void GameUI::SetMode(int mode) {
    mMode = mode;
    ShowTopBar();
    ShowBottomBar();
    constexpr int kMiniGameButtons = HUD_BUTTON_OPTIONS | HUD_BUTTON_PHONE;
    switch (mode) {
    case HUD_MODE_CITY_MAP:
        // 255 without 1, 2 and 4 is 248: map, breakthrough, undo, shuffle and hint are hidden.
        ShowButtons(HUD_BUTTONS_ALL & ~(HUD_BUTTON_OPTIONS | HUD_BUTTON_CASE_FILE | HUD_BUTTON_PHONE), false);
        mMapPaper = true;
        mBackground = UI_BACKGROUND;
        break;
    case HUD_MODE_LOCATION:
        mMagnifier = true;
        mEvidenceBag = true;
        break;
    case HUD_MODE_RECONSTRUCTION:
    case HUD_MODE_INTERROGATION:
    case HUD_MODE_PURSUIT:
        mCaption = mode == HUD_MODE_RECONSTRUCTION ? "Reconstruction"
                   : mode == HUD_MODE_INTERROGATION ? "Interrogation"
                                                    : "Pursuit";
        // Only Options and the phone remain; the mini-game supplies its own controls.
        ShowButtons(HUD_BUTTONS_ALL & ~kMiniGameButtons, false);
        if (mode != HUD_MODE_RECONSTRUCTION) mMagnifier = true;
        if (KestButton* map = FindButton(HUD_BUTTON_MAP)) map->MoveTo(10, map->mY);
        break;
    case HUD_MODE_CLASSIC:
        mCaption = "Classic Tessary";
        // Leaves Options, undo, shuffle and hint.
        ShowButtons(HUD_BUTTON_CASE_FILE | HUD_BUTTON_PHONE | HUD_BUTTON_MAP | HUD_BUTTON_BREAKTHROUGH, false);
        mMagnifier = true;
        mEvidenceBag = true;
        break;
    default:
        break;
    }
    RequestRedraw();
}

void GameUI::SetSceneBackground(int index) {
    // mBackground only borrows the scene image, so it is dropped before the image is freed. A
    // background from elsewhere, such as the city map's, is not owned here and is simply replaced
    // below.
    if (mBackground == mSceneImage.get()) mBackground = nullptr;
    mSceneImage.reset();
    if (gSexyAppBase) mSceneImage.reset(gSexyAppBase->LoadImageFile(SceneImagePath(index)));
    mBackground = mSceneImage.get();
    RequestRedraw();
}

// Passing null with on set empties the magnifier whatever it shows. The tile is only borrowed, so
// a board must clear it before its tiles go. If the enter of tile B comes before the leave of tile
// A, the leave does not wipe B.
void GameUI::SetMagnifiedTile(TessaryTile* tile, bool on) {
    if (on)
        mMagnifiedTile = tile;
    else if (mMagnifiedTile == tile)
        mMagnifiedTile = nullptr;
    RequestRedraw();
}

void GameUI::Update() {
    Widget::Update();
    mEffects->Update();
}

void GameUI::UpdateByFraction(float fraction) {
    mEffects->UpdateByFraction(fraction);
}

void GameUI::PlayClick() const {
    if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_DEFAULT_CLICK);
}

// Cases that break end with the click sound; those that return stay silent. The tile board is
// looked up at each click and may be null, in which case undo and shuffle only click.
void GameUI::ButtonClicked(int id) {
    if (!mOwner) return;
    GameHost* owner = mOwner;
    TessaryBoard* board = owner->GetLocationTileBoard();
    switch (id) {
    case HUD_BUTTON_OPTIONS:
        owner->OpenOptions();
        break;
    case HUD_BUTTON_CASE_FILE:
        owner->OpenCaseFile();
        return; // the case file sounds its own opening
    case HUD_BUTTON_PHONE:
        owner->AnswerPhone();
        break;
    case HUD_BUTTON_MAP:
        owner->LeaveLocation();
        break;
    case HUD_BUTTON_BREAKTHROUGH:
        if (LocationBoard* location = owner->GetLocationBoard()) location->StartBreakthrough();
        break;
    case HUD_BUTTON_UNDO:
        if (board) {
            board->Undo();
            // Greys the button out as soon as the last step is undone; this method never enables
            // it again.
            if (!board->IsUndoAvailable()) SetButtonsDisabled(HUD_BUTTON_UNDO, true);
        }
        break;
    case HUD_BUTTON_SHUFFLE:
        if (board && board->ShufflesLeft() > 0) {
            board->Shuffle();
            if (board->ShufflesLeft() <= 0) SetButtonsDisabled(HUD_BUTTON_SHUFFLE, true);
            // Charged only when a shuffle took place, unlike the hint's time. The sign depends on
            // the mode: +1 minute in classic play, -1 in a case.
            owner->AddCaseMinutes(owner->IsClassicMode() ? 1 : -1);
        }
        break;
    case HUD_BUTTON_HINT:
        if (board) board->ShowHint();
        // The hint costs its time whether or not it found a pair.
        if (CaseTimer* timer = owner->Timer()) timer->AddSeconds(owner->IsClassicMode() ? 5 : -5);
        break;
    default:
        return;
    }
    PlayClick();
}

// Hiding waits for the end of the fade, since a hidden display could not show it. Disabling as
// well keeps the faded display from taking input.
void GameUI::OnEffectFinished(int effectId) {
    if (effectId == EFFECT_ID_FADE_OUT) {
        SetVisible(false);
        SetDisabled(true);
    }
}

void GameUI::Draw(Graphics* g) {
    if (!mEffects->Draw(g)) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    // Images fade through the graphics state set on the next line, while each text colour has to
    // carry this alpha itself.
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    if (mBackground) g->DrawImage(mBackground, 0, 48);
    if (mTopBar) {
        g->DrawImage(UI_BOARD_TOP, 0, 0);
        if (FONT_OCRA_10) {
            g->SetFont(FONT_OCRA_10);
            const int line = FONT_OCRA_10->LineSpacing();
            const bool classic = mMode == HUD_MODE_CLASSIC;
            g->SetColor(Color(kLabelGreen.r, kLabelGreen.g, kLabelGreen.b, alpha));
            DrawStringCentred(g, "location:", 125, 22);
            DrawStringCentred(g, classic ? "score:" : "reputation:", 583, 22);
            g->SetColor(Color(255, 255, 255, alpha));
            // Without an owner the number shown is 0.
            const int value = mOwner ? (classic ? mOwner->ClassicScore() : mOwner->GetReputation()) : 0;
            DrawStringCentred(g, FormatString("%i", value), 583, 22 + line);
            if (!mCaption.empty()) DrawStringCentred(g, mCaption, 125, 22 + line);
        }
    }
    if (mBottomBar) g->DrawImage(UI_BOARD_BOTTOM, 0, 560);
    if (mMagnifier) {
        g->DrawImage(UI_MAGNIFIED_TILE, 656, 7);
        // A null tile or a tile without a large sheet falls back to the default picture. GetFace
        // is reached only when a sheet was found, which implies a tile. The lens is drawn last so
        // that it lies over the face.
        const Image* faces = mMagnifiedTile ? mMagnifiedTile->GetLargeFaceSheet() : nullptr;
        if (faces)
            g->DrawCell(faces, 681, 16, mMagnifiedTile->GetFace());
        else
            g->DrawImage(TILE_MAG_DEFAULT, 672, 26);
        g->DrawImage(UI_MAGNIFIER, 646, 0);
    }
    if (mEvidenceBag) g->DrawImage(UI_EVIDENCE_BAG, 548, 529);
    if (mMapPaper && MAP_PAPER) g->DrawImage(MAP_PAPER, (mWidth - MAP_PAPER->Width()) / 2, (mHeight - MAP_PAPER->Height()) / 2);
}

} // namespace Sexy
