"""Night-time backgrounds of the twenty locations (800 x 512, drawn below the top bar).

The tiles cover the middle of the picture, so each place shows itself at the sides, in the sky
and along the bottom: a sign, a silhouette, the lights that belong there."""
from artlib import *  # noqa: F401,F403

W, H = 800, 512
GROUND = 420


def sky(top=NIGHT_0, bottom=NIGHT_3, gid="sky"):
    return linear(gid, [(0, top), (1, bottom)]), rect(0, 0, W, H, f"url(#{gid})")


def moon(x, y, r=26):
    gid = f"moon{int(x)}_{int(y)}"
    return (f'<defs>{radial(gid, [(0.3, "#ffe9b0", 0.3), (1, "#ffe9b0", 0)])}</defs>' +
            circle(x, y, r * 3, f"url(#{gid})") +
            circle(x, y, r, "#f6ecd0") + circle(x - r * 0.3, y - r * 0.2, r * 0.18, "#e2d6b4") +
            circle(x + r * 0.35, y + r * 0.3, r * 0.12, "#e2d6b4"))


def windows(r, x, y, w, h, step_x=12, step_y=16, lit=0.35, colour=LAMP, size=(5, 7)):
    out = []
    for wy in range(int(y) + 8, int(y + h) - 8, step_y):
        for wx in range(int(x) + 6, int(x + w) - 6, step_x):
            if r.random() < lit:
                out.append(rect(wx, wy, size[0], size[1], colour, opacity=f"{r.uniform(0.55, 0.95):.2f}"))
    return "".join(out)


def skyline(r, base, colour, count=18, min_h=60, max_h=220, lit=0.2):
    out, x = [], -10
    while x < W:
        bw = r.uniform(36, 90)
        bh = r.uniform(min_h, max_h)
        out.append(rect(f"{x:.0f}", f"{base - bh:.0f}", f"{bw:.0f}", f"{bh + 2:.0f}", colour))
        if r.random() < 0.25:
            out.append(rect(f"{x + bw / 2 - 2:.0f}", f"{base - bh - 18:.0f}", 4, 18, colour))
        out.append(windows(r, x, base - bh, bw, bh, lit=lit, colour="#ffd98a", size=(3, 4), step_x=9,
                           step_y=11))
        x += bw + r.uniform(-4, 6)
    return "".join(out)


def lamp(x, ground, height=150, glow=True):
    out = ""
    if glow:
        gid = f"lamp{int(x)}_{int(ground)}_{int(height)}"
        out += (f'<defs>{radial(gid, [(0, LAMP, 0.38), (0.35, LAMP, 0.12), (1, LAMP, 0)])}</defs>' +
                circle(x + 18, ground - height + 10, 90, f"url(#{gid})") +
                poly([(x + 8, ground - height + 14), (x + 28, ground - height + 14), (x + 70, ground),
                      (x - 34, ground)], LAMP, opacity=0.06))
    out += (rect(x - 3, ground - height, 6, height, "#0b0f18") +
            path(f"M{x} {ground - height} Q{x} {ground - height - 12} {x + 18} {ground - height - 8}",
                 "none", stroke="#0b0f18", stroke_width=5) +
            path(f"M{x + 8} {ground - height + 2} H{x + 28} L{x + 24} {ground - height - 8} H{x + 12} Z",
                 "#0b0f18") + rect(x + 11, ground - height + 2, 14, 5, LAMP))
    return out


def neon(x, y, label, colour, size=34, fid="nf"):
    return (text(x, y, label, size, colour, family=FONT_SANS, filter=f"url(#{fid})", opacity=0.9) +
            text(x, y, label, size, shade(colour, 1.55), family=FONT_SANS))


def ground(colour="#0a0f1c", y=GROUND):
    return rect(0, y, W, H - y, colour)


