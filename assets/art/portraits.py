"""Suspect portraits, the unknown portrait and the case stamps.

Portrait n follows the suspect rules of the game: numbers 0-19 and 40-44 are women, 20-39 and
45-49 men; for n < 40 the complexion is (n mod 20) / 5 (0 African American, 1 Caucasian,
2 Asian American, 3 Hispanic American), above that Caucasian; the hair is n mod 5 (0 brown,
1 blond, 2 black, 3 red, 4 bald). Everything else (clothes, features) varies by a seeded draw."""
from artlib import *  # noqa: F401,F403

SKIN = [("#7a4a2a", "#5e3820"), ("#f0c7a4", "#d9a882"), ("#e3b98a", "#c2935f"),
        ("#c48a5c", "#a4703f")]
HAIR = [["#6b4423", "#4a2e17", "#8a5a30"], ["#e8c45f", "#d9b048", "#f2d880"],
        ["#1c1a1a", "#2a2522", "#121010"], ["#b5482a", "#9c3a20", "#cf6238"], [None]]
CLOTHES = ["#2c4a86", "#6b2d3a", "#2f5f45", "#4a4a55", "#7a5a2a", "#3d2f5c", "#1f2a36", "#8a3b2a"]


def complexion(n):
    return (n % 20) // 5 if n < 40 else 1


