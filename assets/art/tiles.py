"""Tile bodies and faces.

Faces are drawn once in a 100 x 137 design box (the 27 x 37 aspect of a face cell) and scaled
into both sheets: the small faces that sit on a tile at (2, 3) and the large ones the magnifier
shows. Three families of ordinary faces (evidence, city, badges and numerals) keep 53 faces
apart at a glance; the special faces carry a red ring so that they stand out on the board."""
from artlib import *  # noqa: F401,F403

DESIGN_W, DESIGN_H = 100, 137


def _sil(fill):
    """A head-and-shoulders silhouette (suspects and perpetrators)."""
    return (circle(50, 46, 17, fill) +
            path("M22 96 C22 72 36 66 50 66 C64 66 78 72 78 96 Z", fill))


def _ring(colour):
    return circle(50, 62, 44, "none", stroke=colour, stroke_width=7)


# Ordinary faces 0..52 ------------------------------------------------------------------------

def _evidence():
    ink = "#2a2018"
    return [
        # 0 fingerprint
        "".join(ellipse(50, 66, 9 + 7 * i, 13 + 9 * i, "none", stroke="#8a4b22",
                        stroke_width=4.5, stroke_dasharray=("60 9" if i % 2 else "none"))
                for i in range(5)),
        # 1 shoe print
        path("M34 18 C52 6 74 18 70 48 C68 64 58 72 56 80 H34 C30 64 24 30 34 18 Z", "#2f3542") +
        path("M36 88 H58 C62 104 58 122 46 122 C34 122 32 104 36 88 Z", "#2f3542") +
        "".join(line(34 + 8 * i, 30, 40 + 8 * i, 64, "#7d8aa3", 3) for i in range(4)),
        # 2 key
        circle(50, 34, 17, "none", stroke="#c99a1e", stroke_width=9) +
        rect(45, 48, 10, 64, "#c99a1e") + rect(55, 90, 16, 8, "#c99a1e") +
        rect(55, 104, 12, 8, "#c99a1e"),
        # 3 magnifying glass
        circle(43, 52, 25, "#bfe3ff", stroke="#27313f", stroke_width=8) +
        line(61, 71, 84, 104, "#27313f", 12, stroke_linecap="round"),
        # 4 handcuffs
        circle(31, 76, 19, "none", stroke="#5b6475", stroke_width=9) +
        circle(69, 76, 19, "none", stroke="#5b6475", stroke_width=9) +
        path("M38 58 Q50 38 62 58", "none", stroke="#2b3547", stroke_width=7),
        # 5 revolver
        path("M14 44 H84 V60 H56 L54 68 H46 L40 100 H22 L30 60 H14 Z", ink) +
        circle(52, 64, 5, "none", stroke=ink, stroke_width=3),
        # 6 knife
        path("M50 12 L62 30 L60 82 H40 L40 30 Z", "#cfd6df", stroke="#7c8594", stroke_width=2) +
        rect(36, 82, 28, 8, "#5b6475") + rect(42, 90, 16, 34, "#9c2b22", rx=4),
        # 7 camera
        rect(12, 42, 76, 52, "#22262e", rx=8) + rect(20, 32, 22, 12, "#22262e", rx=3) +
        circle(52, 68, 18, "#3d78c2", stroke="#cfd6df", stroke_width=5) +
        circle(78, 50, 4, "#ffd27a"),
        # 8 matchbook
        rect(22, 40, 56, 70, "#b3261e", rx=4) + rect(22, 40, 56, 16, "#f0d9a0") +
        "".join(line(32 + 9 * i, 30, 32 + 9 * i, 46, "#e8dcc0", 4) for i in range(5)) +
        "".join(circle(32 + 9 * i, 28, 4, "#222") for i in range(5)),
        # 9 coffee cup
        path("M20 46 H74 L68 108 H26 Z", "#7a4a25") + rect(16, 40, 62, 8, "#f2e6cf", rx=3) +
        path("M74 58 C96 58 96 88 70 90", "none", stroke="#7a4a25", stroke_width=7) +
        path("M38 30 C32 20 44 16 38 6 M54 30 C48 20 60 16 54 6", "none",
             stroke="#9aa4b5", stroke_width=4),
        # 10 fedora
        ellipse(50, 86, 44, 12, "#3b3f4a") + path("M26 86 C26 46 32 36 50 42 C68 36 74 46 74 86 Z",
                                                    "#50566a") + rect(26, 72, 48, 9, "#1f2129"),
        # 11 briefcase
        rect(12, 50, 76, 56, "#7b4a26", rx=6) + path("M36 50 V38 H64 V50", "none",
                                                     stroke="#5a3518", stroke_width=7) +
        rect(12, 70, 76, 6, "#5a3518") + rect(45, 66, 10, 14, "#e0b544"),
        # 12 sealed envelope
        rect(10, 44, 80, 56, "#f0e6cc", stroke="#8a7d5c", stroke_width=3) +
        polyline([(10, 44), (50, 76), (90, 44)], "#8a7d5c", 3) + circle(50, 76, 11, "#b3261e"),
        # 13 pocket watch
        circle(50, 72, 32, "#f7e8b0", stroke="#c99a1e", stroke_width=8) +
        rect(44, 26, 12, 14, "#c99a1e") + circle(50, 22, 7, "none", stroke="#c99a1e",
                                                 stroke_width=4) +
        line(50, 72, 50, 52, ink, 4) + line(50, 72, 64, 80, ink, 4),
        # 14 spectacles
        circle(28, 70, 17, "#d9ecff", stroke=ink, stroke_width=6) +
        circle(72, 70, 17, "#d9ecff", stroke=ink, stroke_width=6) +
        path("M45 68 Q50 60 55 68", "none", stroke=ink, stroke_width=5),
        # 15 lipstick
        rect(34, 70, 32, 44, "#c9a33a", rx=3) + rect(38, 44, 24, 28, "#d8d0c0") +
        path("M38 44 V28 L62 16 V44 Z", "#d21f4f"),
        # 16 audio tape
        rect(10, 44, 80, 54, "#2d2f38", rx=6) + rect(22, 54, 56, 22, "#e8dcc0", rx=3) +
        circle(36, 65, 7, "#2d2f38") + circle(64, 65, 7, "#2d2f38") +
        rect(30, 84, 40, 10, "#4f5363"),
        # 17 bullet casings
        "".join(rect(22 + 22 * i, 44 + 10 * (i % 2), 14, 44, "#d2a23a", rx=3) +
                path(f"M{22 + 22 * i} {44 + 10 * (i % 2)} Q{29 + 22 * i} {24 + 10 * (i % 2)} "
                     f"{36 + 22 * i} {44 + 10 * (i % 2)} Z", "#a9652b") for i in range(3)),
    ]


