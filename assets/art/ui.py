"""The interface kit: buttons and their glow, scroll bars, arrows, check box, slider, dialog
frames, the highlight frame and the full-screen background.

Three-slice and nine-grid images keep their middle slices uniform along the stretched axis, so
that tiling them leaves no seams."""
from artlib import *  # noqa: F401,F403


def _track(w, h, horizontal):
    # A hollow groove: the thumb is filled by the game underneath and shows through.
    if horizontal:
        body = (rect(0.5, 0.5, w - 1, 1.5, STEEL_4) + rect(0.5, h - 2, w - 1, 1.5, STEEL_3) +
                rect(0, 0, 3, h, STEEL_3, rx=1.5) + rect(w - 3, 0, 3, h, STEEL_3, rx=1.5))
    else:
        body = (rect(0.5, 0.5, 1.5, h - 1, STEEL_4) + rect(w - 2, 0.5, 1.5, h - 1, STEEL_3) +
                rect(0, 0, w, 3, STEEL_3, ry=1.5) + rect(0, h - 3, w, 3, STEEL_3, ry=1.5))
    return body


def draw_ui_scroll_bar_horizontal(w, h, rows, cols):
    return svg(w, h, _track(w, h, True))


def draw_ui_scroll_bar_vertical(w, h, rows, cols):
    return svg(w, h, _track(w, h, False))


def draw_ui_arrows(w, h, rows, cols):
    cw = w // cols
    shapes = {  # left, up, right, down
        0: [(11, 3), (4, 8), (11, 13)], 1: [(3, 11), (8, 4), (13, 11)],
        2: [(5, 3), (12, 8), (5, 13)], 3: [(3, 5), (8, 12), (13, 5)],
    }
    cells = []
    for i in range(4):
        cells.append(rect(0.5, 0.5, cw - 1, h - 1, STEEL_1, rx=3, stroke=STEEL_3) +
                     poly(shapes[i], TERMINAL))
    return svg(w, h, cells_sheet(cw, h, cols, cells))


def _button_face(cw, ch, top, bottom, rim, inner, gid):
    defs = linear(gid, [(0, top), (1, bottom)])
    body = (rect(0.5, 0.5, cw - 1, ch - 1, f"url(#{gid})", rx=ch / 2 - 2, stroke=rim, stroke_width=1) +
            rect(3, 2.5, cw - 6, ch / 2 - 3, "#ffffff", rx=ch / 4, opacity=0.07) +
            rect(2, 2, cw - 4, ch - 4, "none", rx=ch / 2 - 4, stroke=inner, stroke_width=1))
    return defs, body


def draw_ui_btn_generic(w, h, rows, cols):
    ch = h // rows
    faces = [
        _button_face(w, ch, "#27406e", "#122143", "#5b7bb5", "#0b1429", "b0"),  # dialogs
        _button_face(w, ch, "#3a2a14", "#1e1408", AMBER_DARK, "#0f0a04", "b1"),  # spare: amber
        _button_face(w, ch, "#1f2c3f", "#0c131f", "#4b6b57", "#05080d", "b2"),  # heads-up, pages
        _button_face(w, ch, "#15233f", "#08101f", AMBER_DARK, "#04070f", "b3"),  # menu
    ]
    defs = "".join(f[0] for f in faces)
    body = "".join(group(f[1], transform=f"translate(0,{i * ch})") for i, f in enumerate(faces))
    return svg(w, h, body, defs)


def draw_ui_btn_glowmap(w, h, rows, cols):
    ch = h // rows
    defs = blur("gb", 4)
    colours = ["#7fb6ff", AMBER_LIGHT]
    body = ""
    for i, c in enumerate(colours):
        body += group(rect(8, 8, w - 16, ch - 16, c, rx=(ch - 16) / 2, filter="url(#gb)",
                           opacity=0.85), transform=f"translate(0,{i * ch})")
    return svg(w, h, body, defs)


def draw_ui_chk_green(w, h, rows, cols):
    half = w // 2
    box = lambda x: rect(x + 1.5, 1.5, half - 3, h - 3, STEEL_0, rx=3, stroke=TERMINAL_DARK,
                         stroke_width=2)
    tick = polyline([(half + 5, 10), (half + 9, 15), (half + 16, 5)], TERMINAL, 3,
                    stroke_linecap="round", stroke_linejoin="round")
    return svg(w, h, box(0) + box(half) + tick)


