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


def rect(x, y, width, fill, shape):
    dx, dy, w, h, alpha = shape
    opacity = "" if alpha == 1 else f' fill-opacity="{alpha}"'
    return (f'<rect x="{(x + dx) * CELL_W:g}" y="{(y + dy) * CELL_H:g}" width="{(width - 1 + w) * CELL_W:g}" '
            f'height="{h * CELL_H:g}" fill="#{fill}"{opacity}/>')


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
        cells = []
        for x in range(columns):
            cell = line[x]
            fg, bg = colour(cell.fg, "aaaaaa"), colour(cell.bg, "000000")
            if cell.reverse:
                fg, bg = bg, fg
            cells.append((cell.data, fg, bg))
        # Runs of one background become one rectangle, runs of one shape in one colour another.
        x = 0
        while x < columns:
            end = x
            while end < columns and cells[end][2] == cells[x][2]:
                end += 1
            parts.append(rect(x, y, end - x, cells[x][2], (0, 0, 1, 1, 1)))
            x = end
        x = 0
        while x < columns:
            ch, fg, _ = cells[x]
            end = x + 1
            if ch in BLOCKS:
                while BLOCKS[ch][2] == 1 and end < columns and cells[end][0] == ch and cells[end][1] == fg:
                    end += 1
                parts.append(rect(x, y, end - x, fg, BLOCKS[ch]))
            elif ch.strip():
                parts.append(f'<text x="{x * CELL_W}" y="{y * CELL_H + 14}" fill="#{fg}" '
                             f'textLength="{CELL_W}">{html.escape(ch)}</text>')
            x = end
    parts.append("</svg>")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))


if __name__ == "__main__":
    main()
