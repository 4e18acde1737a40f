#pragma once
// One piece of information the player has gained in the current case, drawn as an evidence card
// with its kind's symbol and its number. The clue page owns the clues it holds; a clue shown only
// in a dialog belongs to whoever made it.
#include <cstdint>
#include <string>

#include "framework/widgets/Widget.h"

namespace Sexy {

class CluePage;
class Graphics;
class Image;

// Kinds of clue widgets (the case data numbers its clue texts differently).
enum ClueKind : int32_t {
    CLUE_KIND_NEW_SUSPECT = 0,
    CLUE_KIND_PERP_INFO = 1,
    CLUE_KIND_SUSPECT_INFO = 2,
    CLUE_KIND_ALIBI = 3,
    CLUE_KIND_NEW_PERP = 4,
    CLUE_KIND_DNA = 5,
    CLUE_KIND_LAB_PENDING = 6, // stands in for a lab result that arrives later
};

class Clue : public Widget {
public:
    // Sized like UI_CLUE_ICON, at (0, 0), on no page and numbered 0.
    Clue(int32_t type, const std::string& text);
    ~Clue() override;

    // The cell of TILE_FACES_DEFAULT_MINI that shows a kind; 19 for a kind the game never makes.
    static int SymbolCellForType(int32_t type);

    // The card and its symbol at (x, y) with alpha 0..255; dialogs draw clues this way too.
    void DrawIcon(Graphics* g, int alpha, int x, int y) const;

    CluePage* Page() const { return mPage; }
    const std::string& Text() const { return mText; }
    int32_t Type() const { return mType; }
    int32_t Number() const { return mNumber; }
    int SymbolCell() const { return mSymbolCell; }

    void Update() override;
    void Draw(Graphics* g) override;
    // Hovering a clue on a page selects it, so its text shows.
    void MouseEnter() override;
    // A click on a card does nothing.
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;

private:
    friend class CluePage;

    CluePage* mPage = nullptr;
    std::string mText;
    int32_t mType;
    Image* mImage;
    int mSymbolCell;
    int32_t mNumber = 0;
};

// Strict orders for a stable sort.
bool CompareCluesByType(const Clue* a, const Clue* b);
bool CompareCluesByNumber(const Clue* a, const Clue* b);

} // namespace Sexy
