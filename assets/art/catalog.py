"""Every picture that goes into data.pak: where it is staged, its size and cell layout, and the
module that draws it. The build (assets/CMakeLists.txt) reads this table; the manifest
(assets/properties/resources.xml) names the same files."""

SCENE_NAMES = [
    "alley", "bank", "bar", "bball", "bridge", "casino", "condo", "garage", "hotel", "lab",
    "mall", "office", "park", "playground", "restaurant", "rooftop", "stadium", "strip",
    "trainstation", "truckstop",
]

# key, staged path (no extension), module, width, height, rows, cols
PICTURES = [
    # group Init
    ("UI_SCROLL_BAR_HORIZONTAL", "images/ui/scroll_h", "ui", 48, 16, 1, 3),
    ("UI_SCROLL_BAR_VERTICAL", "images/ui/scroll_v", "ui", 16, 48, 3, 1),
    # group Title
    ("TITLE_BACKGROUND", "images/title/background", "title", 800, 600, 1, 1),
    ("TITLE_BUBBLE", "images/title/bubble", "title", 72, 28, 1, 3),
    ("UI_ARROWS", "images/ui/arrows", "ui", 64, 16, 1, 4),
    ("UI_BTN_GENERIC", "images/ui/button", "ui", 96, 112, 4, 1),
    ("UI_BTN_GLOWMAP", "images/ui/button_glow", "ui", 126, 96, 2, 1),
    ("UI_CHK_GREEN", "images/ui/checkbox", "ui", 40, 20, 1, 1),
    ("UI_CREDITS_LOGO", "images/title/credits_logo", "title", 320, 90, 1, 1),
    ("UI_DIALOG_HEADER", "images/ui/dialog_header", "ui", 96, 96, 1, 1),
    ("UI_DIALOG_NOHEADER", "images/ui/dialog", "ui", 96, 96, 1, 1),
    ("UI_END_CASE_BACKGROUND", "images/case/end_case_background", "casefile", 626, 546, 1, 1),
    ("UI_OPTIONS_BACKGROUND", "images/ui/options_background", "ui", 434, 263, 1, 1),
    ("UI_SLIDER_THUMB", "images/ui/slider_thumb", "ui", 18, 24, 1, 1),
    ("UI_SLIDER_TRACK", "images/ui/slider_track", "ui", 200, 24, 1, 1),
    # group Game
    ("CASE_BTN_CLOSE", "images/case/btn_close", "casefile", 136, 28, 1, 1),
    ("CASE_BTN_ISSUE_WARRANT", "images/case/btn_issue_warrant", "casefile", 136, 28, 1, 1),
    ("CASE_FILE_PAGE", "images/case/page", "casefile", 680, 460, 1, 1),
    ("CASE_FILE_TABS", "images/case/tabs", "casefile", 420, 28, 1, 3),
    ("CASE_LARGE_POSTIT", "images/case/postit", "casefile", 282, 348, 1, 1),
    ("EFFECT_AWARD", "images/effects/award", "effects", 597, 380, 1, 1),
    ("EFFECT_AWARD_TEXT", "images/effects/award_text", "effects", 390, 360, 9, 1),
    ("EFFECT_BADGES", "images/effects/badges", "effects", 720, 80, 1, 9),
    ("EFFECT_SCANNER", "images/effects/scanner", "effects", 64, 600, 1, 1),
    ("EFFECT_WARRANT", "images/effects/warrant", "effects", 663, 400, 1, 1),
    ("MAP_MARKERS", "images/map/markers", "markers", 1080, 540, 4, 5),
    ("MAP_PAPER", "images/map/paper", "markers", 780, 500, 1, 1),
    ("MAP_POPUP", "images/map/popup", "markers", 170, 46, 1, 1),
    ("MINI_DNA_FACES", "images/mini/dna_faces", "mini", 200, 40, 1, 5),
    ("MINI_DOUBLE_TILE", "images/mini/double_tile", "mini", 44, 88, 1, 1),
    ("MINI_POLICE_CAR", "images/mini/police_car", "mini", 150, 64, 1, 1),
    ("MINI_QUESTIONS_LEFT", "images/mini/questions_left", "mini", 100, 70, 1, 1),
    ("MINI_ROAD", "images/mini/road", "mini", 128, 115, 1, 1),
    ("MINI_SINGLE_TILE", "images/mini/single_tile", "mini", 44, 44, 1, 1),
    ("MINI_SUSPECT_CAR", "images/mini/suspect_car", "mini", 150, 64, 1, 1),
    ("SUSPECT_PORTRAITS", "images/suspects/portraits", "portraits", 800, 500, 5, 10),
    ("SUSPECT_SPECIAL", "images/suspects/special", "portraits", 80, 100, 1, 1),
    ("SUSPECT_STAMPS", "images/suspects/stamps", "portraits", 240, 100, 1, 3),
    ("TILE_BASES_DEFAULT", "images/tiles/bases", "tiles", 140, 46, 1, 4),
    ("TILE_FACES_DEFAULT", "images/tiles/faces", "tiles", 1674, 148, 2, 31),
    ("TILE_FACES_DEFAULT_MINI", "images/tiles/faces_mini", "tiles", 837, 74, 2, 31),
    ("TILE_MAG_DEFAULT", "images/tiles/mag_default", "tiles", 72, 56, 1, 1),
    ("UI_BACKGROUND", "images/ui/background", "ui", 800, 600, 1, 1),
    ("UI_BOARD_BOTTOM", "images/hud/bottom", "hud", 800, 40, 1, 1),
    ("UI_BOARD_TOP", "images/hud/top", "hud", 800, 48, 1, 1),
    ("UI_BTN_CASE", "images/hud/btn_case", "hud", 112, 52, 1, 2),
    ("UI_BTN_MAP", "images/hud/btn_map", "hud", 120, 44, 1, 2),
    ("UI_BTN_PHONE", "images/hud/btn_phone", "hud", 92, 44, 1, 2),
    ("UI_BTN_POWERUP", "images/hud/btn_powerup", "hud", 92, 44, 1, 2),
    ("UI_CLUE_ICON", "images/case/clue_icon", "casefile", 70, 70, 1, 1),
    ("UI_END_CASE_NOTEPAD", "images/case/notepad", "casefile", 260, 356, 1, 1),
    ("UI_END_CASE_RANKS", "images/case/ranks", "casefile", 180, 360, 1, 1),
    ("UI_END_GAME_LETTER", "images/case/end_game_letter", "casefile", 512, 540, 1, 1),
    ("UI_EVIDENCE_BAG", "images/hud/evidence_bag", "hud", 252, 71, 1, 1),
    ("UI_HIGHLIGHT", "images/ui/highlight", "ui", 36, 36, 1, 1),
    ("UI_MAGNIFIED_TILE", "images/hud/magnified_tile", "hud", 108, 96, 1, 1),
    ("UI_MAGNIFIER", "images/hud/magnifier", "hud", 150, 112, 1, 1),
    ("UI_NEW_GAME_LETTER", "images/case/new_game_letter", "casefile", 512, 540, 1, 1),
    ("UI_WARRANT_BACKGROUND", "images/case/warrant_background", "casefile", 776, 576, 1, 1),
    # loaded by path
    ("LOGO_ESRB", "data/logos/esrb", "logos", 360, 300, 1, 1),
    ("LOGO_PORTAL", "data/logos/portal", "logos", 360, 300, 1, 1),
    ("LOGO_CORVANE", "data/logos/corvane", "logos", 440, 220, 1, 1),
    ("LOGO_KORVELL", "data/logos/korvell", "logos", 440, 220, 1, 1),
    ("MINI_INTERROGATION_SCENE", "data/mini/interrogation_scene", "miniscenes", 800, 600, 1, 1),
    ("MINI_PURSUIT_SCENE", "data/mini/pursuit_scene", "miniscenes", 800, 600, 1, 1),
    ("MINI_RECON_SCENE", "data/mini/recon_scene", "miniscenes", 800, 552, 1, 1),
] + [
    (f"SCENE_{name.upper()}", f"data/scenes/{name}_scene", "scenes", 800, 512, 1, 1)
    for name in SCENE_NAMES
]


def find(key):
    for entry in PICTURES:
        if entry[0] == key:
            return entry
    raise KeyError(key)


if __name__ == "__main__":
    import sys
    if len(sys.argv) > 1 and sys.argv[1] == "--cmake":
        # One line per picture for the build: key;path;module
        for key, rel, module, *_ in PICTURES:
            print(f"{key};{rel};{module}")
