"""The case file and its papers: pages, tabs, post-it, clue icon, the end-of-case frame with its
notepad and ranks panel, the letters and the warrant screen."""
from artlib import *  # noqa: F401,F403


def _paper_defs(gid, top, bottom):
    return linear(gid, [(0, top), (1, bottom)], 0, 0, 0.3, 1)


def _label_button(w, h, label):
    defs = linear("lb", [(0, "#1f2c3f"), (1, "#0c131f")])
    body = (rect(0.5, 0.5, w - 1, h - 1, "url(#lb)", rx=h / 2 - 2, stroke="#4b6b57") +
            text(w / 2, h / 2 + 4, label, 11, TERMINAL, family=FONT_MONO))
    return svg(w, h, body, defs)


def draw_case_btn_close(w, h, rows, cols):
    return _label_button(w, h, "close")


def draw_case_btn_issue_warrant(w, h, rows, cols):
    return _label_button(w, h, "issue warrant")


def draw_case_file_page(w, h, rows, cols):
    # A manila folder page, its tab drawn by the game above the top edge.
    r = rng(3)
    defs = _paper_defs("pg", "#e3c88f", "#c9a868")
    body = (rect(3, 3, w - 3, h - 3, "#000000", rx=6, opacity=0.35) +
            rect(0, 0, w - 3, h - 3, "url(#pg)", rx=6, stroke=MANILA_DARK, stroke_width=1.5) +
            rect(12, 12, w - 27, h - 27, "none", rx=4, stroke="#a88a4e", stroke_width=1,
                 opacity=0.6))
    for _ in range(25):
        body += circle(f"{r.uniform(10, w - 10):.0f}", f"{r.uniform(10, h - 10):.0f}",
                       f"{r.uniform(8, 30):.0f}", "#7a5a20", opacity=0.025)
    # dark sleeves keep the light texts readable: the selected item's details at the left,
    # portraits, clue icons and notes at the right
    body += rect(20, 22, 246, 366, "#1b2233", rx=6, opacity=0.82)
    body += rect(272, 22, 392, 366, "#1b2233", rx=6, opacity=0.82)
    body += rect(20, 404, w - 43, 40, "#1b2233", rx=6, opacity=0.55)
    return svg(w, h, body, defs)


def draw_case_file_tabs(w, h, rows, cols):
    cw = w // cols
    labels = ["SUSPECTS", "CLUES", "PERPETRATORS"]
    defs = _paper_defs("tb", "#ecd49c", "#d2b271")
    cells = []
    for label in labels:
        cells.append(path(f"M2 {h} V10 Q2 2 12 2 H{cw - 12} Q{cw - 2} 2 {cw - 2} 10 V{h} Z",
                          "url(#tb)", stroke=MANILA_DARK, stroke_width=1.2) +
                     text(cw / 2, 19, label, 12, INK, family=FONT_MONO))
    return svg(w, h, cells_sheet(cw, h, cols, cells), defs)


def draw_case_large_postit(w, h, rows, cols):
    defs = _paper_defs("pi", "#fff2a0", "#f1dc6e")
    body = (path(f"M6 8 L{w - 2} 4 L{w - 4} {h - 2} L8 {h - 4} Z", "#000000", opacity=0.25) +
            rect(0, 0, w - 6, h - 6, "url(#pi)") +
            path(f"M{w - 40} {h - 6} L{w - 6} {h - 40} V{h - 6} Z", "#d9c25a") +
            rect(w / 2 - 40, -2, 80, 16, "#f6f0dc", opacity=0.55))
    for y in range(54, h - 20, 19):
        body += line(14, y, w - 20, y, "#b9a54a", 0.8, opacity=0.5)
    return svg(w, h, body, defs)


