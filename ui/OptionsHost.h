#pragma once
// What the options dialog asks of the game controller, which lies above the kit: the current
// player's tutorial switch and the way back to the main menu.
namespace Sexy {

class OptionsHost {
public:
    virtual ~OptionsHost() = default;
    virtual bool HasCurrentProfile() const = 0;
    virtual bool ShowsTutorial() const = 0;
    virtual void SetShowTutorial(bool show) = 0;
    // Saves the case and returns to the main menu.
    virtual void ExitToMenu() = 0;
};

// The program-wide controller as the options dialog sees it (null when there is none).
OptionsHost* TheOptionsHost();
void SetTheOptionsHost(OptionsHost* host);

} // namespace Sexy
