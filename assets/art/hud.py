"""Heads-up display: the top and bottom bars, the round buttons of the bottom bar, the evidence
bag panel and the magnifier."""
from artlib import *  # noqa: F401,F403


def _bar(w, h, top_edge):
    defs = linear("bar", [(0, "#1c2a4a"), (0.5, "#101a33"), (1, "#070c1a")])
    body = rect(0, 0, w, h, "url(#bar)")
    edge_y = h - 1.5 if top_edge else 1.5
    body += line(0, edge_y, w, edge_y, AMBER_DARK, 3) + line(0, edge_y + (-2.5 if top_edge else 2.5),
                                                            w, edge_y + (-2.5 if top_edge else 2.5),
                                                            "#000000", 1, opacity=0.6)
    for x in range(0, w, 8):
        body += line(x, 0, x, h, "#ffffff", 1, opacity=0.018)
    return defs, body


def _inset(x, y, w, h):
    return rect(x, y, w, h, "#050912", rx=6, stroke="#34507f", stroke_width=1.2, opacity=0.9)


def draw_ui_board_top(w, h, rows, cols):
    defs, body = _bar(w, h, True)
    body += _inset(40, 6, 170, 36)         # location caption
    body += _inset(380, 6, 140, 36)        # case clock
    body += _inset(530, 6, 106, 36)        # reputation
    for x in (14, 24):
        body += circle(x, 24, 3, AMBER, opacity=0.8)
    return svg(w, h, body, defs)


def draw_ui_board_bottom(w, h, rows, cols):
    defs, body = _bar(w, h, False)
    body += _inset(228, 6, 310, 30)        # undo, shuffle, hint
    return svg(w, h, body, defs)


def _round_button(cw, ch, icon, shadow_offset=2):
    """Face cell 0 and shadow cell 1 of a bottom-bar button."""
    face_defs = radial("rb" + str(cw) + str(ch), [(0, "#3a5c9e"), (0.7, "#16284f"), (1, "#0a1430")],
                       0.4, 0.3, 0.8)
    disc = ellipse(cw / 2 - 1, ch / 2 - 1, cw / 2 - 3, ch / 2 - 3, f"url(#rb{cw}{ch})",
                   stroke=AMBER, stroke_width=1.5)
    face = disc + icon
    shadow = group(ellipse(cw / 2 - 1, ch / 2 - 1, cw / 2 - 3, ch / 2 - 3, "#000000"),
                   transform=f"translate({shadow_offset},{shadow_offset})", opacity=0.55)
    return face_defs, face, shadow


def _button_sheet(w, h, icon):
    cw = w // 2
    defs, face, shadow = _round_button(cw, h, icon)
    return svg(w, h, face + group(shadow, transform=f"translate({cw},0)"), defs)


def draw_ui_btn_case(w, h, rows, cols):
    cw = w // 2
    icon = (path(f"M{cw / 2 - 15} {h / 2 - 9} h10 l3 -4 h17 v26 h-30 z", MANILA_DARK) +
            rect(cw / 2 - 16, h / 2 - 5, 31, 18, MANILA, rx=1.5) +
            rect(cw / 2 - 10, h / 2 + 1, 14, 2, INK, opacity=0.5) +
            rect(cw / 2 - 10, h / 2 + 6, 20, 2, INK, opacity=0.5))
    return _button_sheet(w, h, icon)


