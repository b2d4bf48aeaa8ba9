// Draws the text screen on the canvas: 25 rows of 80 cells of 8x16 pixels, or of 40 cells twice as wide
// with each glyph stretched. Colours are the 16 of the CGA; the block elements are exact pixel patterns,
// every other glyph comes from the 8x16 font in font.js. Blinking cells and the cursor blink at the
// terminal's rate.
"use strict";

const CGA = [
  [0x00, 0x00, 0x00], [0x00, 0x00, 0xAA], [0x00, 0xAA, 0x00], [0x00, 0xAA, 0xAA],
  [0xAA, 0x00, 0x00], [0xAA, 0x00, 0xAA], [0xAA, 0x55, 0x00], [0xAA, 0xAA, 0xAA],
  [0x55, 0x55, 0x55], [0x55, 0x55, 0xFF], [0x55, 0xFF, 0x55], [0x55, 0xFF, 0xFF],
  [0xFF, 0x55, 0x55], [0xFF, 0x55, 0xFF], [0xFF, 0xFF, 0x55], [0xFF, 0xFF, 0xFF],
];
// As in the terminal: blinking cells are shown and hidden every 270 ms of the clock.
const BLINK_HALF_PERIOD_MS = 270;

// The block elements: one 8-pixel row pattern for each of the 16 rows.
function block_rows(even, odd) {
  const rows = new Uint8Array(16);
  for (let y = 0; y < 16; y++) rows[y] = y % 2 ? odd : even;
  return rows;
}
function half_rows(top, bottom) {
  const rows = new Uint8Array(16);
  for (let y = 0; y < 16; y++) rows[y] = y < 8 ? top : bottom;
  return rows;
}
const BLOCKS = {
  0xB0: block_rows(0x22, 0x88),  // ░
  0xB1: block_rows(0x55, 0xAA),  // ▒
  0xB2: block_rows(0x77, 0xDD),  // ▓
  0xDB: block_rows(0xFF, 0xFF),  // █
  0xDC: half_rows(0x00, 0xFF),   // ▄
  0xDD: block_rows(0xF0, 0xF0),  // ▌
  0xDE: block_rows(0x0F, 0x0F),  // ▐
  0xDF: half_rows(0xFF, 0x00),   // ▀
};

function glyph_rows(byte) {
  return BLOCKS[byte] || FONT_8X16.subarray(byte * 16, byte * 16 + 16);
}

class ScreenCanvas {
  constructor(canvas) {
    this.canvas = canvas;
    canvas.width = 640;
    canvas.height = 400;
    this.context = canvas.getContext("2d", { alpha: false });
    this.image = this.context.createImageData(640, 400);
    this.cells = new Uint8Array(8000);   // glyph, foreground, background, blink: row by row, 80 a row
    this.drawn = new Uint8Array(8000);
    this.columns = 80;
    this.drawn_columns = 0;
    this.cursor = { column: 1, row: 1, visible: false };
    this.blink_timer = 0;
    this.blink_shown = true;
    this.image.data.fill(255);
  }

  blink_visible() { return Math.floor(performance.now() / BLINK_HALF_PERIOD_MS) % 2 === 0; }

  // A new picture from the game.
  show(cells, columns, cursor_column, cursor_row, cursor_visible) {
    this.cells.set(cells);
    this.columns = columns;
    this.cursor = { column: cursor_column, row: cursor_row, visible: !!cursor_visible };
    this.draw(false);
  }

  draw(blink_flip) {
    const visible = this.blink_visible();
    const full = this.columns !== this.drawn_columns;
    const width = 640 / this.columns;
    let blinking = this.cursor.visible;
    let top = 25, bottom = -1, left = 80, right = -1;  // the cells drawn, to put only those on the canvas
    for (let row = 0; row < 25; row++) {
      for (let column = 0; column < this.columns; column++) {
        const i = (row * 80 + column) * 4;
        const blink = this.cells[i + 3];
        if (blink) blinking = true;
        const changed = full || this.cells[i] !== this.drawn[i] || this.cells[i + 1] !== this.drawn[i + 1] ||
          this.cells[i + 2] !== this.drawn[i + 2] || blink !== this.drawn[i + 3];
        const under_cursor = this.cursor.visible && row === this.cursor.row - 1 && column === this.cursor.column - 1;
        if (!changed && !(blink_flip && (blink || under_cursor)) && !under_cursor) continue;
        this.draw_cell(column, row, width, visible, under_cursor);
        top = Math.min(top, row);
        bottom = Math.max(bottom, row);
        left = Math.min(left, column);
        right = Math.max(right, column);
      }
    }
    this.drawn.set(this.cells);
    this.drawn_columns = this.columns;
    if (bottom >= 0)
      this.context.putImageData(this.image, 0, 0, left * width, top * 16, (right - left + 1) * width, (bottom - top + 1) * 16);
    this.blink_shown = visible;
    this.plan_blink(blinking);
  }

  draw_cell(column, row, width, visible, under_cursor) {
    const i = (row * 80 + column) * 4;
    const rows = glyph_rows(this.cells[i]);
    const fg = CGA[this.cells[i + 1] & 15];
    const bg = CGA[this.cells[i + 2] & 7];
    const hidden = this.cells[i + 3] && !visible;
    const data = this.image.data;
    for (let y = 0; y < 16; y++) {
      let bits = hidden ? 0 : rows[y];
      if (under_cursor && visible && y >= 14) bits = 0xFF;
      let p = ((row * 16 + y) * 640 + column * width) * 4;
      for (let x = 0; x < width; x++, p += 4) {
        const on = (bits >> (7 - Math.floor(x * 8 / width))) & 1;
        const c = on ? fg : bg;
        data[p] = c[0];
        data[p + 1] = c[1];
        data[p + 2] = c[2];
      }
    }
  }

  // Wakes at the next flip of the blink, only while something on the screen blinks.
  plan_blink(blinking) {
    if (this.blink_timer) clearTimeout(this.blink_timer);
    this.blink_timer = 0;
    if (!blinking) return;
    const to_flip = BLINK_HALF_PERIOD_MS - performance.now() % BLINK_HALF_PERIOD_MS + 1;
    this.blink_timer = setTimeout(() => {
      this.blink_timer = 0;
      this.draw(true);
    }, to_flip);
  }

  // The cells as the game last showed them: glyph, colours, blink, for the tests.
  snapshot() {
    return { columns: this.columns, cells: Array.from(this.cells) };
  }
}
