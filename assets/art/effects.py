"""Banners and overlays: the scanner beam, the rank certificate with its rank names and badges,
and the warrant."""
from artlib import *  # noqa: F401,F403

RANK_NAMES = ["Sergeant", "Lieutenant", "Captain", "Deputy Inspector", "Inspector",
              "Chief Inspector", "Precinct Commander", "Department Chief", "Deputy Commissioner"]


def draw_effect_scanner(w, h, rows, cols):
    # Near-white so that the effect's drifting tint gives the colour; drawn additively.
    defs = (linear("sc", [(0, "#ffffff", 0), (0.42, "#ffffff", 0.35), (0.5, "#ffffff", 1),
                          (0.58, "#ffffff", 0.35), (1, "#ffffff", 0)], 0, 0, 1, 0) +
            linear("sv", [(0, "#000000", 0), (0.08, "#ffffff", 1), (0.92, "#ffffff", 1),
                          (1, "#000000", 0)]) +
            '<mask id="fade"><rect width="100%" height="100%" fill="url(#sv)"/></mask>')
    return svg(w, h, rect(0, 0, w, h, "url(#sc)", mask="url(#fade)"), defs)


def draw_effect_award(w, h, rows, cols):
    # The name is typed centred at (300, 215), the rank text at (163, 242), the badge at (71, 232).
    defs = (linear("aw", [(0, "#fbf4dc"), (1, "#e6d3a2")], 0, 0, 0.4, 1) +
            linear("ab", [(0, "#2c4a86"), (1, "#142449")]))
    body = (rect(4, 4, w - 4, h - 4, "#000000", opacity=0.4, rx=8) +
            rect(0, 0, w - 4, h - 4, "url(#aw)", rx=8, stroke=AMBER_DARK, stroke_width=2) +
            rect(12, 12, w - 28, h - 28, "none", rx=4, stroke="#2c4a86", stroke_width=3) +
            rect(18, 18, w - 40, h - 40, "none", rx=2, stroke=AMBER_DARK, stroke_width=1) +
            rect(18, 30, w - 40, 64, "url(#ab)") +
            text(w / 2 - 2, 62, "CERTIFICATE OF PROMOTION", 22, AMBER_LIGHT, family=FONT_SERIF) +
            text(w / 2 - 2, 84, "City Police Department", 13, "#e3c88f", family=FONT_SERIF,
                 weight="normal") +
            text(300, 150, "This is to certify that", 15, "#4a3d28", family=FONT_SERIF,
                 weight="normal", font_style="italic") +
            line(120, 222, 480, 222, "#4a3d28", 1) +
            text(360, 336, "is hereby raised to the rank shown", 12, "#4a3d28", family=FONT_SERIF,
                 weight="normal", font_style="italic") +
            circle(520, 320, 26, "#c8352b", opacity=0.85) +
            poly(star_points(520, 320, 20, 9, n=12), "#e86a4a", opacity=0.8))
    return svg(w, h, body, defs)


def draw_effect_award_text(w, h, rows, cols):
    ch = h // rows
    cells = [text(w / 2, ch / 2 + 9, name.upper(), 24, "#2c4a86", family=FONT_SERIF)
             for name in RANK_NAMES]
    return svg(w, h, cells_sheet(w, ch, 1, cells))


def _badge(cw, ch, rank):
    # Ranks 2..10: shields gain stars and bars as the rank rises.
    x, y = cw / 2, ch / 2
    metal = ["#cfd6df", "#cfd6df", "#e9c16a", "#e9c16a", "#e9c16a", "#f5c518", "#f5c518",
             "#f5c518", "#fff0a0"][rank - 2]
    shield = path(f"M{x} 4 L{cw - 8} 14 C{cw - 8} 48 {x + 18} 66 {x} 76 C{x - 18} 66 8 48 8 14 Z",
                  metal, stroke="#5a3b12", stroke_width=2.5)
    inner = path(f"M{x} 12 L{cw - 16} 19 C{cw - 16} 46 {x + 12} 60 {x} 68 C{x - 12} 60 16 46 16 19 Z",
                 "#1b2f5c")
    stars = rank - 1 if rank <= 5 else rank - 5
    marks = ""
    if rank <= 5:
        for i in range(stars):
            marks += rect(x - 14, 24 + i * 9, 28, 5, metal, rx=1)
    else:
        for i in range(stars):
            sx = x + (i - (stars - 1) / 2) * 11
            marks += poly(star_points(sx, 36, 6, 2.6), metal)
        marks += circle(x, 54, 7, metal)
    return shield + inner + marks


def draw_effect_badges(w, h, rows, cols):
    cw = w // cols
    return svg(w, h, cells_sheet(cw, h, cols, [_badge(cw, h, r) for r in range(2, 11)]))


def draw_effect_warrant(w, h, rows, cols):
    # The name is typed from (235, 215); the portrait lands at (530, 230), the stamp around (135, 320).
    defs = linear("wr", [(0, "#f8f1dc"), (1, "#e3d3aa")], 0, 0, 0.4, 1)
    body = (rect(4, 4, w - 4, h - 4, "#000000", opacity=0.4, rx=6) +
            rect(0, 0, w - 4, h - 4, "url(#wr)", rx=6, stroke="#6b5a3a", stroke_width=2) +
            rect(14, 14, w - 32, h - 32, "none", stroke="#6b5a3a", stroke_width=1) +
            text(w / 2 - 2, 70, "WARRANT OF ARREST", 32, INK, family=FONT_SERIF) +
            text(w / 2 - 2, 100, "City Police Department - Criminal Court", 13, "#4a3d28",
                 family=FONT_SERIF, weight="normal") +
            line(40, 120, w - 44, 120, "#6b5a3a", 1.5) +
            text(40, 160, "To any officer of the department: you are commanded to arrest", 13,
                 "#4a3d28", family=FONT_SERIF, weight="normal", anchor="start") +
            text(226, 214, "NAME:", 14, INK, family=FONT_MONO, anchor="end") +
            line(232, 220, 500, 220, "#4a3d28", 1) +
            rect(522, 222, 96, 116, "#cbbd96", stroke="#6b5a3a") +
            text(570, 356, "SUSPECT", 10, "#4a3d28", family=FONT_MONO) +
            text(235, 262, "and bring the person named before the court.", 11, "#4a3d28",
                 family=FONT_SERIF, weight="normal", anchor="start", font_style="italic") +
            line(280, 350, 480, 350, "#4a3d28", 1) +
            text(380, 366, "Judge of the Criminal Court", 10, "#4a3d28", family=FONT_SERIF,
                 weight="normal"))
    return svg(w, h, body, defs)