def _city():
    return [
        # 18 street lamp
        circle(50, 34, 22, "#ffd27a", opacity=0.45) + path("M36 30 H64 L58 44 H42 Z", "#2d3a55") +
        circle(50, 38, 8, "#ffe9a8") + rect(46, 44, 8, 66, "#2d3a55") + rect(36, 108, 28, 8, "#2d3a55"),
        # 19 taxi
        path("M10 80 L18 60 H36 L44 46 H64 L74 60 H90 V86 H10 Z", "#f2c318") +
        rect(40, 38, 22, 8, "#1d1d1d") + circle(28, 88, 10, "#1d1d1d") + circle(72, 88, 10, "#1d1d1d") +
        rect(48, 62, 24, 12, "#9fd0ff"),
        # 20 telephone
        path("M18 70 C18 40 82 40 82 70 L70 74 L64 62 H36 L30 74 Z", "#b3261e") +
        rect(26, 74, 48, 36, "#b3261e", rx=6) + circle(50, 92, 10, "#f0e6cc"),
        # 21 skyscraper
        rect(32, 16, 36, 100, "#2f5fa8") + rect(46, 4, 8, 14, "#2f5fa8") +
        "".join(rect(37 + 10 * (i % 3), 24 + 12 * (i // 3), 6, 7, "#ffd27a") for i in range(21)),
        # 22 bridge
        path("M6 90 H94", "none", stroke="#1f7a80", stroke_width=8) +
        rect(24, 30, 8, 72, "#1f7a80") + rect(68, 30, 8, 72, "#1f7a80") +
        path("M6 84 Q28 28 28 32 Q50 86 72 32 Q72 28 94 84", "none", stroke="#4fc3c9",
             stroke_width=4),
        # 23 traffic light
        rect(32, 14, 36, 96, "#20242c", rx=8) + circle(50, 34, 10, "#e23b2e") +
        circle(50, 62, 10, "#f2b21c") + circle(50, 90, 10, "#35c24a"),
        # 24 fire hydrant
        path("M34 50 C34 30 66 30 66 50 Z", "#d0342a") + rect(30, 50, 40, 60, "#d0342a") +
        rect(18, 62, 64, 14, "#d0342a", rx=5) + rect(24, 108, 52, 8, "#8f1f18"),
        # 25 siren
        path("M26 80 C26 40 74 40 74 80 Z", "#2f74e0") + path("M50 40 C74 40 74 80 74 80 H50 Z",
                                                             "#e0352b") +
        rect(18, 80, 64, 14, "#3a3f4a") +
        "".join(line(50 + 30 * math.cos(a), 50 - 30 * math.sin(a) - 4, 50 + 44 * math.cos(a),
                     50 - 44 * math.sin(a) - 4, "#ffd27a", 4)
                for a in (math.radians(20), math.radians(90), math.radians(160))),
        # 26 anchor
        circle(50, 24, 9, "none", stroke="#1d3f7a", stroke_width=6) +
        rect(46, 32, 8, 72, "#1d3f7a") + rect(30, 44, 40, 7, "#1d3f7a") +
        path("M16 78 Q22 108 50 108 Q78 108 84 78", "none", stroke="#1d3f7a", stroke_width=8),
        # 27 crescent moon
        path("M62 22 A46 46 0 1 0 62 112 A50 50 0 0 1 62 22 Z", "#e8c43a", stroke="#a8821a", stroke_width=3) +
        circle(74, 40, 3, "#f4e27a") + circle(82, 70, 2.5, "#f4e27a"),
        # 28 umbrella
        path("M8 64 Q50 4 92 64 Q78 54 64 64 Q50 54 36 64 Q22 54 8 64 Z", "#7b3fb8") +
        path("M50 62 V104 Q50 116 38 112", "none", stroke="#2a2232", stroke_width=6),
        # 29 bus
        rect(12, 30, 76, 72, "#2e9e52", rx=8) + rect(20, 40, 60, 26, "#cde9ff") +
        line(50, 40, 50, 66, "#2e9e52", 4) + circle(28, 104, 9, "#1d1d1d") +
        circle(72, 104, 9, "#1d1d1d") + rect(20, 76, 12, 8, "#ffd27a") + rect(68, 76, 12, 8, "#ffd27a"),
        # 30 locomotive front
        path("M22 20 H78 L84 96 H16 Z", "#8e1f2a") + rect(30, 30, 40, 26, "#cde9ff") +
        circle(50, 76, 9, "#ffe9a8") + path("M12 96 H88 L80 112 H20 Z", "#3a3f4a"),
        # 31 sailboat
        path("M52 12 V84 H20 Z", "#f0e6cc") + path("M58 28 V84 H84 Z", "#cfd6df") +
        path("M10 90 H90 L78 110 H22 Z", "#2461b8"),
        # 32 tree
        circle(50, 44, 32, "#2f8f3a") + circle(32, 62, 18, "#3fa84a") + circle(68, 62, 18, "#3fa84a") +
        rect(44, 74, 12, 40, "#6a4423"),
        # 33 house
        path("M12 62 L50 26 L88 62 Z", "#c4552b") + rect(22, 60, 56, 50, "#e58a3c") +
        rect(44, 80, 14, 30, "#5a2e16") + rect(28, 70, 12, 12, "#ffe9a8") + rect(64, 70, 12, 12,
                                                                                "#ffe9a8"),
        # 34 stop sign
        poly([(50 + 40 * math.cos(math.radians(22.5 + 45 * i)),
               64 + 40 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)], "#d0342a",
             stroke="#f7f2e8", stroke_width=4) + rect(26, 58, 48, 12, "#f7f2e8"),
        # 35 parking sign
        rect(16, 26, 68, 76, "#2461b8", rx=10) + text(50, 88, "P", 62, "#f7f2e8"),
    ]


def _badges():
    faces = []
    digit_colours = ["#b3261e", "#1f5fb0", "#1f7a3a"]
    for n in range(1, 10):
        shield = path("M50 10 L86 24 C86 70 72 100 50 122 C28 100 14 70 14 24 Z",
                      "#f3d98a", stroke="#a8621a", stroke_width=5)
        faces.append(shield + text(50, 88, str(n), 58, digit_colours[(n - 1) // 3],
                                   family=FONT_SERIF))
    faces += [
        # 45 heart
        path("M50 112 C12 82 8 56 20 42 C32 28 48 34 50 48 C52 34 68 28 80 42 C92 56 88 82 50 112 Z",
             "#d8283a"),
        # 46 diamond
        poly([(50, 14), (86, 66), (50, 118), (14, 66)], "#ef7d1a"),
        # 47 club
        circle(50, 40, 18, "#1f7a3a") + circle(30, 70, 18, "#1f7a3a") + circle(70, 70, 18, "#1f7a3a") +
        path("M44 70 L38 112 H62 L56 70 Z", "#1f7a3a"),
        # 48 spade
        path("M50 14 C66 40 90 54 86 76 C82 94 62 94 54 82 L60 112 H40 L46 82 C38 94 18 94 14 76 "
             "C10 54 34 40 50 14 Z", "#22262e"),
        # 49 star
        poly(star_points(50, 66, 44, 18), "#e9b31c", stroke="#a8621a", stroke_width=3),
        # 50 sun
        circle(50, 66, 20, "#f5c518") +
        "".join(line(50 + 26 * math.cos(a), 66 + 26 * math.sin(a), 50 + 42 * math.cos(a),
                     66 + 42 * math.sin(a), "#f08a1c", 6, stroke_linecap="round")
                for a in [math.radians(30 * i) for i in range(12)]),
        # 51 snowflake
        "".join(line(50 - 42 * math.cos(a), 66 - 42 * math.sin(a), 50 + 42 * math.cos(a),
                     66 + 42 * math.sin(a), "#2aa9d8", 7, stroke_linecap="round")
                for a in [math.radians(30 + 60 * i) for i in range(3)]) +
        circle(50, 66, 10, "#2aa9d8"),
        # 52 crown
        path("M12 100 L16 40 L34 70 L50 28 L66 70 L84 40 L88 100 Z", "#8a3fc0") +
        rect(12, 100, 76, 12, "#5e2590") + circle(50, 24, 6, "#f3d98a"),
    ]
    return faces


def _specials():
    red, blue = "#c8352b", "#2a62c4"
    return [
        # 53 breakthrough
        _ring(red) + poly(star_points(50, 62, 40, 16, n=8), "#f5c518") +
        path("M56 30 L38 66 H50 L44 96 L64 56 H52 Z", "#c8352b"),
        # 54 time bonus
        _ring(red) + circle(50, 68, 28, "#f6f0dc", stroke="#22262e", stroke_width=6) +
        rect(44, 30, 12, 10, "#22262e") + line(50, 68, 50, 50, "#22262e", 5) +
        line(50, 68, 62, 74, "#22262e", 5) + text(80, 40, "+", 34, "#1f7a3a"),
        # 55 alibi
        _ring(red) + path("M50 22 L80 34 C80 70 68 90 50 104 C32 90 20 70 20 34 Z", "#35a852") +
        polyline([(34, 62), (46, 76), (68, 46)], "#f6f0dc", 9, stroke_linecap="round"),
        # 56 suspect information
        _ring(red) + _sil(blue) + circle(76, 30, 13, "#f6f0dc", stroke=blue, stroke_width=3) +
        text(76, 37, "i", 20, blue, family=FONT_SERIF),
        # 57 new suspect
        _ring(red) + _sil(blue) + circle(76, 30, 13, "#35a852") + text(76, 38, "+", 24, "#f6f0dc"),
        # 58 perpetrator information
        _ring(red) + _sil(red) + circle(76, 30, 13, "#f6f0dc", stroke=red, stroke_width=3) +
        text(76, 37, "i", 20, red, family=FONT_SERIF),
        # 59 new perpetrator
        _ring(red) + _sil("#22262e") + circle(76, 30, 13, red) + text(76, 38, "?", 22, "#f6f0dc"),
        # 60 DNA
        _ring(red) + "".join(
            line(50 + 20 * math.sin(t / 3.0), 26 + t * 3.5, 50 - 20 * math.sin(t / 3.0), 26 + t * 3.5,
                 "#8a3fc0" if t % 2 else "#35a852", 4) for t in range(21)) +
        polyline([(50 + 20 * math.sin(t / 6.0), 26 + t * 1.75) for t in range(41)], "#5e2590", 5) +
        polyline([(50 - 20 * math.sin(t / 6.0), 26 + t * 1.75) for t in range(41)], "#1f7a3a", 5),
        # 61 lab result on its way
        path("M40 22 H60 V50 L80 96 C84 106 78 112 70 112 H30 C22 112 16 106 20 96 L40 50 Z",
             "#cdeff2", stroke="#1f6f78", stroke_width=5) +
        path("M27 86 H73 L80 98 C82 106 78 108 70 108 H30 C22 108 18 106 20 98 Z", "#35c2b0") +
        circle(72, 34, 16, "#f6f0dc", stroke="#a8621a", stroke_width=4) +
        path("M65 25 H79 L65 43 H79 Z", "#a8621a"),
    ]


def all_faces():
    faces = _evidence() + _city() + _badges() + _specials()
    assert len(faces) == 62, len(faces)
    return faces


def _face_sheet(w, h, rows, cols, scale_x, scale_y):
    cw, ch = w // cols, h // rows
    cells = [group(f, transform=f"scale({scale_x},{scale_y})") for f in all_faces()]
    return svg(w, h, cells_sheet(cw, ch, cols, cells))


def draw_tile_faces_default(w, h, rows, cols):
    return _face_sheet(w, h, rows, cols, (w // cols) / DESIGN_W, (h // rows) / DESIGN_H)


def draw_tile_faces_default_mini(w, h, rows, cols):
    return _face_sheet(w, h, rows, cols, (w // cols) / DESIGN_W, (h // rows) / DESIGN_H)


def _base(face_top, face_bottom, rim, side, glow=None):
    """One tile body: 31 x 43 face at the origin, the 4 x 3 layer edge below and to the right."""
    gid = "g" + face_top[1:] + face_bottom[1:]
    defs = linear(gid, [(0, face_top), (1, face_bottom)], 0, 0, 1, 1)
    body = (rect(4, 3, 31, 43, side, rx=4) +                      # the layer edge
            rect(2, 1.5, 31, 43, shade(side, 1.25), rx=4) +
            rect(0.5, 0.5, 30, 42, f"url(#{gid})", rx=4, stroke=rim, stroke_width=1))
    if glow:
        body += rect(1.5, 1.5, 28, 40, "none", rx=3, stroke=glow, stroke_width=2)
    return defs, body


def draw_tile_bases_default(w, h, rows, cols):
    cw = w // cols
    parts = [
        _base("#fbf6e6", "#ddd3b4", "#8a7d5c", "#1f4f58"),
        _base("#fffaf0", "#efe2bd", "#a8621a", "#1f4f58", glow=AMBER),
        _base("#fdf0c8", "#e6c982", "#a8621a", "#6a2d1a"),
        _base("#fff6d8", "#f1d796", "#c8352b", "#6a2d1a", glow="#ff7a5a"),
    ]
    defs = "".join(p[0] for p in parts)
    return svg(w, h, cells_sheet(cw, h, cols, [p[1] for p in parts]), defs)


def draw_tile_mag_default(w, h, rows, cols):
    # Shown in the magnifier when no tile lies under the mouse: a faint fingerprint.
    body = "".join(ellipse(w / 2, h / 2, 5 + 5 * i, 4 + 4 * i, "none", stroke="#8a7d5c",
                           stroke_width=2.2, opacity=0.55) for i in range(6))
    return svg(w, h, body)
