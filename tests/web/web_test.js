// The web edition in a real browser, against the headless console: the egg hatches with the same pictures
// and tones, keys open the menu and feed the pet, Ctrl+C ends the game and it starts again, and 9 9 saves
// a pet that the next visit loads.
//   node --test tests/web/     (needs `make web` and the native build's tests/web_reference)
"use strict";

const assert = require("assert");
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { test, before, after } = require("node:test");
const { serve, launch, open_and_start } = require("./browser");

const root = path.resolve(__dirname, "../..");
const site = process.env.DINOPET_SITE || path.join(root, "build-web");
const reference_program = process.env.DINOPET_WEB_REFERENCE || path.join(root, "build/tests/web_reference");

let server, browser, page, reference;

function hex(cells) {
  return Array.from(cells, (b) => b.toString(16).padStart(2, "0")).join("");
}

// The rows of a picture as text, for a readable failure.
function rows(picture) {
  const out = [];
  for (let r = 0; r < 25; r++) {
    let line = "";
    for (let c = 0; c < 80; c++) {
      const g = parseInt(picture.substr((r * 80 + c) * 8, 2), 16);
      line += g >= 32 && g < 127 ? String.fromCharCode(g) : g === 0xDB ? "#" : g > 127 ? "+" : " ";
    }
    out.push(line.trimEnd());
  }
  return out.join("\n");
}

function same_picture(actual, expected, what) {
  if (actual !== expected) assert.strictEqual(rows(actual) + "\n" + actual, rows(expected) + "\n" + expected, what);
}

const state = () => page.evaluate(() => ({
  frames: dinopet.page.frames.length, clock_reads: dinopet.page.clock_reads.length,
  tones: dinopet.tones().length, waiting: dinopet.page.waiting && dinopet.page.keys.length === 0,
  ended: dinopet.page.ended_code, syncs: dinopet.page.syncs,
}));

