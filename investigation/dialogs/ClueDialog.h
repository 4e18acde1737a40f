#pragma once
// One clue the player has just gained: its card on the right of a framed box, its text beside
// it, and "Ok". The first time a kind of clue is shown the tutorial explains that kind.
//
// The clue normally belongs to the case file's clue page. A dialog still on the screen (or
// fading) when that clue is deleted (the case cleared under it, a case loaded over it) must not
// reach back into the old case: the clue tells the dialogs that borrow it as it goes, and each
// keeps a copy of it from then on.
#include <memory>

#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class Clue;
class DialogManager;

class ClueDialog : public KestDialog {
public:
    static constexpr int kBoxWidth = 400;
    static constexpr int kBoxHeight = 250;
    static constexpr int kOkButton = 2;
    static constexpr int kMargin = 20;

    // The clue is borrowed.
    ClueDialog(int dialogId, Clue* clue, KestDialogListener* listener);
    // The dialog owns this clue (a placeholder made only to be shown).
    ClueDialog(int dialogId, std::unique_ptr<Clue> clue, KestDialogListener* listener);
    ~ClueDialog() override;

    // The tutorial step that explains a clue type, or -1.
    static int TipForClueType(int type);
    // The clue is being deleted: every dialog that borrows it keeps its own copy from now on.
    static void ClueGoing(const Clue* clue);

    Clue* GetClue() const { return mClue; }
    bool OwnsClue() const { return mOwnClue != nullptr; }
    const Rect& Box() const { return mBox; }
    KestButton* OkButton() const { return mOkButton; }
    // Where Draw puts the icon and the text block.
    Rect IconRect() const;
    Rect TextRect() const;

    void Draw(Graphics* g) override;
    void OnEffectFinished(int effectId) override;

private:
    void Build();
    void Detach();

    Clue* mClue;
    std::unique_ptr<Clue> mOwnClue;
    Rect mBox;
    KestButton* mOkButton = nullptr;
};

// Opens it above the screen, which keeps running but gets no mouse.
ClueDialog* ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId);
ClueDialog* ShowClueDialog(DialogManager& manager, std::unique_ptr<Clue> clue, int dialogId);

} // namespace Sexy