def tree(x, y, s=1.0, colour="#0f2a22"):
    return (rect(x - 4 * s, y - 40 * s, 8 * s, 40 * s, "#1a120c") +
            circle(x, y - 62 * s, 30 * s, colour) + circle(x - 22 * s, y - 44 * s, 20 * s, colour) +
            circle(x + 22 * s, y - 46 * s, 22 * s, shade(colour, 1.1)))


def car(x, y, colour, s=1.0, facing=1):
    body = (rect(0, -16, 90, 16, colour, rx=5) + path("M18 -16 L30 -30 H62 L74 -16 Z", shade(colour, 0.8)) +
            rect(34, -27, 12, 9, "#8fb3d9", opacity=0.6) + rect(50, -27, 12, 9, "#8fb3d9", opacity=0.6) +
            circle(20, 0, 8, "#05070c") + circle(70, 0, 8, "#05070c") + rect(84, -12, 6, 4, LAMP) +
            rect(0, -12, 4, 4, "#e23b2e"))
    flip = f" scale({facing * s},{s})" if facing < 0 else f" scale({s})"
    return group(body, transform=f"translate({x},{y}){flip}")


# The places -------------------------------------------------------------------------------------

def scene_alley(r):
    out = moon(400, 60, 20) + skyline(r, 300, "#0b142a", lit=0.1, max_h=200)
    # the building that closes the alley, a door under a caged bulb
    out += rect(200, 210, 400, 230, "#1d1620")
    out += windows(r, 200, 210, 400, 120, step_x=40, step_y=34, lit=0.3, size=(16, 20))
    out += rect(370, 350, 60, 80, "#0d0a10") + circle(400, 338, 4, LAMP) + circle(400, 338, 30, LAMP, opacity=0.12)
    for side, x0 in ((1, 0), (-1, W)):
        wall = "#3a1f1a" if side > 0 else "#2e1a18"
        pts = [(x0, 0), (x0 + side * 230, 70), (x0 + side * 230, 430), (x0, H)]
        out += poly(pts, wall)
        for i in range(18):
            y = 80 + i * 20
            out += line(x0, y * 1.1 - 30, x0 + side * 230, y, "#1e0f0c", 1.2)
        # fire escape
        for k in range(3):
            fy = 110 + 100 * k
            out += line(x0 + side * 40, fy + 14, x0 + side * 190, fy, "#111", 4)
            for j in range(6):
                out += line(x0 + side * (50 + 25 * j), fy + 12 - 2 * j, x0 + side * (50 + 25 * j),
                            fy - 20 - 2 * j, "#111", 2)
    out += ground("#0c0d12", 430) + poly([(230, 430), (570, 430), (800, 512), (0, 512)], "#15161c")
    out += lamp(600, 430, 120)
    out += (rect(60, 440, 40, 50, "#2b3340") + rect(56, 436, 48, 8, "#3a4456") +
            rect(690, 446, 70, 44, "#1f4a3a") + rect(686, 440, 78, 8, "#2a5f4b"))
    out += circle(160, 470, 18, "#5a7aa6", opacity=0.18)
    return out


def scene_bank(r):
    out = moon(700, 70) + skyline(r, 330, "#0c1530", lit=0.15)
    # classical facade across the bottom
    out += rect(0, 300, W, 130, "#2a3348") + poly([(0, 300), (400, 220), (800, 300)], "#323d56")
    out += text(400, 285, "FIRST CITY BANK", 28, "#c8b98a", family=FONT_SERIF)
    for i in range(10):
        x = 30 + i * 80
        out += rect(x, 310, 24, 120, "#4a5570") + rect(x - 6, 304, 36, 8, "#56627f") + rect(x - 6, 426, 36, 6, "#56627f")
    out += rect(0, 430, W, 20, "#3a4560") + rect(0, 450, W, 62, "#0d1220")
    out += rect(360, 360, 80, 70, LAMP, opacity=0.25) + lamp(120, 470, 140) + lamp(660, 470, 140)
    return out