def is_female(n):
    return (n // 20 if n < 40 else (n - 40) // 5) == 0


def portrait(n, w=80, h=100):
    r = rng(1000 + n)
    female = is_female(n)
    skin, skin_dark = SKIN[complexion(n)]
    hair_kind = n % 5
    hair = r.choice(HAIR[hair_kind]) if hair_kind != 4 else None
    cloth = r.choice(CLOTHES)
    bg = r.choice(["#3b4a66", "#46506a", "#34445e", "#4d5568"])
    cx = w / 2
    head_w = r.uniform(15, 18) if female else r.uniform(17, 20)
    head_h = head_w * r.uniform(1.22, 1.35)
    cy = 44
    body = rect(0, 0, w, h, bg)
    # lineup height marks on the wall behind
    for y in range(8, h, 12):
        body += line(0, y, 8, y, "#c9d3e6", 1, opacity=0.35) + line(w - 8, y, w, y, "#c9d3e6", 1,
                                                                   opacity=0.35)
    # long hair falls behind the shoulders
    if hair and female and r.random() < 0.75:
        body += path(f"M{cx - head_w - 3} {cy - 6} Q{cx - head_w - 6} {cy + 34} {cx - head_w + 2} "
                     f"{cy + 40} H{cx + head_w - 2} Q{cx + head_w + 6} {cy + 34} {cx + head_w + 3} "
                     f"{cy - 6} Z", hair)
    # shoulders and clothes
    sh = r.uniform(30, 36) if not female else r.uniform(26, 31)
    body += path(f"M{cx - sh} {h} Q{cx - sh} {cy + 34} {cx - 9} {cy + 30} H{cx + 9} "
                 f"Q{cx + sh} {cy + 34} {cx + sh} {h} Z", cloth)
    collar = r.random()
    if collar < 0.4:
        body += poly([(cx - 9, cy + 30), (cx, cy + 46), (cx + 9, cy + 30)], "#ece6d8")
        if not female and r.random() < 0.6:
            body += poly([(cx - 2.5, cy + 34), (cx + 2.5, cy + 34), (cx + 4, cy + 56), (cx, cy + 60),
                          (cx - 4, cy + 56)], r.choice(["#b3261e", "#1f3f7a", "#2a2a2a"]))
    elif collar < 0.7:
        body += path(f"M{cx - 10} {cy + 30} Q{cx} {cy + 40} {cx + 10} {cy + 30}", "none",
                     stroke=shade(cloth, 0.6), stroke_width=3)
    else:
        body += poly([(cx - 10, cy + 30), (cx - 2, cy + 54), (cx - 16, cy + 38)], shade(cloth, 1.3))
        body += poly([(cx + 10, cy + 30), (cx + 2, cy + 54), (cx + 16, cy + 38)], shade(cloth, 1.3))
    # neck, ears, head
    body += rect(cx - 6, cy + 14, 12, 18, skin_dark)
    body += ellipse(cx - head_w, cy + 2, 3.5, 5.5, skin_dark) + ellipse(cx + head_w, cy + 2, 3.5, 5.5,
                                                                        skin_dark)
    body += ellipse(cx, cy, head_w, head_h, skin)
    # hair on top
    if hair:
        style = r.randrange(3)
        top = cy - head_h
        if female:
            body += path(f"M{cx - head_w - 2} {cy + 4} Q{cx - head_w - 3} {top - 4} {cx} {top - 3} "
                         f"Q{cx + head_w + 3} {top - 4} {cx + head_w + 2} {cy + 4} "
                         f"Q{cx + head_w - 4} {cy - 14} {cx + 2} {top + 8} "
                         f"Q{cx - head_w + 2} {cy - 12} {cx - head_w - 2} {cy + 4} Z", hair)
            if style == 1:
                body += circle(cx, top - 2, 7, hair)
        else:
            depth = [10, 7, 13][style]
            body += path(f"M{cx - head_w - 1} {cy - 2} Q{cx - head_w} {top - 3} {cx} {top - 2} "
                         f"Q{cx + head_w} {top - 3} {cx + head_w + 1} {cy - 2} "
                         f"Q{cx + head_w - 2} {top + depth} {cx} {top + depth - 2} "
                         f"Q{cx - head_w + 2} {top + depth} {cx - head_w - 1} {cy - 2} Z", hair)
    else:
        body += ellipse(cx - 5, cy - head_h + 7, 6, 3, "#ffffff", opacity=0.18)
    # face
    eye_y = cy - r.uniform(1, 4)
    gap = r.uniform(6.5, 8)
    brow = shade(hair, 0.7) if hair else shade(skin_dark, 0.6)
    for side in (-1, 1):
        ex = cx + side * gap
        body += ellipse(ex, eye_y, 2.8, 1.8, "#f7f3ea") + circle(ex, eye_y, 1.3, "#2a2018")
        body += line(ex - 3.5, eye_y - 4.5 + r.uniform(-0.8, 0.8), ex + 3.5, eye_y - 4.5, brow, 1.6,
                     stroke_linecap="round")
    body += path(f"M{cx} {eye_y + 2} L{cx - 2.5} {eye_y + 11} H{cx + 1.5}", "none",
                 stroke=skin_dark, stroke_width=1.4)
    mouth_y = eye_y + r.uniform(16, 18)
    mw = r.uniform(4.5, 6.5)
    lip = "#a8404a" if female else shade(skin_dark, 0.75)
    body += path(f"M{cx - mw} {mouth_y} Q{cx} {mouth_y + r.uniform(-1.5, 2.5)} {cx + mw} {mouth_y}",
                 "none", stroke=lip, stroke_width=2 if female else 1.6, stroke_linecap="round")
    if not female and r.random() < 0.35:
        beard = hair or "#3a3a3a"
        body += path(f"M{cx - head_w + 1} {cy + 2} Q{cx - head_w + 2} {cy + head_h + 2} {cx} "
                     f"{cy + head_h + 1} Q{cx + head_w - 2} {cy + head_h + 2} {cx + head_w - 1} "
                     f"{cy + 2} Q{cx} {mouth_y + 10} {cx - head_w + 1} {cy + 2} Z", beard,
                     opacity=0.9)
    elif not female and r.random() < 0.25:
        body += path(f"M{cx - 6} {mouth_y - 2.5} Q{cx} {mouth_y - 5} {cx + 6} {mouth_y - 2.5}", "none",
                     stroke=hair or "#3a3a3a", stroke_width=2.2)
    if female and r.random() < 0.5:
        body += circle(cx - head_w, cy + 8, 1.6, AMBER_LIGHT) + circle(cx + head_w, cy + 8, 1.6,
                                                                       AMBER_LIGHT)
    if r.random() < 0.2:
        body += (circle(cx - gap, eye_y, 4.2, "none", stroke="#1d1a16", stroke_width=1.2) +
                 circle(cx + gap, eye_y, 4.2, "none", stroke="#1d1a16", stroke_width=1.2) +
                 line(cx - gap + 4.2, eye_y, cx + gap - 4.2, eye_y, "#1d1a16", 1.2))
    # number board held at the chest, as in a booking photograph
    body += rect(cx - 17, h - 16, 34, 12, "#15181f", stroke="#cfd6df", stroke_width=0.8)
    body += text(cx, h - 7, f"{1040 + n * 37:05d}", 7.5, "#e8e2d0", family=FONT_MONO)
    body += rect(0.5, 0.5, w - 1, h - 1, "none", stroke="#0b1020", stroke_width=1)
    return body


def draw_suspect_portraits(w, h, rows, cols):
    cw, ch = w // cols, h // rows
    return svg(w, h, cells_sheet(cw, ch, cols, [portrait(n, cw, ch) for n in range(50)]))


def draw_suspect_special(w, h, rows, cols):
    body = (rect(0, 0, w, h, "#2b3547") +
            ellipse(w / 2, 44, 17, 22, "#151b26") +
            path(f"M{w / 2 - 32} {h} Q{w / 2 - 32} 82 {w / 2 - 9} 80 H{w / 2 + 9} "
                 f"Q{w / 2 + 32} 82 {w / 2 + 32} {h} Z", "#151b26") +
            text(w / 2, 54, "?", 30, AMBER, family=FONT_SERIF) +
            rect(0.5, 0.5, w - 1, h - 1, "none", stroke="#0b1020"))
    return svg(w, h, body)


def _stamp(cw, ch, label, colour, angle):
    # The ink stamp is small in its cell: the warrant banner draws it two and a half times larger.
    return group(rect(-34, -12, 68, 24, "none", rx=3, stroke=colour, stroke_width=2.6) +
                 rect(-31, -9, 62, 18, "none", rx=2, stroke=colour, stroke_width=0.8) +
                 text(0, 4.5, label, 12.5 if len(label) <= 7 else 10.5, colour, family=FONT_MONO),
                 transform=f"translate({cw / 2},{ch / 2}) rotate({angle})", opacity=0.9)


def draw_suspect_stamps(w, h, rows, cols):
    cw = w // cols
    cells = [_stamp(cw, h, "CHARGED", "#d0231c", -18), _stamp(cw, h, "ALIBI", "#1f8a3a", -12),
             _stamp(cw, h, "EXCLUDED", "#3a4a6a", -15)]
    return svg(w, h, cells_sheet(cw, h, cols, cells))
