"""The start-up logos, shown centred on black: a content-rating badge of our own invention, the
portal mark, the publisher Corvane and the developer Korvell."""
from artlib import *  # noqa: F401,F403


def draw_logo_esrb(w, h, rows, cols):
    # An invented rating card: "PLAY GUIDE - AGES 10+".
    body = (rect(90, 20, 180, 260, "#f3ead2", rx=10) + rect(98, 28, 164, 244, "#0d1834", rx=6) +
            text(180, 70, "PLAY GUIDE", 20, "#f3ead2", family=FONT_SANS) +
            # The disc holds the whole "10+", ends of the "1" and "+" included, with room to spare.
            circle(180, 140, 54, "#f3ead2") + text(180, 153, "10+", 36, "#0d1834") +
            text(180, 218, "Mild Peril", 14, "#f3ead2", weight="normal") +
            text(180, 240, "Crime Themes", 14, "#f3ead2", weight="normal") +
            text(180, 266, "GAME CONTENT GUIDE", 9, "#8fa3c8", family=FONT_MONO))
    return svg(w, h, body)


def draw_logo_portal(w, h, rows, cols):
    defs = radial("pg", [(0, "#4bd7ff"), (0.6, "#2c4a86"), (1, "#0b1430")])
    body = (circle(180, 120, 80, "url(#pg)") + circle(180, 120, 80, "none", stroke="#f3ead2", stroke_width=4) +
            ellipse(180, 120, 34, 62, "#050912") + ellipse(180, 120, 14, 40, "#4bd7ff", opacity=0.5) +
            text(180, 250, "NIGHTGATE GAMES", 26, "#f3ead2") +
            text(180, 276, "play it all", 14, "#8fa3c8", weight="normal", family=FONT_SERIF, font_style="italic"))
    return svg(w, h, body, defs)


def draw_logo_corvane(w, h, rows, cols):
    # A raven's wing in three strokes over the name.
    body = (path("M120 110 Q180 30 300 50 Q230 70 210 110 Q250 90 290 100 Q220 120 200 150 Q170 120 120 110 Z", "#c9d3e6") +
            circle(262, 62, 4, "#0b1430") +
            text(220, 190, "CORVANE", 44, "#f3ead2", family=FONT_SERIF, letter_spacing=8) +
            text(220, 212, "P U B L I S H I N G", 11, "#8fa3c8", family=FONT_MONO))
    return svg(w, h, body)


def draw_logo_korvell(w, h, rows, cols):
    defs = linear("kg", [(0, AMBER_LIGHT), (1, AMBER_DARK)])
    body = (poly([(220, 20), (290, 60), (290, 140), (220, 180), (150, 140), (150, 60)], "url(#kg)") +
            poly([(220, 44), (268, 72), (268, 128), (220, 156), (172, 128), (172, 72)], "#0b1430") +
            path("M200 70 V130 M200 100 L238 70 M210 92 L240 130", "none", stroke=AMBER_LIGHT, stroke_width=9,
                 stroke_linecap="round") +
            text(220, 210, "KORVELL", 30, "#f3ead2", family=FONT_SANS, letter_spacing=10))
    return svg(w, h, body, defs)