def draw_ui_slider_track(w, h, rows, cols):
    return svg(w, h, rect(2, h / 2 - 4, w - 4, 8, STEEL_0, rx=4, stroke=STEEL_3) +
               rect(4, h / 2 - 1, w - 8, 2, TERMINAL_DARK, rx=1) +
               "".join(line(6 + i * (w - 12) / 10, h / 2 + 6, 6 + i * (w - 12) / 10, h / 2 + 9,
                            STEEL_3, 1) for i in range(11)))


def draw_ui_slider_thumb(w, h, rows, cols):
    defs = linear("st", [(0, "#5b7bb5"), (1, "#1b2c52")])
    return svg(w, h, rect(1, 1, w - 2, h - 2, "url(#st)", rx=4, stroke=AMBER, stroke_width=1.5) +
               line(w / 2, 6, w / 2, h - 6, AMBER_LIGHT, 1.5), defs)


def _frame(w, h, header):
    # Corners 32 x 32; the edges and centre stay uniform along their stretched axis.
    defs = ""
    body = (rect(1, 1, w - 2, h - 2, "#0b1430", rx=14, opacity=0.94) +
            rect(1, 1, w - 2, h - 2, "none", rx=14, stroke="#6a86c0", stroke_width=2) +
            rect(5, 5, w - 10, h - 10, "none", rx=10, stroke=AMBER_DARK, stroke_width=1.2))
    if header:
        defs = linear("hd", [(0, "#2c4a86"), (1, "#142449")])
        body += (path(f"M6 22 V14 Q6 6 14 6 H{w - 14} Q{w - 6} 6 {w - 6} 14 V22 Z", "url(#hd)") +
                 line(6, 22, w - 6, 22, AMBER, 1.5))
    return svg(w, h, body, defs)


def draw_ui_dialog_header(w, h, rows, cols):
    return _frame(w, h, True)


def draw_ui_dialog_noheader(w, h, rows, cols):
    return _frame(w, h, False)


def draw_ui_highlight(w, h, rows, cols):
    # Corners of 12: the rounding and the glow's blur both end inside them.
    defs = blur("hl", 1)
    return svg(w, h, rect(3, 3, w - 6, h - 6, "none", rx=4, stroke=AMBER, stroke_width=3,
                          filter="url(#hl)") +
               rect(3, 3, w - 6, h - 6, "none", rx=4, stroke=AMBER_LIGHT, stroke_width=1.5), defs)


def draw_ui_options_background(w, h, rows, cols):
    defs = linear("ob", [(0, "#13234a"), (1, "#070d1f")])
    body = (rect(1, 1, w - 2, h - 2, "url(#ob)", rx=16, stroke="#6a86c0", stroke_width=2) +
            rect(6, 6, w - 12, h - 12, "none", rx=12, stroke=AMBER_DARK, stroke_width=1.2) +
            text(w / 2, 32, "OPTIONS", 18, AMBER_LIGHT, family=FONT_MONO) +
            line(40, 40, w - 40, 40, AMBER_DARK, 1) +
            # speaker and note beside the volume rows
            path("M22 62 H28 L34 56 V76 L28 70 H22 Z", STEEL_4) +
            circle(26, 106, 4, STEEL_4) + line(30, 106, 30, 92, STEEL_4, 2))
    return svg(w, h, body, defs)


def draw_ui_background(w, h, rows, cols):
    # A dark desk blotter under a desk lamp; quiet enough for text and maps on top.
    r = rng(7)
    defs = (radial("lamp", [(0, "#2a3a66"), (0.6, "#121d3b"), (1, NIGHT_0)], 0.35, 0.25, 0.9) +
            '<pattern id="weave" width="6" height="6" patternUnits="userSpaceOnUse">'
            + line(0, 6, 6, 0, "#ffffff", 0.5, opacity=0.035) + '</pattern>')
    body = rect(0, 0, w, h, "url(#lamp)") + rect(0, 0, w, h, "url(#weave)")
    for _ in range(40):
        body += circle(f"{r.uniform(0, w):.1f}", f"{r.uniform(0, h):.1f}", r.uniform(20, 60),
                       "#000000", opacity=f"{r.uniform(0.02, 0.05):.3f}")
    return svg(w, h, body, defs)
