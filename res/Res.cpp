#include "res/Res.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"

#include <iterator>

namespace Sexy {

Font* FONT_ARNO_11 = nullptr;
Font* FONT_ARNO_12 = nullptr;
Font* FONT_OCRA_10 = nullptr;
Font* FONT_OCRA_11 = nullptr;
Font* FONT_OCRA_12 = nullptr;
Font* FONT_OCRA_13 = nullptr;
Font* FONT_OCRA_8 = nullptr;
Font* FONT_OCRA_9 = nullptr;
MemoryImage* UI_SCROLL_BAR_HORIZONTAL = nullptr;
MemoryImage* UI_SCROLL_BAR_VERTICAL = nullptr;
int SOUND_DEFAULT_CLICK = 0;
int SOUND_NEGATIVE = 0;
MemoryImage* TITLE_BACKGROUND = nullptr;
MemoryImage* TITLE_BUBBLE = nullptr;
MemoryImage* UI_ARROWS = nullptr;
MemoryImage* UI_BTN_GENERIC = nullptr;
MemoryImage* UI_BTN_GLOWMAP = nullptr;
MemoryImage* UI_CHK_GREEN = nullptr;
MemoryImage* UI_CREDITS_LOGO = nullptr;
MemoryImage* UI_DIALOG_HEADER = nullptr;
MemoryImage* UI_DIALOG_NOHEADER = nullptr;
MemoryImage* UI_END_CASE_BACKGROUND = nullptr;
MemoryImage* UI_OPTIONS_BACKGROUND = nullptr;
MemoryImage* UI_SLIDER_THUMB = nullptr;
MemoryImage* UI_SLIDER_TRACK = nullptr;
MemoryImage* CASE_BTN_CLOSE = nullptr;
MemoryImage* CASE_BTN_ISSUE_WARRANT = nullptr;
MemoryImage* CASE_FILE_PAGE = nullptr;
MemoryImage* CASE_FILE_TABS = nullptr;
MemoryImage* CASE_LARGE_POSTIT = nullptr;
MemoryImage* EFFECT_AWARD = nullptr;
MemoryImage* EFFECT_AWARD_TEXT = nullptr;
MemoryImage* EFFECT_BADGES = nullptr;
MemoryImage* EFFECT_SCANNER = nullptr;
MemoryImage* EFFECT_WARRANT = nullptr;
MemoryImage* MAP_MARKERS = nullptr;
MemoryImage* MAP_PAPER = nullptr;
MemoryImage* MAP_POPUP = nullptr;
MemoryImage* MINI_DNA_FACES = nullptr;
MemoryImage* MINI_DOUBLE_TILE = nullptr;
MemoryImage* MINI_POLICE_CAR = nullptr;
MemoryImage* MINI_QUESTIONS_LEFT = nullptr;
MemoryImage* MINI_ROAD = nullptr;
MemoryImage* MINI_SINGLE_TILE = nullptr;
MemoryImage* MINI_SUSPECT_CAR = nullptr;
int SOUND_CASEFILE_TABS = 0;
int SOUND_CENTRIFUGE = 0;
int SOUND_EXIT_LEVEL = 0;
int SOUND_HINT = 0;
int SOUND_INFARED_BACKGROUND = 0;
int SOUND_INFARED_ZERO_IN = 0;
int SOUND_INTERROGATE_CLICK = 0;
int SOUND_INTERROGATE_END_FAIL = 0;
int SOUND_INTERROGATE_MATCH = 0;
int SOUND_INTERROGATE_NOMATCH = 0;
int SOUND_LAB_END_FAIL = 0;
int SOUND_LAB_END_SUCCESS = 0;
int SOUND_LAB_LAND = 0;
int SOUND_LAB_MATCH = 0;
int SOUND_LAB_SPIN = 0;
int SOUND_OPEN_CASEFILE = 0;
int SOUND_PHONE_AVAILABLE = 0;
int SOUND_PURSUIT_END_SUCCESS = 0;
int SOUND_PURSUIT_SPEEDUP = 0;
int SOUND_RANK_SLIDE = 0;
int SOUND_RANK_UP = 0;
int SOUND_SCANNER = 0;
int SOUND_SHUFFLE = 0;
int SOUND_TECH_AVAILABLE = 0;
int SOUND_TILE_MATCH = 0;
int SOUND_TILE_MATCH_ACCOMPLICE = 0;
int SOUND_TILE_MATCH_ALIBI = 0;
int SOUND_TILE_MATCH_BREAKTHROUGH = 0;
int SOUND_TILE_MATCH_DNA = 0;
int SOUND_TILE_MATCH_PERP_INFO = 0;
int SOUND_TILE_MATCH_SUSPECT = 0;
int SOUND_TILE_MATCH_SUSPECT_INFO = 0;
int SOUND_TILE_WOOSH = 0;
int SOUND_UNDO = 0;
int SOUND_WARRANT_STAMP = 0;
int SOUND_WARRANT_TYPING = 0;
int SOUND_WIN = 0;
MemoryImage* SUSPECT_PORTRAITS = nullptr;
MemoryImage* SUSPECT_SPECIAL = nullptr;
MemoryImage* SUSPECT_STAMPS = nullptr;
MemoryImage* TILE_BASES_DEFAULT = nullptr;
MemoryImage* TILE_FACES_DEFAULT = nullptr;
MemoryImage* TILE_FACES_DEFAULT_MINI = nullptr;
MemoryImage* TILE_MAG_DEFAULT = nullptr;
MemoryImage* UI_BACKGROUND = nullptr;
MemoryImage* UI_BOARD_BOTTOM = nullptr;
MemoryImage* UI_BOARD_TOP = nullptr;
MemoryImage* UI_BTN_CASE = nullptr;
MemoryImage* UI_BTN_MAP = nullptr;
MemoryImage* UI_BTN_PHONE = nullptr;
MemoryImage* UI_BTN_POWERUP = nullptr;
MemoryImage* UI_CLUE_ICON = nullptr;
MemoryImage* UI_END_CASE_NOTEPAD = nullptr;
MemoryImage* UI_END_CASE_RANKS = nullptr;
MemoryImage* UI_END_GAME_LETTER = nullptr;
MemoryImage* UI_EVIDENCE_BAG = nullptr;
MemoryImage* UI_HIGHLIGHT = nullptr;
MemoryImage* UI_MAGNIFIED_TILE = nullptr;
MemoryImage* UI_MAGNIFIER = nullptr;
MemoryImage* UI_NEW_GAME_LETTER = nullptr;
MemoryImage* UI_WARRANT_BACKGROUND = nullptr;

namespace {

enum class Kind { Font, Image, Sound };
struct Binding {
    const char* id;
    Kind kind;
    void* handle;
};

bool Bind(ResourceManager* manager, const Binding* bindings, size_t count) {
    try {
        for (size_t i = 0; i < count; ++i) {
            const Binding& b = bindings[i];
            switch (b.kind) {
            case Kind::Font: *static_cast<Font**>(b.handle) = manager->GetFontOrThrow(b.id); break;
            case Kind::Image: *static_cast<MemoryImage**>(b.handle) = manager->GetImageOrThrow(b.id); break;
            case Kind::Sound: *static_cast<int*>(b.handle) = manager->GetSoundOrThrow(b.id); break;
            }
        }
    } catch (const ResourceManagerException& e) {
        manager->Fail(e.what());
        return false;
    }
    return true;
}

const Binding kInitBindings[] = {
    {"FONT_ARNO_11", Kind::Font, &FONT_ARNO_11},
    {"FONT_ARNO_12", Kind::Font, &FONT_ARNO_12},
    {"FONT_OCRA_10", Kind::Font, &FONT_OCRA_10},
    {"FONT_OCRA_11", Kind::Font, &FONT_OCRA_11},
    {"FONT_OCRA_12", Kind::Font, &FONT_OCRA_12},
    {"FONT_OCRA_13", Kind::Font, &FONT_OCRA_13},
    {"FONT_OCRA_8", Kind::Font, &FONT_OCRA_8},
    {"FONT_OCRA_9", Kind::Font, &FONT_OCRA_9},
    {"UI_SCROLL_BAR_HORIZONTAL", Kind::Image, &UI_SCROLL_BAR_HORIZONTAL},
    {"UI_SCROLL_BAR_VERTICAL", Kind::Image, &UI_SCROLL_BAR_VERTICAL},
};
const Binding kTitleBindings[] = {
    {"SOUND_DEFAULT_CLICK", Kind::Sound, &SOUND_DEFAULT_CLICK},
    {"SOUND_NEGATIVE", Kind::Sound, &SOUND_NEGATIVE},
    {"TITLE_BACKGROUND", Kind::Image, &TITLE_BACKGROUND},
    {"TITLE_BUBBLE", Kind::Image, &TITLE_BUBBLE},
    {"UI_ARROWS", Kind::Image, &UI_ARROWS},
    {"UI_BTN_GENERIC", Kind::Image, &UI_BTN_GENERIC},
    {"UI_BTN_GLOWMAP", Kind::Image, &UI_BTN_GLOWMAP},
    {"UI_CHK_GREEN", Kind::Image, &UI_CHK_GREEN},
    {"UI_CREDITS_LOGO", Kind::Image, &UI_CREDITS_LOGO},
    {"UI_DIALOG_HEADER", Kind::Image, &UI_DIALOG_HEADER},
    {"UI_DIALOG_NOHEADER", Kind::Image, &UI_DIALOG_NOHEADER},
    {"UI_END_CASE_BACKGROUND", Kind::Image, &UI_END_CASE_BACKGROUND},
    {"UI_OPTIONS_BACKGROUND", Kind::Image, &UI_OPTIONS_BACKGROUND},
    {"UI_SLIDER_THUMB", Kind::Image, &UI_SLIDER_THUMB},
    {"UI_SLIDER_TRACK", Kind::Image, &UI_SLIDER_TRACK},
};
const Binding kGameBindings[] = {
    {"CASE_BTN_CLOSE", Kind::Image, &CASE_BTN_CLOSE},
    {"CASE_BTN_ISSUE_WARRANT", Kind::Image, &CASE_BTN_ISSUE_WARRANT},
    {"CASE_FILE_PAGE", Kind::Image, &CASE_FILE_PAGE},
    {"CASE_FILE_TABS", Kind::Image, &CASE_FILE_TABS},
    {"CASE_LARGE_POSTIT", Kind::Image, &CASE_LARGE_POSTIT},
    {"EFFECT_AWARD", Kind::Image, &EFFECT_AWARD},
    {"EFFECT_AWARD_TEXT", Kind::Image, &EFFECT_AWARD_TEXT},
    {"EFFECT_BADGES", Kind::Image, &EFFECT_BADGES},
    {"EFFECT_SCANNER", Kind::Image, &EFFECT_SCANNER},
    {"EFFECT_WARRANT", Kind::Image, &EFFECT_WARRANT},
    {"MAP_MARKERS", Kind::Image, &MAP_MARKERS},
    {"MAP_PAPER", Kind::Image, &MAP_PAPER},
    {"MAP_POPUP", Kind::Image, &MAP_POPUP},
    {"MINI_DNA_FACES", Kind::Image, &MINI_DNA_FACES},
    {"MINI_DOUBLE_TILE", Kind::Image, &MINI_DOUBLE_TILE},
    {"MINI_POLICE_CAR", Kind::Image, &MINI_POLICE_CAR},
    {"MINI_QUESTIONS_LEFT", Kind::Image, &MINI_QUESTIONS_LEFT},
    {"MINI_ROAD", Kind::Image, &MINI_ROAD},
    {"MINI_SINGLE_TILE", Kind::Image, &MINI_SINGLE_TILE},
    {"MINI_SUSPECT_CAR", Kind::Image, &MINI_SUSPECT_CAR},
    {"SOUND_CASEFILE_TABS", Kind::Sound, &SOUND_CASEFILE_TABS},
    {"SOUND_CENTRIFUGE", Kind::Sound, &SOUND_CENTRIFUGE},
    {"SOUND_EXIT_LEVEL", Kind::Sound, &SOUND_EXIT_LEVEL},
    {"SOUND_HINT", Kind::Sound, &SOUND_HINT},
    {"SOUND_INFARED_BACKGROUND", Kind::Sound, &SOUND_INFARED_BACKGROUND},
    {"SOUND_INFARED_ZERO_IN", Kind::Sound, &SOUND_INFARED_ZERO_IN},
    {"SOUND_INTERROGATE_CLICK", Kind::Sound, &SOUND_INTERROGATE_CLICK},
    {"SOUND_INTERROGATE_END_FAIL", Kind::Sound, &SOUND_INTERROGATE_END_FAIL},
    {"SOUND_INTERROGATE_MATCH", Kind::Sound, &SOUND_INTERROGATE_MATCH},
    {"SOUND_INTERROGATE_NOMATCH", Kind::Sound, &SOUND_INTERROGATE_NOMATCH},
    {"SOUND_LAB_END_FAIL", Kind::Sound, &SOUND_LAB_END_FAIL},
    {"SOUND_LAB_END_SUCCESS", Kind::Sound, &SOUND_LAB_END_SUCCESS},
    {"SOUND_LAB_LAND", Kind::Sound, &SOUND_LAB_LAND},
    {"SOUND_LAB_MATCH", Kind::Sound, &SOUND_LAB_MATCH},
    {"SOUND_LAB_SPIN", Kind::Sound, &SOUND_LAB_SPIN},
    {"SOUND_OPEN_CASEFILE", Kind::Sound, &SOUND_OPEN_CASEFILE},
    {"SOUND_PHONE_AVAILABLE", Kind::Sound, &SOUND_PHONE_AVAILABLE},
    {"SOUND_PURSUIT_END_SUCCESS", Kind::Sound, &SOUND_PURSUIT_END_SUCCESS},
    {"SOUND_PURSUIT_SPEEDUP", Kind::Sound, &SOUND_PURSUIT_SPEEDUP},
    {"SOUND_RANK_SLIDE", Kind::Sound, &SOUND_RANK_SLIDE},
    {"SOUND_RANK_UP", Kind::Sound, &SOUND_RANK_UP},
    {"SOUND_SCANNER", Kind::Sound, &SOUND_SCANNER},
    {"SOUND_SHUFFLE", Kind::Sound, &SOUND_SHUFFLE},
    {"SOUND_TECH_AVAILABLE", Kind::Sound, &SOUND_TECH_AVAILABLE},
    {"SOUND_TILE_MATCH", Kind::Sound, &SOUND_TILE_MATCH},
    {"SOUND_TILE_MATCH_ACCOMPLICE", Kind::Sound, &SOUND_TILE_MATCH_ACCOMPLICE},
    {"SOUND_TILE_MATCH_ALIBI", Kind::Sound, &SOUND_TILE_MATCH_ALIBI},
    {"SOUND_TILE_MATCH_BREAKTHROUGH", Kind::Sound, &SOUND_TILE_MATCH_BREAKTHROUGH},
    {"SOUND_TILE_MATCH_DNA", Kind::Sound, &SOUND_TILE_MATCH_DNA},
    {"SOUND_TILE_MATCH_PERP_INFO", Kind::Sound, &SOUND_TILE_MATCH_PERP_INFO},
    {"SOUND_TILE_MATCH_SUSPECT", Kind::Sound, &SOUND_TILE_MATCH_SUSPECT},
    {"SOUND_TILE_MATCH_SUSPECT_INFO", Kind::Sound, &SOUND_TILE_MATCH_SUSPECT_INFO},
    {"SOUND_TILE_WOOSH", Kind::Sound, &SOUND_TILE_WOOSH},
    {"SOUND_UNDO", Kind::Sound, &SOUND_UNDO},
    {"SOUND_WARRANT_STAMP", Kind::Sound, &SOUND_WARRANT_STAMP},
    {"SOUND_WARRANT_TYPING", Kind::Sound, &SOUND_WARRANT_TYPING},
    {"SOUND_WIN", Kind::Sound, &SOUND_WIN},
    {"SUSPECT_PORTRAITS", Kind::Image, &SUSPECT_PORTRAITS},
    {"SUSPECT_SPECIAL", Kind::Image, &SUSPECT_SPECIAL},
    {"SUSPECT_STAMPS", Kind::Image, &SUSPECT_STAMPS},
    {"TILE_BASES_DEFAULT", Kind::Image, &TILE_BASES_DEFAULT},
    {"TILE_FACES_DEFAULT", Kind::Image, &TILE_FACES_DEFAULT},
    {"TILE_FACES_DEFAULT_MINI", Kind::Image, &TILE_FACES_DEFAULT_MINI},
    {"TILE_MAG_DEFAULT", Kind::Image, &TILE_MAG_DEFAULT},
    {"UI_BACKGROUND", Kind::Image, &UI_BACKGROUND},
    {"UI_BOARD_BOTTOM", Kind::Image, &UI_BOARD_BOTTOM},
    {"UI_BOARD_TOP", Kind::Image, &UI_BOARD_TOP},
    {"UI_BTN_CASE", Kind::Image, &UI_BTN_CASE},
    {"UI_BTN_MAP", Kind::Image, &UI_BTN_MAP},
    {"UI_BTN_PHONE", Kind::Image, &UI_BTN_PHONE},
    {"UI_BTN_POWERUP", Kind::Image, &UI_BTN_POWERUP},
    {"UI_CLUE_ICON", Kind::Image, &UI_CLUE_ICON},
    {"UI_END_CASE_NOTEPAD", Kind::Image, &UI_END_CASE_NOTEPAD},
    {"UI_END_CASE_RANKS", Kind::Image, &UI_END_CASE_RANKS},
    {"UI_END_GAME_LETTER", Kind::Image, &UI_END_GAME_LETTER},
    {"UI_EVIDENCE_BAG", Kind::Image, &UI_EVIDENCE_BAG},
    {"UI_HIGHLIGHT", Kind::Image, &UI_HIGHLIGHT},
    {"UI_MAGNIFIED_TILE", Kind::Image, &UI_MAGNIFIED_TILE},
    {"UI_MAGNIFIER", Kind::Image, &UI_MAGNIFIER},
    {"UI_NEW_GAME_LETTER", Kind::Image, &UI_NEW_GAME_LETTER},
    {"UI_WARRANT_BACKGROUND", Kind::Image, &UI_WARRANT_BACKGROUND},
};

} // namespace

bool BindInitResources(ResourceManager* manager) {
    return Bind(manager, kInitBindings, std::size(kInitBindings));
}

bool BindTitleResources(ResourceManager* manager) {
    return Bind(manager, kTitleBindings, std::size(kTitleBindings));
}

bool BindGameResources(ResourceManager* manager) {
    return Bind(manager, kGameBindings, std::size(kGameBindings));
}

std::vector<std::string> GroupResourceIds(const std::string& group) {
    std::vector<std::string> ids;
    auto collect = [&ids](const auto& bindings) {
        for (const Binding& b : bindings) ids.emplace_back(b.id);
    };
    if (group == "Init") collect(kInitBindings);
    else if (group == "Title") collect(kTitleBindings);
    else if (group == "Game") collect(kGameBindings);
    return ids;
}

} // namespace Sexy