async function until(check, what, timeout_ms = 60000) {
  const give_up = Date.now() + timeout_ms;
  for (;;) {
    const s = await state();
    if (check(s)) return s;
    if (Date.now() > give_up) throw new Error("gave up waiting for " + what + ": " + JSON.stringify(s));
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Types a key once the game waits for one.
async function key_when_waiting(key, what) {
  await until((s) => s.waiting, what);
  await page.keyboard.press(key);
}

const screen_now = async () => hex(await page.evaluate(() => dinopet.screen().cells));
const tones_from = async (from, to) =>
  (await page.evaluate(() => dinopet.tones())).slice(from, to).map((t) => [t.hz, t.length_ms]);

// What went to the audio clock lasts as long as the tone, to well under a millisecond, and starts a
// moment ahead of the audio clock's time, never long after it.
async function same_on_the_audio_clock(from, to) {
  const tones = await page.evaluate(([a, b]) => dinopet.tones().slice(a, b), [from, to]);
  for (const t of tones.filter((a) => a.start_s !== undefined)) {
    assert.ok(Math.abs((t.stop_s - t.start_s) * 1000 - t.length_ms) < 0.5, JSON.stringify(t));
    assert.ok(t.ahead_s >= 0 && t.ahead_s < 0.2, JSON.stringify(t));
  }
}

before(async () => {
  reference = JSON.parse(execFileSync(reference_program, ["standard"]).toString());
  server = await serve(site);
  browser = await launch(null);
  page = browser.page;
  page.on("pageerror", (e) => console.error("page error:", e.message));
});

after(async () => {
  if (browser) await browser.context.close();
  if (server) await server.close();
  if (browser) fs.rmSync(browser.profile, { recursive: true, force: true });
});

test("a first visit hatches the egg with the headless console's pictures and tones", async () => {
  await open_and_start(page, server.url + "?test");
  const s = await until((st) => st.clock_reads > 0, "the end of the hatching");
  const web = await page.evaluate(() => {
    const p = dinopet.page;
    return { frames: p.frames.slice(0, p.clock_reads[0].frame).map((f) => Array.from(f.cells)),
             tones: p.clock_reads[0].tone };
  });
  assert.strictEqual(web.frames.length, reference.hatching_frames.length, "pictures of the hatching");
  web.frames.forEach((cells, i) => same_picture(hex(cells), reference.hatching_frames[i], "picture " + i));
  assert.deepStrictEqual(await tones_from(0, web.tones), reference.hatching_tones);
  await same_on_the_audio_clock(0, web.tones);
  // As the play command does, the first visit left a dead pet's Live.dat for the game to find.
  assert.deepStrictEqual(await page.evaluate(() => dinopet.file("Live.dat")), Array.from(Buffer.from("Ded\r\n")));
  assert.ok(s.frames > 0);
});

test("keys open the menu and feed the pet, with the headless console's tones", async () => {
  await page.keyboard.press("k");  // ends the idle screen
  await until((s) => s.waiting, "the menu");
  same_picture(await screen_now(), reference.menu, "the menu");
  await page.keyboard.press("1");
  await key_when_waiting("1", "the highlighted choice");
  await until((s) => s.waiting, "the food menu");
  same_picture(await screen_now(), reference.food_menu, "the food menu");
  const before_meal = await state();
  await page.keyboard.press("1");
  const s = await until((st) => st.clock_reads > before_meal.clock_reads, "the end of the meal");
  const end = await page.evaluate((n) => dinopet.page.clock_reads[n].tone, before_meal.clock_reads);
  assert.deepStrictEqual(await tones_from(before_meal.tones, end), reference.meal_tones);
  await same_on_the_audio_clock(before_meal.tones, end);
  assert.ok(s.tones > before_meal.tones);
});

test("Ctrl+C ends the game with its last picture, and it starts again", async () => {
  await page.keyboard.press("Control+c");
  await until((s) => s.ended !== null, "the end of the game");
  assert.strictEqual(await page.evaluate(() => dinopet.page.ended_code), 255);
  assert.ok(await page.isVisible("#again"));
  const picture = await screen_now();
  assert.ok(rows(picture).includes("^C"), "the ^C stays on the last picture");
  await page.click("#again");
  await until((s) => s.ended === null && s.frames > 0, "the new game");
});

test("9 9 saves the pet, and the next visit in a new browser loads it", async () => {
  await page.keyboard.press("k");
  await key_when_waiting("9", "the menu");
  await key_when_waiting("9", "the highlighted save");
  const saved = await until((s) => s.ended !== null && s.syncs > 0, "the save");
  assert.strictEqual(saved.ended, 0);
  await page.waitForFunction((n) => dinopet.page.syncs > n, saved.syncs - 1);
  const live = await page.evaluate(() => dinopet.file("Live.dat"));
  const zorp = await page.evaluate(() => dinopet.file("Zorp.dat"));
  assert.strictEqual(Buffer.from(live).toString().slice(0, 4), "Live");

  const download = page.waitForEvent("download");
  await page.click("#download-zorp");
  assert.deepStrictEqual(Array.from(fs.readFileSync(await (await download).path())), zorp);

  await browser.context.close();
  browser = await launch(browser.profile);
  page = browser.page;
  await open_and_start(page, server.url + "?test");
  await until((s) => s.clock_reads > 0, "the loaded pet's idle screen");
  assert.deepStrictEqual(await page.evaluate(() => dinopet.file("Zorp.dat")), zorp);
  const first = await page.evaluate(() => Array.from(dinopet.page.frames[0].cells));
  assert.notStrictEqual(hex(first), reference.hatching_frames[0], "a saved pet does not hatch again");
});

test("pet files loaded from disk replace the stored pet", async () => {
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "dinopet-upload-"));
  const dead = path.join(dir, "Live.dat");
  fs.writeFileSync(dead, "Ded\r\n");
  const reloaded = page.waitForEvent("load");
  await page.setInputFiles("#load", dead);
  await reloaded;
  fs.rmSync(dir, { recursive: true, force: true });
  await page.waitForFunction(() => window.dinopet && window.dinopet.page.ready_ms, null, { timeout: 20000 });
  assert.deepStrictEqual(await page.evaluate(() => dinopet.file("Live.dat")), Array.from(Buffer.from("Ded\r\n")));
  await page.keyboard.press("Space");
  await until((s) => s.frames > 0, "the first picture");
  const first = await page.evaluate(() => Array.from(dinopet.page.frames[0].cells));
  same_picture(hex(first), reference.hatching_frames[0], "a dead pet's Live.dat hatches a new egg");
});

test("a run-time error ends the game with its report under the last picture", async () => {
  // A Live.dat that promises a pet, and no Zorp.dat to load it from.
  const fresh = await launch(null);
  try {
    await fresh.page.goto(server.url);
    await fresh.page.waitForFunction(() => window.dinopet && window.dinopet.page.ready_ms, null, { timeout: 20000 });
    await fresh.page.evaluate(() => FS.writeFile("/dinopet/Live.dat", "Live\r\n"));
    await fresh.page.keyboard.press("Space");
    await fresh.page.waitForFunction(() => dinopet.page.ended_code !== null, null, { timeout: 20000 });
    assert.strictEqual(await fresh.page.evaluate(() => dinopet.page.ended_code), 2);
    assert.match(await fresh.page.textContent("#report"), /^Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$/);
    assert.ok(await fresh.page.isVisible("#again"));
  } finally {
    await fresh.context.close();
    fs.rmSync(fresh.profile, { recursive: true, force: true });
  }
});
