"""Pieces of the mini-games: DNA colours and their sample tiles, the questions counter, the road
and the two cars of the chase."""
from artlib import *  # noqa: F401,F403

DNA_COLOURS = [("#e23b2e", "#8f1f18"), ("#f5c518", "#a8821a"), ("#35c24a", "#1f6b2a"),
               ("#2f74e0", "#1d3f7a"), ("#a24ad8", "#5e2590")]


def draw_mini_dna_faces(w, h, rows, cols):
    cw = w // cols
    cells = []
    for i, (c, dark) in enumerate(DNA_COLOURS):
        gid = f"dn{i}"
        cells.append(f'<defs>{radial(gid, [(0, shade(c, 1.45)), (0.7, c), (1, dark)], 0.38, 0.32, 0.7)}</defs>' +
                     circle(cw / 2, h / 2, cw / 2 - 3, f"url(#{gid})", stroke=dark, stroke_width=1.5) +
                     # a nucleotide mark so the colours are told apart without colour vision too
                     [poly(star_points(cw / 2, h / 2, 8, 3.5, n=4), "#ffffff", opacity=0.65),
                      circle(cw / 2, h / 2, 6, "#ffffff", opacity=0.65),
                      poly([(cw / 2, h / 2 - 8), (cw / 2 + 8, h / 2 + 6), (cw / 2 - 8, h / 2 + 6)],
                           "#ffffff", opacity=0.65),
                      rect(cw / 2 - 6, h / 2 - 6, 12, 12, "#ffffff", opacity=0.65),
                      path(f"M{cw / 2 - 8} {h / 2 + 5} L{cw / 2} {h / 2 - 7} L{cw / 2 + 8} {h / 2 + 5}",
                           "none", stroke="#ffffff", stroke_width=3, opacity=0.65)][i])
    return svg(w, h, cells_sheet(cw, h, cols, cells))


def _sample_tile(w, h):
    defs = linear("sm", [(0, "#24324f"), (1, "#111a2e")])
    body = ""
    for y in range(0, h, 44):
        body += (rect(1, y + 1, w - 2, 42, "url(#sm)", rx=6, stroke="#6a86c0", stroke_width=1.2) +
                 rect(4, y + 4, w - 8, 36, "none", rx=4, stroke="#ffffff", stroke_width=0.6,
                      opacity=0.15))
    return svg(w, h, body, defs)


def draw_mini_single_tile(w, h, rows, cols):
    return _sample_tile(w, h)


def draw_mini_double_tile(w, h, rows, cols):
    return _sample_tile(w, h)


def draw_mini_questions_left(w, h, rows, cols):
    # The game writes the number centred at (50, 50).
    body = (rect(1, 1, w - 2, h - 2, "#0b1430", rx=10, opacity=0.9, stroke=AMBER, stroke_width=1.5) +
            text(w / 2, 18, "QUESTIONS", 11, AMBER_LIGHT, family=FONT_MONO) +
            text(w / 2, 30, "LEFT", 11, AMBER_LIGHT, family=FONT_MONO) +
            rect(24, 34, w - 48, 24, "#050912", rx=5, stroke="#34507f"))
    return svg(w, h, body)


def draw_mini_road(w, h, rows, cols):
    # Tiles seamlessly: nothing crosses the left and right edges but full-height bands.
    body = (rect(0, 0, w, 8, "#4a4f5a") + rect(0, 8, w, 4, "#9aa0ab") +
            rect(0, 12, w, h - 12, "#24272e") +
            rect(0, 50, w, 4, "#e9c16a") + rect(0, h - 12, w, 4, "#d8dce2") +
            rect(10, 82, 44, 3, "#d8dce2") + rect(74, 82, 44, 3, "#d8dce2"))
    for x in range(0, w, 16):
        body += rect(x + 2, 2, 10, 4, "#3a3f4a")
    return svg(w, h, body)


def _car(w, h, body_colour, dark, police):
    wheel_y = h - 12
    body = (ellipse(w / 2, h - 4, w / 2 - 6, 4, "#000000", opacity=0.5) +
            path(f"M6 {h - 14} V{h - 30} Q8 {h - 36} 20 {h - 38} L42 {h - 40} L58 {h - 58} "
                 f"H{w - 52} L{w - 32} {h - 40} L{w - 12} {h - 37} Q{w - 4} {h - 34} {w - 4} {h - 26} "
                 f"V{h - 14} Z", body_colour, stroke=dark, stroke_width=1.5) +
            path(f"M50 {h - 40} L62 {h - 54} H{w / 2 - 2} V{h - 40} Z", "#9fc4e6") +
            path(f"M{w / 2 + 4} {h - 40} V{h - 54} H{w - 56} L{w - 40} {h - 40} Z", "#9fc4e6") +
            rect(w - 10, h - 32, 6, 5, LAMP) + rect(4, h - 32, 5, 5, "#e23b2e"))
    if police:
        body += (rect(40, h - 34, w - 80, 10, "#f6f0dc") + text(w / 2, h - 25.5, "POLICE", 9, "#1d3f7a",
                                                               family=FONT_MONO) +
                 rect(w / 2 - 14, h - 63, 14, 6, "#e23b2e", rx=2) + rect(w / 2, h - 63, 14, 6, "#2f74e0",
                                                                         rx=2))
    for x in (32, w - 34):
        body += circle(x, wheel_y, 11, "#15181f") + circle(x, wheel_y, 5, "#9aa0ab")
    return body


def draw_mini_police_car(w, h, rows, cols):
    return svg(w, h, _car(w, h, "#1d3f7a", "#0b1a3a", True))


def draw_mini_suspect_car(w, h, rows, cols):
    return svg(w, h, _car(w, h, "#8e1f2a", "#4a0d14", False))
