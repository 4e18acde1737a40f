#pragma once
// Program-wide handles to the resources of the manifest, named like their ids. Each group's
// binder fills them once the group has loaded; until then they are null (0 for sounds). The
// resource manager owns everything; the handles own nothing.
#include <string>
#include <vector>

namespace Sexy {

class Font;
class MemoryImage;
class ResourceManager;

// Group "Init"
extern Font* FONT_ARNO_11;
extern Font* FONT_ARNO_12;
extern Font* FONT_OCRA_10;
extern Font* FONT_OCRA_11;
extern Font* FONT_OCRA_12;
extern Font* FONT_OCRA_13;
extern Font* FONT_OCRA_8;
extern Font* FONT_OCRA_9;
extern MemoryImage* UI_SCROLL_BAR_HORIZONTAL;
extern MemoryImage* UI_SCROLL_BAR_VERTICAL;

// Group "Title"
extern int SOUND_DEFAULT_CLICK;
extern int SOUND_NEGATIVE;
extern MemoryImage* TITLE_BACKGROUND;
extern MemoryImage* TITLE_BUBBLE;
extern MemoryImage* UI_ARROWS;
extern MemoryImage* UI_BTN_GENERIC;
extern MemoryImage* UI_BTN_GLOWMAP;
extern MemoryImage* UI_CHK_GREEN;
extern MemoryImage* UI_CREDITS_LOGO;
extern MemoryImage* UI_DIALOG_HEADER;
extern MemoryImage* UI_DIALOG_NOHEADER;
extern MemoryImage* UI_END_CASE_BACKGROUND;
extern MemoryImage* UI_OPTIONS_BACKGROUND;
extern MemoryImage* UI_SLIDER_THUMB;
extern MemoryImage* UI_SLIDER_TRACK;

// Group "Game"
extern MemoryImage* CASE_BTN_CLOSE;
extern MemoryImage* CASE_BTN_ISSUE_WARRANT;
extern MemoryImage* CASE_FILE_PAGE;
extern MemoryImage* CASE_FILE_TABS;
extern MemoryImage* CASE_LARGE_POSTIT;
extern MemoryImage* EFFECT_AWARD;
extern MemoryImage* EFFECT_AWARD_TEXT;
extern MemoryImage* EFFECT_BADGES;
extern MemoryImage* EFFECT_SCANNER;
extern MemoryImage* EFFECT_WARRANT;
extern MemoryImage* MAP_MARKERS;
extern MemoryImage* MAP_PAPER;
extern MemoryImage* MAP_POPUP;
extern MemoryImage* MINI_DNA_FACES;
extern MemoryImage* MINI_DOUBLE_TILE;
extern MemoryImage* MINI_POLICE_CAR;
extern MemoryImage* MINI_QUESTIONS_LEFT;
extern MemoryImage* MINI_ROAD;
extern MemoryImage* MINI_SINGLE_TILE;
extern MemoryImage* MINI_SUSPECT_CAR;
extern int SOUND_CASEFILE_TABS;
extern int SOUND_CENTRIFUGE;
extern int SOUND_EXIT_LEVEL;
extern int SOUND_HINT;
extern int SOUND_INFARED_BACKGROUND;
extern int SOUND_INFARED_ZERO_IN;
extern int SOUND_INTERROGATE_CLICK;
extern int SOUND_INTERROGATE_END_FAIL;
extern int SOUND_INTERROGATE_MATCH;
extern int SOUND_INTERROGATE_NOMATCH;
extern int SOUND_LAB_END_FAIL;
extern int SOUND_LAB_END_SUCCESS;
extern int SOUND_LAB_LAND;
extern int SOUND_LAB_MATCH;
extern int SOUND_LAB_SPIN;
extern int SOUND_OPEN_CASEFILE;
extern int SOUND_PHONE_AVAILABLE;
extern int SOUND_PURSUIT_END_SUCCESS;
extern int SOUND_PURSUIT_SPEEDUP;
extern int SOUND_RANK_SLIDE;
extern int SOUND_RANK_UP;
extern int SOUND_SCANNER;
extern int SOUND_SHUFFLE;
extern int SOUND_TECH_AVAILABLE;
extern int SOUND_TILE_MATCH;
extern int SOUND_TILE_MATCH_ACCOMPLICE;
extern int SOUND_TILE_MATCH_ALIBI;
extern int SOUND_TILE_MATCH_BREAKTHROUGH;
extern int SOUND_TILE_MATCH_DNA;
extern int SOUND_TILE_MATCH_PERP_INFO;
extern int SOUND_TILE_MATCH_SUSPECT;
extern int SOUND_TILE_MATCH_SUSPECT_INFO;
extern int SOUND_TILE_WOOSH;
extern int SOUND_UNDO;
extern int SOUND_WARRANT_STAMP;
extern int SOUND_WARRANT_TYPING;
extern int SOUND_WIN;
extern MemoryImage* SUSPECT_PORTRAITS;
extern MemoryImage* SUSPECT_SPECIAL;
extern MemoryImage* SUSPECT_STAMPS;
extern MemoryImage* TILE_BASES_DEFAULT;
extern MemoryImage* TILE_FACES_DEFAULT;
extern MemoryImage* TILE_FACES_DEFAULT_MINI;
extern MemoryImage* TILE_MAG_DEFAULT;
extern MemoryImage* UI_BACKGROUND;
extern MemoryImage* UI_BOARD_BOTTOM;
extern MemoryImage* UI_BOARD_TOP;
extern MemoryImage* UI_BTN_CASE;
extern MemoryImage* UI_BTN_MAP;
extern MemoryImage* UI_BTN_PHONE;
extern MemoryImage* UI_BTN_POWERUP;
extern MemoryImage* UI_CLUE_ICON;
extern MemoryImage* UI_END_CASE_NOTEPAD;
extern MemoryImage* UI_END_CASE_RANKS;
extern MemoryImage* UI_END_GAME_LETTER;
extern MemoryImage* UI_EVIDENCE_BAG;
extern MemoryImage* UI_HIGHLIGHT;
extern MemoryImage* UI_MAGNIFIED_TILE;
extern MemoryImage* UI_MAGNIFIER;
extern MemoryImage* UI_NEW_GAME_LETTER;
extern MemoryImage* UI_WARRANT_BACKGROUND;

// Each binder asks the resource manager for its ids in order and stops at the first one missing;
// the handles bound before it keep their values. True when every id was found.
bool BindInitResources(ResourceManager* manager);
bool BindTitleResources(ResourceManager* manager);
bool BindGameResources(ResourceManager* manager);

// The ids of a group in binding order (build checks and tests).
std::vector<std::string> GroupResourceIds(const std::string& group);

} // namespace Sexy