def draw_ui_clue_icon(w, h, rows, cols):
    # A small evidence card: the clue's tile face is drawn in its middle.
    defs = radial("ci", [(0, "#2c4a86"), (1, "#0b1430")])
    # drawn inset: the clue page packs icons 70 px apart
    body = (rect(4, 4, w - 8, h - 8, "url(#ci)", rx=10, stroke=AMBER, stroke_width=2) +
            rect(w / 2 - 17, h / 2 - 22, 34, 44, IVORY, rx=4, stroke=IVORY_EDGE) +
            # the tag under the clue's number (white, baseline 10 px above the bottom, at x 10)
            rect(7, h - 22, 26, 16, "#0b1430", rx=3, stroke=AMBER, stroke_width=1, opacity=0.95))
    return svg(w, h, body, defs)


def draw_ui_end_case_background(w, h, rows, cols):
    # The end-of-case frame (also the credits and new-case box). The title sits in the header
    # tab at the top left (baseline 20), the headline below it (baseline 60).
    defs = (linear("ec", [(0, "#14244a"), (1, "#070d1f")]) +
            linear("eh", [(0, "#2c4a86"), (1, "#142449")]))
    # The right edge stops short of the image's: the ranks panel slides out from under it, and
    # its first letters stand 13 px into the panel, which keeps 17 px under the frame.
    fw = w - 8
    body = (rect(1, 1, fw - 2, h - 2, "url(#ec)", rx=18, stroke="#6a86c0", stroke_width=2) +
            rect(7, 7, fw - 14, h - 14, "none", rx=13, stroke=AMBER_DARK, stroke_width=1.4) +
            path("M8 32 V22 Q8 8 22 8 H236 Q246 8 250 18 L256 32 Z", "url(#eh)") +
            line(8, 32, fw - 8, 32, AMBER, 1.5))
    return svg(w, h, body, defs)


def draw_ui_end_case_notepad(w, h, rows, cols):
    defs = _paper_defs("np", "#fbf7ea", "#e7dcc0")
    body = (rect(4, 8, w - 4, h - 8, "#000000", opacity=0.3, rx=4) +
            rect(0, 4, w - 6, h - 10, "url(#np)", rx=3) +
            line(34, 4, 34, h - 6, "#d46a6a", 1.2))
    for y in range(54, h - 16, 22):
        body += line(4, y, w - 10, y, "#9db5d6", 0.9)
    for x in range(20, w - 20, 22):
        body += rect(x, 0, 6, 14, "#7d8aa3", rx=3)
    return svg(w, h, body, defs)


def draw_ui_end_case_ranks(w, h, rows, cols):
    # Slides out from behind the frame; rank names are drawn from y = 100 on, the points at 337.
    defs = linear("rk", [(0, "#1b2f5c"), (1, "#0a1430")])
    body = (rect(0, 0, w - 2, h, "url(#rk)", rx=12, stroke="#6a86c0", stroke_width=2) +
            text(w / 2 - 2, 40, "RANKS", 16, AMBER_LIGHT, family=FONT_MONO) +
            line(14, 52, w - 16, 52, AMBER_DARK, 1) +
            rect(10, 300, w - 22, 48, "#050912", rx=6, stroke="#34507f") +
            text(w / 2 - 2, 316, "NEXT RANK IN", 9, "#8fa3c8", family=FONT_MONO))
    return svg(w, h, body, defs)


NEW_GAME_LETTER = [
    "Detective,",
    "",
    "Welcome to the City Police Department. The night shift is yours now, and the cases that "
    "cross your desk will test your eye for detail and your patience.",
    "",
    "Search each scene for evidence and match what you find: the evidence leads to the "
    "suspects, and the suspects to the people behind the crime. Question them, send samples "
    "to the lab, and when you are sure, issue the warrant. A wrong arrest costs the case time "
    "it cannot spare.",
    "",
    "Close your cases well and you will rise through the ranks of this department.",
    "",
    "Good luck out there.",
]
END_GAME_LETTER = [
    "Deputy Commissioner,",
    "",
    "On behalf of the city, thank you. Night after night you went where the trouble was, read "
    "the evidence others walked past and brought the guilty to answer for what they had done.",
    "",
    "You began as a detective and now hold the highest rank this department can give. The "
    "streets are quieter for your work, and the people who live on them sleep a little easier.",
    "",
    "The city is proud of you.",
]


