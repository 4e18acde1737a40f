"""Shared palette and SVG helpers for every generated picture.

One night-time palette for the whole game: deep blues for the city and the interface, warm amber
for lamp light and highlights, paper and manila for the case file, terminal green for labels.
"""
import math
import random

# Palette -------------------------------------------------------------------------------------
NIGHT_0 = "#060b1a"      # deepest sky
NIGHT_1 = "#0d1834"
NIGHT_2 = "#16264d"
NIGHT_3 = "#22396b"
STEEL_0 = "#10151f"
STEEL_1 = "#1c2433"
STEEL_2 = "#2b3547"
STEEL_3 = "#46536b"
STEEL_4 = "#7d8aa3"
AMBER = "#f2a93b"
AMBER_LIGHT = "#ffd27a"
AMBER_DARK = "#a8621a"
LAMP = "#ffe3a3"
PAPER = "#efe6d0"
PAPER_DARK = "#d8cba8"
MANILA = "#d9b877"
MANILA_DARK = "#b38e4c"
INK = "#1d1a16"
TERMINAL = "#54f73e"
TERMINAL_DARK = "#1f6b2a"
RED = "#c8352b"
RED_DARK = "#7e1d17"
IVORY = "#f6f0dc"
IVORY_SHADE = "#d9cfae"
IVORY_EDGE = "#a89a73"

FONT_SANS = "DejaVu Sans"
FONT_SERIF = "DejaVu Serif"
FONT_MONO = "DejaVu Sans Mono"


def svg(width, height, body, defs=""):
    """A whole SVG document of the given pixel size."""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n'
    )


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        out.append(f'{key.rstrip("_").replace("_", "-")}="{value}"')
    return " ".join(out)


def rect(x, y, w, h, fill="none", rx=0, **kw):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" {attrs(fill=fill, **kw)}/>'


def circle(cx, cy, r, fill="none", **kw):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {attrs(fill=fill, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill="none", **kw):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {attrs(fill=fill, **kw)}/>'


def line(x1, y1, x2, y2, stroke, width=1, **kw):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" '
            f'{attrs(stroke=stroke, stroke_width=width, **kw)}/>')


def path(d, fill="none", **kw):
    return f'<path d="{d}" {attrs(fill=fill, **kw)}/>'


def poly(points, fill="none", **kw):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(fill=fill, **kw)}/>'


def polyline(points, stroke, width=1, **kw):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polyline points="{pts}" {attrs(fill="none", stroke=stroke, stroke_width=width, **kw)}/>'


def text(x, y, content, size, fill, family=FONT_SANS, weight="bold", anchor="middle", **kw):
    content = (content.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;"))
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" '
            f'font-weight="{weight}" text-anchor="{anchor}" {attrs(fill=fill, **kw)}>'
            f'{content}</text>')


def group(body, transform=None, **kw):
    return f'<g {attrs(transform=transform, **kw)}>{body}</g>'


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'
        for o, c, a in [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}'
            f'</linearGradient>')


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'
        for o, c, a in [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def blur(fid, amount):
    return (f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{amount}"/></filter>')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shade(hex_colour, factor):
    """Darkens (factor < 1) or lightens (factor > 1) a #rrggbb colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        t = factor - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{max(0, min(255, r)):02x}{max(0, min(255, g)):02x}{max(0, min(255, b)):02x}"


def rng(seed):
    """A deterministic generator so that every build draws the same pictures."""
    return random.Random(seed)


def cells_sheet(cell_w, cell_h, cols, drawings):
    """Lays drawings (SVG fragments drawn at the origin of a cell) on a grid of cells."""
    body = []
    for i, d in enumerate(drawings):
        x, y = (i % cols) * cell_w, (i // cols) * cell_h
        body.append(f'<g transform="translate({x},{y})">{d}</g>')
    return "".join(body)


def stars_field(r, w, h, count, max_y=None, colour="#dfe8ff"):
    out = []
    max_y = h if max_y is None else max_y
    for _ in range(count):
        x, y = r.uniform(0, w), r.uniform(0, max_y)
        size = r.choice([0.6, 0.8, 1.0, 1.3])
        op = r.uniform(0.35, 0.95)
        out.append(circle(f"{x:.1f}", f"{y:.1f}", size, colour, opacity=f"{op:.2f}"))
    return "".join(out)
