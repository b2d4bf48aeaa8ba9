#!/usr/bin/python3
"""Turns a `tmux capture-pane -e -p` of the game into an SVG picture, cell by cell.

Usage: ansi_to_svg.py CAPTURE OUT.svg [COLUMNS ROWS]
"""
import html
import sys

import pyte

CELL_W, CELL_H = 9, 18
NAMED = {  # the xterm colours tmux falls back on for the 16 basic ones
    "black": "000000", "red": "aa0000", "green": "00aa00", "brown": "aa5500", "yellow": "aa5500",
    "blue": "0000aa", "magenta": "aa00aa", "cyan": "00aaaa", "white": "aaaaaa",
    "brightblack": "555555", "brightred": "ff5555", "brightgreen": "55ff55", "brightbrown": "ffff55",
    "brightyellow": "ffff55", "brightblue": "5555ff", "brightmagenta": "ff55ff", "brightcyan": "55ffff",
    "brightwhite": "ffffff",
}

# Block elements are drawn as shapes so that they meet without gaps: (x, y, width, height, opacity) in cells.
BLOCKS = {
    "█": (0, 0, 1, 1, 1), "▀": (0, 0, 1, 0.5, 1), "▄": (0, 0.5, 1, 0.5, 1), "▌": (0, 0, 0.5, 1, 1),
    "▐": (0.5, 0, 0.5, 1, 1), "░": (0, 0, 1, 1, 0.25), "▒": (0, 0, 1, 1, 0.5), "▓": (0, 0, 1, 1, 0.75),
}


def colour(name, default):
    if name == "default":
        return default
    return NAMED.get(name, name if len(name) == 6 else default)


def main():
    capture, out = sys.argv[1], sys.argv[2]
    columns = int(sys.argv[3]) if len(sys.argv) > 3 else 80
    rows = int(sys.argv[4]) if len(sys.argv) > 4 else 25
    screen = pyte.Screen(columns, rows)
    stream = pyte.Stream(screen)
    with open(capture, encoding="utf-8", errors="replace") as f:
        stream.feed(f.read().rstrip("\n").replace("\n", "\r\n"))
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{columns * CELL_W}" height="{rows * CELL_H}" '
             f'font-family="DejaVu Sans Mono, monospace" font-size="15">']
    for y in range(rows):
        line = screen.buffer[y]
        for x in range(columns):
            cell = line[x]
            fg, bg = colour(cell.fg, "aaaaaa"), colour(cell.bg, "000000")
            if cell.reverse:
                fg, bg = bg, fg
            parts.append(f'<rect x="{x * CELL_W}" y="{y * CELL_H}" width="{CELL_W}" height="{CELL_H}" fill="#{bg}"/>')
            ch = cell.data
            if ch in BLOCKS:
                dx, dy, w, h, alpha = BLOCKS[ch]
                parts.append(f'<rect x="{x * CELL_W + dx * CELL_W}" y="{y * CELL_H + dy * CELL_H}" '
                             f'width="{w * CELL_W}" height="{h * CELL_H}" fill="#{fg}" fill-opacity="{alpha}"/>')
            elif ch.strip():
                parts.append(f'<text x="{x * CELL_W}" y="{y * CELL_H + 14}" fill="#{fg}" '
                             f'textLength="{CELL_W}">{html.escape(ch)}</text>')
    parts.append("</svg>")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))


if __name__ == "__main__":
    main()
