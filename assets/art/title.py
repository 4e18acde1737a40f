"""The title screen, its welcome bubble and the credits logo."""
from artlib import *  # noqa: F401,F403
import scenes


def _wordmark(x, y, size, fid):
    return (text(x, y, "PELLORIN", size, AMBER, family=FONT_SERIF, filter=f"url(#{fid})", opacity=0.7,
                 letter_spacing=size * 0.08) +
            text(x, y, "PELLORIN", size, AMBER_LIGHT, family=FONT_SERIF, letter_spacing=size * 0.08,
                 stroke="#5a3b12", stroke_width=1))


def draw_title_background(w, h, rows, cols):
    r = rng(99)
    defs = linear("tsky", [(0, NIGHT_0), (0.7, NIGHT_2), (1, "#2a3a66")]) + blur("tg", 6)
    body = rect(0, 0, w, h, "url(#tsky)") + stars_field(r, w, h, 120, 300)
    body += scenes.moon(660, 90, 36)
    body += scenes.skyline(r, 470, "#0f1a36", lit=0.2, max_h=260, min_h=120)
    body += scenes.skyline(r, 520, "#080e20", lit=0.3, max_h=200, min_h=80)
    body += rect(0, 520, w, 80, "#05080f")
    # the detective under the street lamp, at the left
    body += scenes.lamp(150, 560, 300)
    body += (path("M206 560 L212 470 Q214 440 232 432 L252 426 L272 432 Q290 440 292 470 L298 560 Z", "#020409") +
             ellipse(252, 410, 16, 19, "#020409") + ellipse(252, 398, 34, 7, "#020409") +
             path("M228 398 Q230 372 252 372 Q274 372 276 398 Z", "#020409"))
    body += _wordmark(270, 150, 64, "tg")
    body += text(260, 190, "A DETECTIVE'S CAREER", 18, "#c9d3e6", family=FONT_MONO, letter_spacing=3)
    # a panel behind the menu buttons at x = 536, y = 353..563
    body += rect(516, 336, 220, 244, "#050912", rx=14, opacity=0.72, stroke=AMBER_DARK, stroke_width=1.5)
    return svg(w, h, body, defs)


def draw_title_bubble(w, h, rows, cols):
    c = w // cols
    fill, rim = "#0b1430", AMBER
    left = (path(f"M{c} 2 H12 Q2 2 2 12 V{h - 12} Q2 {h - 2} 12 {h - 2} H{c}", fill) +
            path(f"M{c} 2 H12 Q2 2 2 12 V{h - 12} Q2 {h - 2} 12 {h - 2} H{c}", "none", stroke=rim, stroke_width=1.5))
    middle = rect(0, 2, c, h - 4, fill) + line(0, 2, c, 2, rim, 1.5) + line(0, h - 2, c, h - 2, rim, 1.5)
    right = (path(f"M0 2 H{c - 12} Q{c - 2} 2 {c - 2} 12 V{h - 12} Q{c - 2} {h - 2} {c - 12} {h - 2} H0", fill) +
             path(f"M0 2 H{c - 12} Q{c - 2} 2 {c - 2} 12 V{h - 12} Q{c - 2} {h - 2} {c - 12} {h - 2} H0", "none",
                  stroke=rim, stroke_width=1.5))
    return svg(w, h, cells_sheet(c, h, cols, [left, middle, right]))


def draw_ui_credits_logo(w, h, rows, cols):
    defs = blur("cg", 4)
    body = (_wordmark(w / 2, 60, 44, "cg") +
            line(40, 76, w - 40, 76, AMBER_DARK, 1.5) +
            poly(star_points(24, 44, 14, 6, n=7), "#2c4a86") + poly(star_points(w - 24, 44, 14, 6, n=7), "#2c4a86"))
    return svg(w, h, body, defs)
