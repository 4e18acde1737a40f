"""The city map: the paper map, the twenty location markers and the marker's popup.

A marker cell is 216 x 135; the game anchors each icon type at its own point of the cell, so each
pin's tip is drawn exactly on that point, with its badge above it."""
from artlib import *  # noqa: F401,F403
from catalog import SCENE_NAMES

ANCHORS = [(126, 86), (142, 92), (146, 86), (130, 78), (161, 89), (133, 91), (145, 112), (115, 75),
           (137, 97), (115, 82), (135, 82), (142, 116), (120, 70), (118, 66), (137, 89), (132, 80),
           (133, 83), (132, 81), (122, 74), (130, 72)]

LIGHT = "#f3ead2"


def pictogram(name):
    """A 40 x 40 symbol centred on the origin."""
    L, A = LIGHT, AMBER_LIGHT
    p = {
        "alley": rect(-16, -14, 32, 26, "#8a3b2a") +
        "".join(line(-16, -14 + 6.5 * i, 16, -14 + 6.5 * i, "#5a2218", 1) for i in range(5)) +
        rect(2, -2, 10, 14, "#5b6475") + rect(1, -4, 12, 3, "#7d8aa3"),
        "bank": poly([(-18, -8), (0, -18), (18, -8)], L) +
        "".join(rect(-14 + 8 * i, -6, 4, 16, L) for i in range(4)) + rect(-18, 11, 36, 4, L),
        "bar": path("M-14 -14 H14 L1 2 V12 H8 V15 H-8 V12 H-1 V2 Z", L) + circle(8, -10, 3, "#d8283a"),
        "bball": circle(0, 0, 15, "#e8761c") + path("M-15 0 H15 M0 -15 V15", "none", stroke="#5a2a08",
                                                    stroke_width=1.6) +
        path("M-10 -11 Q-4 0 -10 11 M10 -11 Q4 0 10 11", "none", stroke="#5a2a08", stroke_width=1.6),
        "bridge": line(-18, 8, 18, 8, L, 3) + rect(-10, -14, 3, 26, L) + rect(7, -14, 3, 26, L) +
        path("M-18 6 Q-8 -16 -8 -14 Q0 4 8 -14 Q8 -16 18 6", "none", stroke=A, stroke_width=1.6),
        "casino": rect(-16, -8, 16, 16, L, rx=3) + circle(-12, -4, 1.8, INK) + circle(-4, 4, 1.8, INK) +
        group(rect(-8, -8, 16, 16, "#d8283a", rx=3) + circle(-3, -3, 1.8, L) + circle(3, 3, 1.8, L) +
              circle(0, 0, 1.8, L), transform="translate(8,-4) rotate(15)"),
        "condo": rect(-12, -17, 24, 34, L) +
        "".join(rect(-9 + 7 * (i % 3), -14 + 7 * (i // 3), 4, 4, A) for i in range(12)),
        "garage": poly([(-18, -4), (0, -16), (18, -4)], L) + rect(-14, -4, 28, 18, "none", stroke=L,
                                                                 stroke_width=2) +
        text(0, 11, "P", 15, A),
        "hotel": rect(-17, 0, 34, 8, L) + rect(-17, -10, 4, 22, L) + rect(-12, -6, 10, 6, A, rx=2) +
        rect(-1, -4, 18, 4, L, rx=1) + rect(13, 8, 4, 4, L),
        "lab": path("M-5 -16 H5 V-4 L14 12 C15 15 13 16 11 16 H-11 C-13 16 -15 15 -14 12 L-5 -4 Z", L) +
        path("M-10 6 H10 L13 12 C14 14 12 15 11 15 H-11 C-12 15 -14 14 -13 12 Z", "#35c2b0"),
        "mall": path("M-12 -6 H12 L14 16 H-14 Z", L) + path("M-6 -6 V-10 Q0 -18 6 -10 V-6", "none",
                                                            stroke=L, stroke_width=2.2) +
        rect(-12, 2, 26, 3, "#d8283a"),
        "office": rect(-10, -18, 20, 36, L) + rect(-16, -4, 6, 22, L) +
        "".join(rect(-7 + 5 * (i % 3), -15 + 5 * (i // 3), 3, 3, "#2c4a86") for i in range(18)),
        "park": circle(0, -5, 12, "#4fbf5a") + rect(-2, 4, 4, 13, "#8a5a30") + rect(-16, 14, 32, 3, L),
        "playground": path("M-16 16 L-10 -14 H10 L16 16", "none", stroke=L, stroke_width=2.5) +
        line(-3, -14, -3, 6, L, 1.4) + line(5, -14, 5, 6, L, 1.4) + rect(-6, 6, 14, 3, A),
        "restaurant": path("M-8 -16 V-4 M-12 -16 V-6 Q-12 0 -8 0 Q-4 0 -4 -6 V-16 M-8 0 V16", "none",
                           stroke=L, stroke_width=2.2) +
        path("M8 16 V-16 Q15 -10 14 2 H8", L),
        "rooftop": rect(-16, 8, 32, 8, L) + rect(-6, -14, 14, 14, "#b38e4c", rx=2) +
        poly([(-8, -14), (1, -20), (10, -14)], "#b38e4c") + line(-4, 0, -6, 8, L, 1.5) +
        line(6, 0, 8, 8, L, 1.5),
        "stadium": ellipse(0, 4, 18, 10, L) + ellipse(0, 4, 11, 5, "#4fbf5a") +
        line(-14, -2, -14, -14, L, 1.6) + line(14, -2, 14, -14, L, 1.6) +
        rect(-17, -17, 6, 4, A) + rect(11, -17, 6, 4, A),
        "strip": rect(-18, -4, 36, 18, L) + rect(-18, -10, 36, 6, "#d8283a") +
        poly(star_points(0, -15, 6, 2.6), A) + rect(-14, 2, 8, 12, "#2c4a86") + rect(6, 2, 8, 12,
                                                                                   "#2c4a86"),
        "trainstation": rect(-13, -16, 26, 26, L, rx=5) + rect(-9, -12, 18, 10, "#2c4a86") +
        circle(-6, 4, 2.5, A) + circle(6, 4, 2.5, A) + line(-12, 16, -6, 10, L, 2) +
        line(12, 16, 6, 10, L, 2),
        "truckstop": rect(-18, -10, 22, 18, L) + path("M4 -4 H12 L17 2 V8 H4 Z", A) +
        circle(-12, 10, 4, INK, stroke=L, stroke_width=1.5) + circle(10, 10, 4, INK, stroke=L,
                                                                    stroke_width=1.5),
    }
    return p[name]


def marker(name, ax, ay):
    by = ay - 38
    return (ellipse(ax, ay, 12, 4, "#000000", opacity=0.45) +
            poly([(ax - 9, by + 18), (ax + 9, by + 18), (ax, ay)], AMBER_DARK) +
            circle(ax, by, 24, "#5b7397", stroke=AMBER, stroke_width=3) +
            circle(ax, by, 20, "none", stroke="#9fb3cf", stroke_width=1) +
            group(pictogram(name), transform=f"translate({ax},{by})"))


def draw_map_markers(w, h, rows, cols):
    cw, ch = w // cols, h // rows
    cells = [marker(name, *ANCHORS[i]) for i, name in enumerate(SCENE_NAMES)]
    return svg(w, h, cells_sheet(cw, ch, cols, cells))


# The paper is drawn at (10, 50) of the screen; the case data's map points are screen points.
PAPER_X, PAPER_Y = 10, 50
# The map points of the shipped case data (properties/Quellory.xml) on the paper. The river runs
# under the two bridges of the data and past every other point, so no place stands in the water.
BRIDGE_POINTS = [(110, 150), (60, 470)]   # "Tollgate Bridge", "Old Canal Overpass"
RIVER_WIDTH = 34


def river_path():
    """The river's middle line on the paper, through both bridges, in from the top edge and out
    at the bottom edge along the west side of the city."""
    (ax, ay), (bx, by) = [(x - PAPER_X, y - PAPER_Y) for x, y in BRIDGE_POINTS]
    return (f"M150 -20 C130 30 {ax + 20} {ay - 40} {ax} {ay} "
            f"C{ax - 25} {ay + 50} 30 200 35 260 C40 320 {bx + 10} {by - 60} {bx} {by} "
            f"C{bx - 8} {by + 40} 30 490 25 520")


def bridge(cx, cy):
    """A deck across the river, east to west like the streets, with its railings."""
    half = RIVER_WIDTH // 2 + 12
    return (rect(cx - half, cy - 6, 2 * half, 12, "#d9c9a3", stroke="#6b5a3a", stroke_width=1) +
            line(cx - half, cy - 3, cx + half, cy - 3, "#8a7a5a", 1) +
            line(cx - half, cy + 3, cx + half, cy + 3, "#8a7a5a", 1))


def draw_map_paper(w, h, rows, cols):
    # An old street map: blocks, avenues, a river with its bridges, parks.
    r = rng(21)
    defs = (linear("mp", [(0, "#efe3c2"), (1, "#d9c596")], 0, 0, 1, 1) +
            radial("vig", [(0.6, "#000000", 0), (1, "#5a3d14", 0.35)]))
    body = rect(0, 0, w, h, "url(#mp)", rx=6)
    for x in range(30, w, 62):
        body += line(x + r.uniform(-4, 4), 0, x + r.uniform(-4, 4), h, "#fbf6e6", 5)
    for y in range(24, h, 54):
        body += line(0, y, w, y + r.uniform(-6, 6), "#fbf6e6", 5)
    body += path("M0 470 L780 40", "none", stroke="#f5e7b8", stroke_width=9)
    body += path("M0 470 L780 40", "none", stroke="#c9ac6a", stroke_width=1)
    for _ in range(6):
        x, y = r.uniform(40, w - 120), r.uniform(40, h - 100)
        if x < 160:  # the river's side of town
            continue
        body += rect(f"{x:.0f}", f"{y:.0f}", f"{r.uniform(50, 110):.0f}", f"{r.uniform(40, 70):.0f}",
                     "#a9c48a", rx=6, opacity=0.8)
    river = river_path()
    body += path(river, "none", stroke="#6f93a8", stroke_width=RIVER_WIDTH + 3, stroke_linecap="round")
    body += path(river, "none", stroke="#8fb3c7", stroke_width=RIVER_WIDTH, stroke_linecap="round")
    for x, y in BRIDGE_POINTS:
        body += bridge(x - PAPER_X, y - PAPER_Y)
    # compass rose, in the one corner of the city without a map point
    body += group(circle(0, 0, 26, "none", stroke="#6b5a3a", stroke_width=1.5) +
                  poly([(0, -32), (6, 0), (0, 32), (-6, 0)], "#6b5a3a") +
                  poly([(-32, 0), (0, 6), (32, 0), (0, -6)], "#8a7a5a") +
                  text(0, -36, "N", 12, "#6b5a3a", family=FONT_SERIF), transform="translate(742,205)")
    for x in range(w // 100 + 1):
        body += line(x * 100, 0, x * 100, h, "#8a7a5a", 0.5, opacity=0.3)
    body += rect(0, 0, w, h, "url(#vig)", rx=6)
    body += rect(1, 1, w - 2, h - 2, "none", rx=6, stroke="#8a6a30", stroke_width=2)
    return svg(w, h, body, defs)


def draw_map_popup(w, h, rows, cols):
    body = (rect(1, 1, w - 2, h - 2, "#0b1430", rx=8, opacity=0.92, stroke=AMBER, stroke_width=1.5) +
            line(10, 22, w - 10, 22, "#34507f", 1))
    return svg(w, h, body)
