"""Backgrounds of the three mini-games: the interrogation room, the chase and the DNA lab."""
from artlib import *  # noqa: F401,F403
import scenes


def draw_mini_interrogation_scene(w, h, rows, cols):
    defs = (radial("il", [(0, "#4a4030"), (0.5, "#1e1c22"), (1, "#0a0a10")], 0.5, 0.3, 0.8) + blur("ib", 8))
    body = rect(0, 0, w, h, "url(#il)")
    for x in range(0, w, 40):
        body += line(x, 48, x, 420, "#000000", 1, opacity=0.12)
    # the one-way mirror at the back and the hanging lamp
    body += rect(150, 90, 500, 200, "#0c1220", stroke="#3a3f4a", stroke_width=8) + rect(160, 100, 150, 180, "#ffffff", opacity=0.03)
    body += line(400, 48, 400, 70, "#111", 3) + path("M360 96 L376 70 H424 L440 96 Z", "#2a2a30") + ellipse(400, 96, 40, 6, LAMP)
    body += poly([(360, 96), (440, 96), (620, 460), (180, 460)], LAMP, opacity=0.07)
    # table and chairs in front
    body += rect(0, 420, w, 180, "#15131a") + poly([(120, 440), (680, 440), (760, 560), (40, 560)], "#3a2a1e")
    body += poly([(120, 440), (680, 440), (690, 452), (110, 452)], "#4a3626")
    body += rect(60, 360, 60, 90, "#1f1c24") + rect(680, 360, 60, 90, "#1f1c24")
    # room for the questions counter at (670, 175)
    body += rect(660, 165, 120, 90, "#000000", opacity=0.35, rx=12, filter="url(#ib)")
    return svg(w, h, body, defs)


def draw_mini_pursuit_scene(w, h, rows, cols):
    r = rng(404)
    defs = linear("ps", [(0, NIGHT_0), (1, NIGHT_3)])
    body = rect(0, 0, w, h, "url(#ps)") + stars_field(r, w, h, 80, 260) + scenes.moon(640, 110, 30)
    body += scenes.skyline(r, 420, "#0f1a36", lit=0.2, max_h=260, min_h=100)
    body += scenes.skyline(r, 470, "#080e20", lit=0.3, max_h=180, min_h=60)
    body += rect(0, 470, w, 130, "#0a0d16")
    for x in range(30, w, 190):
        body += scenes.lamp(x, 488, 130)
    return svg(w, h, body, defs)


def draw_mini_recon_scene(w, h, rows, cols):
    # Drawn at (0, 48): the well is (42, 15, 396, 484) here, the next-piece window at (500, 54).
    defs = (linear("rl", [(0, "#0b1a24"), (1, "#06101a")]) + linear("wg", [(0, "#0d2a36"), (1, "#071820")]))
    body = rect(0, 0, w, h, "url(#rl)")
    for x in range(0, w, 100):
        body += rect(x + 20, 0, 60, 6, "#cdeff2", opacity=0.6)
    body += rect(30, 5, 420, 504, "#1f3a48", rx=10) + rect(42, 15, 396, 484, "url(#wg)")
    for i in range(1, 9):
        body += line(42 + 44 * i, 15, 42 + 44 * i, 499, "#35c2b0", 0.6, opacity=0.18)
    for i in range(1, 11):
        body += line(42, 15 + 44 * i, 438, 15 + 44 * i, "#35c2b0", 0.6, opacity=0.18)
    body += rect(488, 30, 68, 128, "#1f3a48", rx=8) + rect(496, 50, 52, 96, "#071820")
    body += text(522, 46, "NEXT", 12, "#35c2b0", family=FONT_MONO)
    # a centrifuge and a sequencer read-out at the right
    body += circle(660, 300, 80, "#1f3a48") + circle(660, 300, 62, "#0d2a36") + circle(660, 300, 10, "#35c2b0")
    for a in range(0, 360, 60):
        body += circle(660 + 40 * math.cos(math.radians(a)), 300 + 40 * math.sin(math.radians(a)), 9, "#a24ad8", opacity=0.7)
    body += rect(580, 420, 180, 90, "#05111a", stroke="#35c2b0", stroke_width=2)
    body += polyline([(590 + t * 5, 465 + 22 * math.sin(t / 3)) for t in range(33)], "#35c2b0", 2)
    return svg(w, h, body, defs)
