#pragma once
// Ids of the game's effects. Several effects may share an id; owners tell theirs apart by id and,
// where needed, by class.

namespace Sexy {

enum EffectId {
    EFFECT_ID_FADE_IN = 0,       // AlphaFadeEffect, 500 ms, every fading screen and dialog
    EFFECT_ID_FADE_OUT = 1,      // AlphaFadeEffect, 500 ms, the same owners
    EFFECT_ID_SCANNER = 2,       // location board breakthrough
    EFFECT_ID_NIGHT_VISION = 3,  // location board breakthrough
    EFFECT_ID_TILE_FLIP = 4,     // interrogation board
    EFFECT_ID_WARRANT = 5,       // warrant banner: game controller and issue-warrant dialog
    EFFECT_ID_RANK_BUTTON_2 = 6, // end-of-case rank banner for the button with id 2
    EFFECT_ID_RANK_OTHER = 7,    // end-of-case rank banner for the other button
    EFFECT_ID_CENTRIFUGE = 8,    // location board breakthrough
};

// Every fade in the game lasts this long.
constexpr double kFadeDurationMs = 500.0;

} // namespace Sexy
