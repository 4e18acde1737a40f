/*
 * Draws a clue card and passes hovering on to the clue page that holds it. The page, as a friend,
 * fills in mPage and mNumber when it takes the clue; until then hovering does nothing and the
 * number reads 0. The kind is turned into a symbol cell once, at construction.
 */
#include "investigation/casefile/Clue.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/StringUtil.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/dialogs/ClueDialog.h"
#include "res/Res.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

Clue::Clue(int32_t type, const std::string& text)
    : mText(text), mType(type), mImage(UI_CLUE_ICON), mSymbolCell(SymbolCellForType(type)) {
    if (mImage) Resize(0, 0, mImage->Width(), mImage->Height());
}

Clue::~Clue() {
    // A clue dialog may still be showing it.
    ClueDialog::ClueGoing(this);
}

int Clue::SymbolCellForType(int32_t type) {
    switch (type) {
    case CLUE_KIND_NEW_SUSPECT: return 57;
    case CLUE_KIND_PERP_INFO: return 58;
    case CLUE_KIND_SUSPECT_INFO: return 56;
    case CLUE_KIND_ALIBI: return 55;
    case CLUE_KIND_NEW_PERP: return 59;
    case CLUE_KIND_DNA: return 60;
    case CLUE_KIND_LAB_PENDING: return 61;
    default: return 19;
    }
}

// Changes image settings on g without saving them, so the caller has to save and restore the
// graphics state as Draw does. The symbol is centred by halves of both sizes.
void Clue::DrawIcon(Graphics* g, int alpha, int x, int y) const {
    FadeImagesByAlpha(g, alpha);
    if (!mImage) return;
    g->DrawImage(mImage, x, y);
    if (const Image* faces = TILE_FACES_DEFAULT_MINI) {
        const int cx = x + mImage->Width() / 2 - faces->CellWidth() / 2;
        const int cy = y + mImage->Height() / 2 - faces->CellHeight() / 2;
        g->DrawCell(faces, cx, cy, mSymbolCell);
    }
}

void Clue::Update() { Widget::Update(); }

void Clue::Draw(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    DrawIcon(g, alpha, 0, 0);
    if (FONT_OCRA_10) {
        g->SetTintImages(false);
        g->SetFont(FONT_OCRA_10);
        g->SetColor(Color(255, 255, 255, alpha));
        g->DrawString(FormatString("%i", mNumber), 10, mHeight - 10);
    }
}

void Clue::MouseEnter() {
    if (mPage) mPage->SelectClue(this);
}

void Clue::MouseDown(int x, int y, int clickCount) {
    (void)x;
    (void)y;
    (void)clickCount;
}

// Clues of one kind compare as equal, which lets a stable sort keep their previous order within
// the kind.
bool CompareCluesByType(const Clue* a, const Clue* b) { return a->Type() < b->Type(); }

bool CompareCluesByNumber(const Clue* a, const Clue* b) { return a->Number() < b->Number(); }

} // namespace Sexy
