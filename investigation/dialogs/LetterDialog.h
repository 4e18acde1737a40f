#pragma once
// The full-screen letters of a career: the one that opens it before the first case and the one
// that ends it at the top rank. The button closes a letter with 3, a click anywhere else with 2.
#include <string>

#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;
class GameBoard;
class Image;

enum LetterDialogResult {
    LETTER_CLICKED = 2, // anywhere on the letter
    LETTER_BUTTON = 3,
};

class LetterDialog : public KestDialog {
public:
    ~LetterDialog() override;

    void Draw(Graphics* g) override;
    void MouseRelease(int x, int y) override;

    KestButton* Button() const { return mButton; }
    Image* Letter() const { return mLetter; }

protected:
    LetterDialog(int dialogId, KestDialogListener* listener, const std::string& buttonLabel, Image* letter);

private:
    Image* mLetter;
    KestButton* mButton = nullptr;
};

class NewGameDialog : public LetterDialog {
public:
    static constexpr int kDialogId = 22;
    // The controller is the opener's; the letter needs nothing of it.
    NewGameDialog(GameBoard* board, KestDialogListener* listener);
    ~NewGameDialog() override;
};

class EndGameDialog : public LetterDialog {
public:
    static constexpr int kDialogId = 23;
    EndGameDialog(GameBoard* board, KestDialogListener* listener);
    ~EndGameDialog() override;
};

// Both freeze the screen below while they are open.
NewGameDialog* ShowNewGameDialog(DialogManager& manager, GameBoard* board);
EndGameDialog* ShowEndGameDialog(DialogManager& manager, GameBoard* board);

} // namespace Sexy