def scene_bar(r):
    out = moon(120, 60) + skyline(r, 280, "#0c1530", lit=0.15)
    out += rect(0, 250, W, 200, "#2a1712")
    for y in range(256, 450, 12):
        out += line(0, y, W, y, "#1c0f0b", 1.2)
    out += rect(30, 300, 220, 110, "#f2a93b", opacity=0.35) + rect(550, 300, 220, 110, "#f2a93b", opacity=0.35)
    for x in (30, 550):
        out += rect(x, 300, 220, 110, "none", stroke="#120906", stroke_width=6)
        out += line(x + 110, 300, x + 110, 410, "#120906", 4)
    out += neon(140, 285, "BAR", "#ff4b6e", 40) + neon(660, 285, "OPEN", "#4bd7ff", 30)
    out += rect(330, 320, 140, 130, "#120906") + rect(340, 330, 120, 120, "#f2a93b", opacity=0.2)
    out += ground("#0b0c12", 450) + lamp(300, 460, 110, glow=False)
    out += "".join(path(f"M{200 + 30 * i} 470 l8 -14 l8 14 z", "#2f3a52") for i in range(0))
    return out


def scene_bball(r):
    out = moon(620, 80) + skyline(r, 300, "#0c1530", lit=0.18)
    out += poly([(0, 360), (W, 360), (W, H), (0, H)], "#1f3a5a")
    out += poly([(60, 380), (740, 380), (800, 512), (0, 512)], "#b8652a", opacity=0.55)
    out += path("M120 512 Q400 380 680 512", "none", stroke="#f3ead2", stroke_width=3, opacity=0.8)
    out += line(400, 380, 400, 512, "#f3ead2", 3, opacity=0.7)
    # chain-link fence
    for x in range(0, W, 16):
        out += line(x, 250, x + 40, 360, "#8fa3c8", 1, opacity=0.25) + line(x + 40, 250, x, 360, "#8fa3c8", 1, opacity=0.25)
    out += line(0, 250, W, 250, "#8fa3c8", 2, opacity=0.5)
    for x, f in ((60, 1), (740, -1)):
        out += (rect(x - 4, 220, 8, 220, "#c9d3e6") + rect(x + f * 4 - (0 if f > 0 else 60), 200, 60, 44, "#f3ead2") +
                rect(x + f * 20 - (0 if f > 0 else 24), 222, 24, 16, "none", stroke="#d8283a", stroke_width=2) +
                ellipse(x + f * 60 + (0 if f > 0 else 0), 250, 16, 4, "none", stroke="#ef7d1a", stroke_width=3))
    out += circle(400, 460, 16, "#e8761c") + path("M384 460 H416 M400 444 V476", "none", stroke="#5a2a08", stroke_width=1.5)
    out += lamp(200, 380, 200) + lamp(560, 380, 200)
    return out


def scene_bridge(r):
    out = moon(640, 70, 30) + skyline(r, 300, "#0c1530", lit=0.25, max_h=160)
    out += rect(0, 300, W, 212, "#0e2038")
    for i in range(40):
        y = r.uniform(340, 500)
        x = r.uniform(0, W)
        out += line(x, y, x + r.uniform(20, 80), y, "#ffd98a", 1.5, opacity=f"{r.uniform(0.1, 0.35):.2f}")
    # towers, with their reflections
    for x in (150, 650):
        out += rect(x - 12, 80, 24, 260, "#1a2640") + rect(x - 18, 130, 36, 10, "#1a2640") + rect(x - 18, 220, 36, 10, "#1a2640")
        out += rect(x - 12, 340, 24, 120, "#1a2640", opacity=0.35)
        out += circle(x, 76, 5, "#e23b2e") + circle(x, 76, 12, "#e23b2e", opacity=0.2)
    # the main span hangs as a parabola from the tower tops, the side spans fall to the shore
    deck, top, sag = 330, 84, 480
    out += path(f"M150 {top} Q400 {sag} 650 {top}", "none", stroke="#4fc3c9", stroke_width=4)
    out += path(f"M150 {top} Q60 {top + 120} -20 {deck - 20}", "none", stroke="#4fc3c9", stroke_width=4)
    out += path(f"M650 {top} Q740 {top + 120} 820 {deck - 20}", "none", stroke="#4fc3c9", stroke_width=4)
    for i in range(1, 20):
        t = i / 20
        x = 150 + 500 * t
        y = (1 - t) ** 2 * top + 2 * t * (1 - t) * sag + t * t * top
        out += line(x, y, x, deck, "#4fc3c9", 1, opacity=0.6)
    out += rect(0, deck, W, 10, "#0a0f1c") + line(0, deck, W, deck, "#4fc3c9", 1.5, opacity=0.7)
    out += "".join(circle(x, deck - 4, 2.5, LAMP) for x in range(10, W, 40))
    out += "".join(line(x, deck + 14, x + 30, deck + 14, LAMP, 2, opacity=0.25) for x in range(10, W, 40))
    return out