def draw_ui_btn_phone(w, h, rows, cols):
    cw = w // 2
    x, y = cw / 2 - 1, h / 2 - 1
    icon = (rect(x - 8, y - 14, 16, 28, "#15181f", rx=3, stroke=STEEL_4, stroke_width=1) +
            rect(x - 6, y - 11, 12, 12, TERMINAL, opacity=0.8) +
            "".join(rect(x - 6 + 4.5 * (i % 3), y + 4 + 4 * (i // 3), 3, 2.5, STEEL_4) for i in range(6)))
    return _button_sheet(w, h, icon)


def draw_ui_btn_powerup(w, h, rows, cols):
    cw = w // 2
    x, y = cw / 2 - 1, h / 2 - 1
    icon = (poly(star_points(x, y, 15, 7, n=8), "#f5c518", opacity=0.35) +
            path(f"M{x + 3} {y - 14} L{x - 8} {y + 2} H{x - 1} L{x - 4} {y + 14} L{x + 8} {y - 3} "
                 f"H{x + 1} Z", AMBER_LIGHT, stroke=AMBER_DARK, stroke_width=1))
    return _button_sheet(w, h, icon)


def draw_ui_btn_map(w, h, rows, cols):
    cw = w // 2
    x, y = cw / 2 - 1, h / 2 - 1
    pts = [(x - 16, y - 10), (x - 6, y - 13), (x + 5, y - 10), (x + 16, y - 13),
           (x + 16, y + 11), (x + 5, y + 14), (x - 6, y + 11), (x - 16, y + 14)]
    icon = (poly(pts, PAPER) + line(x - 6, y - 13, x - 6, y + 11, PAPER_DARK, 1.2) +
            line(x + 5, y - 10, x + 5, y + 14, PAPER_DARK, 1.2) +
            path(f"M{x - 12} {y + 6} Q{x - 2} {y - 8} {x + 12} {y + 2}", "none", stroke="#3b6fb8",
                 stroke_width=1.6) +
            circle(x + 2, y - 3, 3.2, RED))
    return _button_sheet(w, h, icon)


def draw_ui_evidence_bag(w, h, rows, cols):
    # Slots for five tiles at x = 42 + 35 i, y = 20 (the bag tiles land there).
    defs = linear("bag", [(0, "#dfe9f2"), (1, "#9fb1c2")])
    body = (path(f"M6 10 Q6 4 12 4 H{w - 4} V{h} H6 Z", "url(#bag)", opacity=0.35,
                 stroke="#c6d4e0", stroke_width=1.2) +
            rect(6, 4, 30, h - 4, "#b3261e", opacity=0.9) +
            group(text(0, 0, "EVIDENCE", 11, "#f6f0dc", family=FONT_MONO),
                  transform=f"translate(25,{h / 2 + 2}) rotate(-90)") +
            line(40, 10, w - 8, 10, "#f6f0dc", 1.5, stroke_dasharray="5 3", opacity=0.7))
    for i in range(5):
        body += rect(42 + 35 * i, 20, 35, 46, "#0b1430", rx=4, opacity=0.35,
                     stroke="#c6d4e0", stroke_width=0.8)
    return svg(w, h, body, defs)


def draw_ui_magnified_tile(w, h, rows, cols):
    # The lens's glass and the enlarged tile body; the face lands at (25, 9).
    defs = (radial("glass", [(0, "#2c4a86"), (1, "#0b1430")]) +
            linear("mt", [(0, "#fbf6e6"), (1, "#ddd3b4")], 0, 0, 1, 1))
    body = (rect(2, 0, w - 4, h, "url(#glass)", rx=14) +
            rect(25, 8, 62, 84, "#1f4f58", rx=7) +
            rect(21, 4, 62, 84, "url(#mt)", rx=7, stroke="#8a7d5c", stroke_width=1.2))
    return svg(w, h, body, defs)


def draw_ui_magnifier(w, h, rows, cols):
    # A loupe frame around the magnified tile (drawn 10, 7 inside this image) and its handle.
    defs = (linear("rim", [(0, "#e9c16a"), (0.5, "#a8621a"), (1, "#6b3d10")], 0, 0, 1, 1) +
            linear("shine", [(0, "#ffffff", 0.35), (1, "#ffffff", 0)], 0, 0, 1, 1))
    body = (path("M118 84 L144 108", "none", stroke="#3b2310", stroke_width=11, stroke_linecap="round") +
            path("M118 84 L144 108", "none", stroke="#7a4a25", stroke_width=7, stroke_linecap="round") +
            rect(8, 5, 112, 100, "none", rx=16, stroke="url(#rim)", stroke_width=7) +
            rect(13, 10, 102, 90, "url(#shine)", rx=12, opacity=0.5))
    return svg(w, h, body, defs)