def _wrap(paragraph, size, width):
    # DejaVu Serif averages a little over half its size per character.
    per_line = max(10, int(width / (size * 0.53)))
    words, lines, current = paragraph.split(), [], ""
    for word in words:
        if current and len(current) + 1 + len(word) > per_line:
            lines.append(current)
            current = word
        else:
            current = f"{current} {word}".strip()
    lines.append(current)
    return lines


def _letter(w, h, heading, seed, paragraphs, signature, title):
    # The game draws these letters as they are: the whole text is part of the picture.
    r = rng(seed)
    defs = _paper_defs("lt" + str(seed), "#f8f1dc", "#e4d6b2")
    body = (rect(6, 6, w - 6, h - 6, "#000000", opacity=0.35) +
            rect(0, 0, w - 6, h - 6, f"url(#lt{seed})", stroke=PAPER_DARK) +
            # letterhead: the department's star and a rule
            poly(star_points(56, 52, 26, 11, n=7), "#2c4a86") + circle(56, 52, 8, "#e3c88f") +
            text(100, 48, "CITY POLICE DEPARTMENT", 18, "#2c4a86", family=FONT_SERIF,
                 anchor="start") +
            text(100, 68, heading, 12, "#6b5a3a", family=FONT_SERIF, weight="normal",
                 anchor="start") +
            line(24, 88, w - 30, 88, "#2c4a86", 1.5))
    for _ in range(12):
        body += circle(f"{r.uniform(0, w):.0f}", f"{r.uniform(0, h):.0f}", r.uniform(10, 40),
                       "#8a6a30", opacity=0.03)
    size, y = 15, 126
    for paragraph in paragraphs:
        if not paragraph:
            y += 10
            continue
        for ln in _wrap(paragraph, size, w - 90):
            body += text(40, y, ln, size, "#2a2318", family=FONT_SERIF, weight="normal",
                         anchor="start")
            y += 21
    y += 16
    body += text(w - 60, y, signature, 20, "#1f3f7a", family=FONT_SERIF, weight="normal",
                 anchor="end", font_style="italic")
    body += text(w - 60, y + 20, title, 12, "#6b5a3a", family=FONT_SERIF, weight="normal",
                 anchor="end")
    return svg(w, h, body, defs)


def draw_ui_new_game_letter(w, h, rows, cols):
    return _letter(w, h, "Office of the Commissioner", 11, NEW_GAME_LETTER, "Harlan Vance",
                   "Commissioner of Police")


def draw_ui_end_game_letter(w, h, rows, cols):
    return _letter(w, h, "Office of the Mayor", 12, END_GAME_LETTER, "Edith Calloway",
                   "Mayor of the City")


def draw_ui_warrant_background(w, h, rows, cols):
    # Drawn at (12, 12): the perpetrator column at the left, then at the right the notes, the
    # selected suspect and the row of suspects; the buttons sit below at screen y 548.
    defs = linear("wb", [(0, "#15264d"), (1, "#070d1f")])
    panel = lambda x, y, pw, ph: rect(x, y, pw, ph, "#050912", rx=8, opacity=0.7, stroke="#34507f")
    body = (rect(1, 1, w - 2, h - 2, "url(#wb)", rx=18, stroke="#6a86c0", stroke_width=2) +
            rect(7, 7, w - 14, h - 14, "none", rx=13, stroke=AMBER_DARK, stroke_width=1.4) +
            panel(14, 14, 318, 512) + panel(338, 18, 428, 148) + panel(338, 172, 428, 164) +
            panel(338, 342, 428, 184) +
            text(22, h - 24, "WARRANT", 22, "#c8352b", family=FONT_MONO, anchor="start", opacity=0.6))
    return svg(w, h, body, defs)