def scene_casino(r):
    out = skyline(r, 260, "#0c1530", lit=0.2)
    out += rect(0, 200, W, 260, "#1a0d2a")
    for x in range(20, W, 28):
        out += circle(x, 212, 5, ["#ffd27a", "#ff4b6e", "#4bd7ff"][(x // 28) % 3])
        out += circle(x, 448, 5, ["#ffd27a", "#ff4b6e", "#4bd7ff"][(x // 28 + 1) % 3])
    out += neon(130, 290, "CASINO", "#ffd27a", 44) + neon(670, 290, "777", "#ff4b6e", 44)
    out += group(rect(-22, -22, 44, 44, "#f3ead2", rx=7) + circle(-10, -10, 4, INK) + circle(10, 10, 4, INK) +
                 circle(0, 0, 4, INK), transform="translate(90,370) rotate(-14)")
    out += group(rect(-22, -22, 44, 44, "#d8283a", rx=7) + circle(-10, -10, 4, "#fff") + circle(10, 10, 4, "#fff"),
                 transform="translate(150,384) rotate(18)")
    out += poly(star_points(700, 380, 40, 16), "#ffd27a", opacity=0.8)
    out += ground("#0a0714", 460)
    for x in range(0, W, 60):
        out += rect(x + 10, 466, 40, 4, "#ffd27a", opacity=0.3)
    return out


def scene_condo(r):
    out = moon(400, 70) + skyline(r, 330, "#0b1429", lit=0.12, max_h=140)
    for x0, bw, col in ((0, 230, "#1c2a48"), (570, 230, "#182540")):
        out += rect(x0, 40, bw, 420, col)
        for fy in range(60, 440, 40):
            out += rect(x0, fy + 26, bw, 6, shade(col, 1.3))
            for wx in range(x0 + 14, x0 + bw - 30, 44):
                lit = r.random() < 0.45
                out += rect(wx, fy, 30, 24, LAMP if lit else "#0c1426", opacity=0.8 if lit else 1)
    out += rect(0, 460, W, 52, "#0b1020") + rect(300, 440, 200, 30, "#2a3348") + text(400, 462, "THE ARLEN", 16, AMBER_LIGHT, family=FONT_SERIF)
    out += tree(270, 470, 0.8) + tree(530, 470, 0.8)
    return out


def scene_garage(r):
    out = rect(0, 0, W, H, "#121722")
    for i, y in enumerate((0, 150, 300)):
        out += rect(0, y + 120, W, 30, "#2a3040") + rect(0, y + 150, W, 4, "#3a4256")
        for x in range(40, W, 160):
            out += rect(x, y, 26, 150, "#232a38")
            out += rect(x + 60, y + 20, 60, 10, LAMP, opacity=0.85) + poly([(x + 60, y + 30), (x + 120, y + 30), (x + 150, y + 120), (x + 30, y + 120)], LAMP, opacity=0.05)
    out += text(80, 100, "P", 60, "#2f74e0") + rect(50, 46, 60, 64, "none", stroke="#2f74e0", stroke_width=4, rx=8)
    out += text(740, 250, "LEVEL 2", 16, "#e9c16a", family=FONT_MONO)
    out += rect(0, 440, W, 72, "#1a1f2b")
    for x in range(0, W, 110):
        out += line(x, 440, x + 30, 512, "#e9c16a", 3, opacity=0.6)
    out += car(40, 490, "#6b2d3a") + car(660, 490, "#2c4a86")
    return out


def scene_hotel(r):
    out = moon(130, 70) + skyline(r, 330, "#0c1530", lit=0.18)
    out += rect(560, 0, 240, 460, "#2a2f48") + rect(0, 0, 200, 460, "#252a42")
    for x0, bw in ((560, 240), (0, 200)):
        out += windows(r, x0, 0, bw, 440, step_x=24, step_y=30, lit=0.5, size=(12, 16))
    out += rect(640, 60, 50, 260, "#120d1c", stroke="#ff4b6e", stroke_width=3)
    for i, ch in enumerate("HOTEL"):
        out += neon(665, 108 + 48 * i, ch, "#ff4b6e", 36)
    out += rect(0, 440, W, 72, "#0b1020") + rect(260, 430, 280, 14, "#8a1f2a") + poly([(250, 430), (550, 430), (530, 410), (270, 410)], "#a8262f")
    out += rect(360, 444, 80, 60, LAMP, opacity=0.3)
    return out


def scene_lab(r):
    out = rect(0, 0, W, H, "#0b1a24") + rect(0, 0, W, 70, "#0f2230")
    for x in range(0, W, 100):
        out += rect(x + 20, 20, 60, 10, "#cdeff2", opacity=0.8) + poly([(x + 20, 30), (x + 80, 30), (x + 100, 120), (x, 120)], "#cdeff2", opacity=0.04)
    out += rect(0, 380, W, 24, "#2a3a48") + rect(0, 404, W, 108, "#132330")
    for x, c in ((40, "#35c2b0"), (90, "#a24ad8"), (700, "#f5c518"), (750, "#e23b2e")):
        out += (path(f"M{x - 6} 300 h12 v30 l18 44 c2 6 -2 8 -6 8 h-36 c-4 0 -8 -2 -6 -8 l18 -44 z", "#cdeff2", opacity=0.5) +
                path(f"M{x - 16} 356 h32 l7 17 c2 6 -2 8 -6 8 h-34 c-4 0 -8 -2 -6 -8 z", c, opacity=0.8))
    out += rect(150, 300, 40, 80, "#2a3a48") + circle(170, 320, 12, "#35c2b0", opacity=0.5)  # microscope-ish
    for x in range(610, 690, 14):
        out += rect(x, 330, 8, 50, "#cdeff2", opacity=0.5, rx=4)
    # a DNA strand on a monitor
    out += rect(20, 120, 140, 100, "#05111a", stroke="#35c2b0", stroke_width=2)
    out += polyline([(30 + t * 4, 170 + 30 * math.sin(t / 4)) for t in range(31)], "#35c2b0", 2)
    out += polyline([(30 + t * 4, 170 - 30 * math.sin(t / 4)) for t in range(31)], "#a24ad8", 2)
    out += rect(640, 120, 140, 100, "#05111a", stroke="#35c2b0", stroke_width=2)
    out += "".join(rect(652 + 20 * i, 200 - (i * 37 % 60), 12, 10 + (i * 37 % 60), "#35c2b0", opacity=0.7) for i in range(6))
    return out


def scene_mall(r):
    out = rect(0, 0, W, H, "#161a2c")
    out += poly([(0, 0), (W, 0), (W, 60), (0, 60)], "#1f2540")
    for x in range(0, W, 80):
        out += line(x, 0, x + 40, 60, "#2a3356", 2)
    for i, (x, label, c) in enumerate(((0, "SHOES", "#ff4b6e"), (200, "BOOKS", "#4bd7ff"), (400, "CAFE", "#ffd27a"), (600, "FASHION", "#a24ad8"))):
        out += rect(x + 10, 120, 180, 250, "#0e1222", stroke="#2f3a5a", stroke_width=3)
        out += rect(x + 20, 180, 160, 180, c, opacity=0.12)
        out += neon(x + 100, 160, label, c, 24)
    out += rect(0, 370, W, 16, "#2f3a5a") + rect(0, 386, W, 126, "#20263d")
    for x in range(0, W, 50):
        out += line(x, 386, x - 60, 512, "#2a3356", 1.5)
    out += tree(60, 470, 0.7, "#1b4a32") + tree(740, 470, 0.7, "#1b4a32")
    return out


def scene_office(r):
    out = rect(0, 0, W, H, "#0d1426")
    # a wall of windows onto the skyline
    out += group(rect(0, 0, W, 330, NIGHT_1) + skyline(r, 330, "#16254a", lit=0.3), opacity=0.9)
    for x in range(0, W + 1, 100):
        out += rect(x - 4, 0, 8, 330, "#1c2438")
    out += rect(0, 150, W, 6, "#1c2438") + rect(0, 330, W, 182, "#1a2133")
    for x0 in (20, 600):
        out += (rect(x0, 380, 180, 14, "#5a3b22") + rect(x0 + 10, 394, 10, 80, "#3a2616") + rect(x0 + 160, 394, 10, 80, "#3a2616") +
                rect(x0 + 50, 340, 60, 40, "#0a0f1c", stroke="#4b6b57") + rect(x0 + 54, 344, 52, 30, "#35c2b0", opacity=0.35) +
                rect(x0 + 130, 366, 30, 14, LAMP, opacity=0.7))
    out += rect(0, 470, W, 42, "#111726")
    return out


def scene_park(r):
    out = moon(400, 70, 28) + skyline(r, 300, "#0c1530", lit=0.15, max_h=140)
    out += rect(0, 300, W, 212, "#0f2a22")
    out += ellipse(400, 460, 260, 40, "#123a4a", opacity=0.9) + ellipse(400, 456, 60, 6, "#f6ecd0", opacity=0.25)
    for x, s in ((40, 1.4), (140, 1.0), (680, 1.5), (770, 1.1), (300, 0.7), (520, 0.7)):
        out += tree(x, 380, s, "#0f3a2c")
    out += lamp(230, 430, 150) + lamp(580, 430, 150)
    out += rect(80, 420, 100, 8, "#5a3b22") + rect(80, 404, 100, 6, "#5a3b22") + rect(86, 428, 6, 20, "#2a1a10") + rect(168, 428, 6, 20, "#2a1a10")
    out += path("M0 500 Q400 440 800 500", "none", stroke="#c9b98a", stroke_width=20, opacity=0.25)
    return out


def scene_playground(r):
    out = moon(660, 70) + skyline(r, 310, "#0c1530", lit=0.15, max_h=150)
    out += rect(0, 310, W, 202, "#1a2a22") + rect(0, 430, W, 82, "#3a2e22")
    # swings at the left
    out += path("M20 440 L60 250 H200 L240 440", "none", stroke="#c9d3e6", stroke_width=6)
    for x in (95, 165):
        out += line(x, 250, x, 380, "#8fa3c8", 2) + line(x + 20, 250, x + 20, 380, "#8fa3c8", 2) + rect(x - 4, 378, 28, 6, "#d8283a")
    # slide at the right
    out += (rect(600, 280, 10, 160, "#c9d3e6") + rect(660, 280, 10, 160, "#c9d3e6") + rect(596, 276, 78, 10, "#2f74e0") +
            path("M670 286 Q720 300 740 440 H770 Q750 290 680 276 Z", "#f5c518"))
    for y in range(300, 440, 24):
        out += line(600, y, 670, y, "#c9d3e6", 3)
    out += lamp(420, 440, 160)
    return out


def scene_restaurant(r):
    out = moon(120, 60) + skyline(r, 260, "#0c1530", lit=0.2)
    out += rect(0, 220, W, 240, "#2c1e16")
    for i in range(20):
        out += poly([(i * 40, 220), (i * 40 + 40, 220), (i * 40 + 40, 262), (i * 40, 262)], "#b3261e" if i % 2 else "#f3ead2")
        out += path(f"M{i * 40} 262 q20 14 40 0", "#b3261e" if i % 2 else "#f3ead2")
    out += neon(400, 212, "LUIGI'S", "#ffd27a", 34)
    out += rect(20, 290, 240, 140, LAMP, opacity=0.3) + rect(540, 290, 240, 140, LAMP, opacity=0.3)
    for x0 in (20, 540):
        out += rect(x0, 290, 240, 140, "none", stroke="#1a100a", stroke_width=6)
    out += ground("#0d0f16", 460)
    for x in (80, 700):
        out += (ellipse(x, 470, 44, 8, "#f3ead2") + rect(x - 3, 470, 6, 36, "#2a2a2a") +
                circle(x, 462, 5, LAMP) + circle(x, 462, 20, LAMP, opacity=0.15))
    return out


def scene_rooftop(r):
    out = moon(560, 90, 34) + skyline(r, 400, "#101c3a", lit=0.35, max_h=320, min_h=120)
    out += rect(0, 400, W, 112, "#1a1f2b") + rect(0, 396, W, 8, "#2a3040")
    # water tower and vents
    out += (rect(60, 240, 120, 110, "#5a3b22") + poly([(50, 240), (120, 190), (190, 240)], "#3a2616") +
            line(70, 350, 60, 400, "#2a1a10", 5) + line(170, 350, 180, 400, "#2a1a10", 5) + line(120, 350, 120, 400, "#2a1a10", 5))
    for y in range(260, 350, 20):
        out += line(60, y, 180, y, "#3a2616", 2)
    out += rect(620, 340, 70, 60, "#3a4256") + circle(655, 340, 35, "#2a3040") + rect(720, 360, 40, 40, "#3a4256")
    out += circle(700, 200, 3, "#e23b2e") + line(700, 200, 700, 400, "#2a3040", 2)
    return out


def scene_stadium(r):
    out = rect(0, 0, W, H, NIGHT_1)
    for x in (60, 740):
        out += (rect(x - 4, 40, 8, 300, "#2a3040") + rect(x - 40, 20, 80, 40, "#3a4256") +
                "".join(circle(x - 30 + 15 * i, 32 + 14 * j, 5, "#ffffff") for i in range(5) for j in range(2)) +
                poly([(x - 40, 60), (x + 40, 60), (400 + (x - 400) * 0.2, 512), (400 + (x - 400) * 0.6, 512)], "#ffffff", opacity=0.05))
    out += path("M0 240 Q400 140 800 240 V360 H0 Z", "#1f2a46")
    for row in range(6):
        y = 250 + row * 18
        out += path(f"M0 {y} Q400 {y - 100 + row * 4} 800 {y}", "none", stroke="#2c3a60", stroke_width=2)
    for i in range(200):
        x = r.uniform(0, W)
        out += circle(x, r.uniform(240, 350) - 90 * math.sin(math.pi * x / W), 1.4,
                      r.choice(["#f3ead2", "#e23b2e", "#2f74e0", "#f5c518"]), opacity=0.6)
    out += rect(0, 360, W, 152, "#1f6b2a") + rect(0, 360, W, 6, "#f3ead2")
    for x in range(0, W, 80):
        out += rect(x, 366, 40, 146, "#237a30")
    out += path("M300 512 Q400 440 500 512", "none", stroke="#f3ead2", stroke_width=3)
    return out


def scene_strip(r):
    out = rect(0, 0, W, H, "#0c0a1e") + skyline(r, 220, "#16123a", lit=0.1, max_h=160)
    signs = [("MOTEL", "#4bd7ff"), ("PAWN", "#ffd27a"), ("LIQUOR", "#ff4b6e"), ("DINER", "#35c24a"), ("24H", "#a24ad8")]
    for i, (label, c) in enumerate(signs):
        x = 10 + i * 160
        out += rect(x, 230, 150, 220, "#1a1530", stroke="#2a2450", stroke_width=3)
        out += rect(x + 15, 320, 120, 120, c, opacity=0.1)
        out += neon(x + 75, 290, label, c, 28)
    out += ground("#08070f", 450)
    for x in range(0, W, 100):
        out += rect(x + 20, 478, 50, 5, "#f5c518", opacity=0.6)
    out += car(80, 505, "#3d2f5c") + car(600, 505, "#8e1f2a", facing=1)
    return out


def scene_trainstation(r):
    out = rect(0, 0, W, H, "#0f1426")
    # arched iron roof
    for x in range(0, W + 1, 200):
        out += path(f"M{x - 100} 200 Q{x} 0 {x + 100} 200", "none", stroke="#2a3350", stroke_width=6)
    out += rect(0, 200, W, 10, "#2a3350")
    for x in range(0, W, 200):
        out += rect(x + 96, 200, 8, 240, "#2a3350")
    # clock
    out += circle(400, 120, 34, "#f3ead2", stroke="#2a3350", stroke_width=6) + line(400, 120, 400, 96, INK, 3) + line(400, 120, 418, 128, INK, 3)
    # train at the platform
    out += rect(0, 300, W, 100, "#6b1f2a") + rect(0, 300, W, 12, "#8e2a36")
    for x in range(20, W, 90):
        out += rect(x, 322, 60, 36, LAMP, opacity=0.75)
    out += rect(0, 400, W, 14, "#1a1f2b") + rect(0, 414, W, 98, "#2a3040") + rect(0, 414, W, 8, "#e9c16a", opacity=0.7)
    out += lamp(150, 500, 120, glow=False) + lamp(640, 500, 120, glow=False)
    out += rect(560, 230, 140, 40, "#05111a", stroke="#e9c16a", stroke_width=2) + text(630, 257, "TRACK 4", 16, "#e9c16a", family=FONT_MONO)
    return out


def scene_truckstop(r):
    out = moon(680, 70) + stars_field(r, W, H, 60, 220)
    out += rect(0, 330, W, 182, "#141820")
    # diner with its sign
    out += rect(0, 260, 260, 140, "#2a3040") + rect(10, 290, 240, 60, LAMP, opacity=0.4)
    out += rect(40, 170, 12, 90, "#2a3040") + rect(0, 130, 140, 50, "#120d1c", stroke="#ff4b6e", stroke_width=3)
    out += neon(70, 166, "EATS", "#ff4b6e", 30)
    # canopy and pumps
    out += rect(520, 240, 280, 18, "#c9d3e6") + rect(540, 258, 12, 150, "#8fa3c8") + rect(760, 258, 12, 150, "#8fa3c8")
    out += poly([(520, 258), (800, 258), (820, 420), (500, 420)], LAMP, opacity=0.08)
    out += rect(600, 340, 24, 50, "#d8283a") + rect(690, 340, 24, 50, "#d8283a")
    # a truck along the bottom
    out += (rect(200, 400, 300, 80, "#c9d3e6") + rect(500, 420, 80, 60, "#2f74e0") + rect(520, 428, 40, 24, "#8fb3d9") +
            "".join(circle(x, 484, 14, "#05070c") for x in (240, 300, 440, 540)))
    return out


def draw_scene(name, w, h):
    r = rng(sum(map(ord, name)) * 7)
    defs, back = sky()
    defs += blur("nf", 3)
    body = back + stars_field(r, w, h, 70, 200) + globals()["scene_" + name](r)
    # a soft vignette keeps the busy edges quiet behind the tiles
    defs += radial("vg", [(0.55, "#000000", 0), (1, "#000000", 0.45)], 0.5, 0.45, 0.75)
    body += rect(0, 0, w, h, "url(#vg)")
    return svg(w, h, body, defs)
