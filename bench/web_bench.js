// The web edition's figures: the site's size compressed, the time from opening the page to its first
// picture, the timing of the hatching and a meal in the browser against the headless console, and the
// page's CPU time while the idle screen runs. Needs `make web`, the native build's tests/web_reference and
// tests/web's node modules (`npm ci --prefix tests/web`).
//   node bench/web_bench.js [runs] [idle seconds]      (default 5 runs, 60 s)
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const root = path.resolve(__dirname, "..");
const { serve, launch, open_and_start } = require(path.join(root, "tests/web/browser"));
const site = process.env.DINOPET_SITE || path.join(root, "build-web");
const reference_program = process.env.DINOPET_WEB_REFERENCE || path.join(root, "build/tests/web_reference");
const runs = Number(process.argv[2] || 5);
const idle_seconds = Number(process.argv[3] || 60);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs, digits) => Math.min(...xs).toFixed(digits) + "–" + Math.max(...xs).toFixed(digits);

function site_size() {
  const page = fs.readdirSync(site).filter((f) => fs.statSync(path.join(site, f)).isFile());
  const sizes = {};
  for (const f of page) {
    const bytes = fs.readFileSync(path.join(site, f));
    sizes[f] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  const sum = (files, kind) => files.reduce((n, f) => n + sizes[f][kind], 0);
  const shared = page.filter((f) => !f.startsWith("dinopet."));
  const one = shared.filter((f) => !f.startsWith("dinopet_slow.")).concat(["dinopet.js", "dinopet.wasm"]);
  return { all_raw: sum(page, "raw"), all_gzip: sum(page, "gzip"), one_raw: sum(one, "raw"), one_gzip: sum(one, "gzip"),
           wasm_gzip: sizes["dinopet.wasm"].gzip };
}

// The CPU time (user and system, in seconds) of chromium's whole process tree.
function cpu_seconds(profile) {
  const procs = {};
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync("/proc/" + pid + "/stat", "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const cmdline = fs.readFileSync("/proc/" + pid + "/cmdline", "utf8");
      procs[pid] = { ppid: fields[1], ticks: Number(fields[11]) + Number(fields[12]), cmdline };
    } catch (e) { /* gone meanwhile */ }
  }
  const tree = new Set(Object.keys(procs).filter((p) => procs[p].cmdline.includes(profile)));
  for (let grew = true; grew;) {
    grew = false;
    for (const p of Object.keys(procs))
      if (!tree.has(p) && tree.has(procs[p].ppid)) { tree.add(p); grew = true; }
  }
  let ticks = 0;
  for (const p of tree) ticks += procs[p].ticks;
  return ticks / 100;  // USER_HZ
}

async function main() {
  const reference = JSON.parse(execFileSync(reference_program, ["standard"]).toString());
  const server = await serve(site);
  const size = site_size();
  const first_picture = [], ready = [], hatching = [], meal = [];
  for (let run = 0; run < runs; run++) {
    const browser = await launch(null);
    const page = browser.page;
    // The key that lets the page sound goes in as soon as the page is there; the game then starts the
    // moment its program has loaded.
    await page.goto(server.url + "?test", { waitUntil: "domcontentloaded" });
    await page.keyboard.press("Space");
    await page.waitForFunction(() => dinopet.page.clock_reads.length > 0, null, { timeout: 60000 });
    const t = await page.evaluate(() => ({ ready: dinopet.page.ready_ms, first: dinopet.page.first_picture_ms,
      hatching: dinopet.page.clock_reads[0].at_ms - dinopet.page.frames[0].at_ms }));
    ready.push(t.ready);
    first_picture.push(t.first);
    hatching.push(t.hatching / reference.hatching_ms);
    // The meal: k, 1 1 and the first dish, timed from the dish's key to the next reading of the clock.
    await page.keyboard.press("k");
    for (const key of ["1", "1", "1"]) {
      await page.waitForFunction(() => dinopet.page.waiting && !dinopet.page.keys.length, null, { timeout: 60000 });
      await page.keyboard.press(key);
    }
    meal.push((await page.evaluateHandle(() => new Promise((resolve) => {
      const p = dinopet.page;
      const look = () => {
        const dish = p.keys_taken[3];
        const read = dish !== undefined && p.clock_reads.find((c) => c.at_ms > dish);
        if (read) resolve(read.at_ms - dish); else setTimeout(look, 50);
      };
      look();
    })).then((h) => h.jsonValue())) / reference.meal_ms);
    await browser.context.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
  // The idle screen of a new pet, without the tests' hooks: chromium's CPU time over the whole minute;
  // and for comparison the same page left at its start button, the game not started.
  let idle = null, still = null;
  if (idle_seconds > 0) {
    const waiting = await launch(null);
    await waiting.page.goto(server.url);
    await waiting.page.waitForTimeout(2000);
    const at_start = cpu_seconds(waiting.profile), s0 = Date.now();
    await waiting.page.waitForTimeout(idle_seconds * 1000);
    still = 100 * (cpu_seconds(waiting.profile) - at_start) / ((Date.now() - s0) / 1000);
    await waiting.context.close();
    fs.rmSync(waiting.profile, { recursive: true, force: true });

    const browser = await launch(null);
    await open_and_start(browser.page, server.url);
    await browser.page.waitForTimeout(reference.hatching_ms + 2000);
    const before = cpu_seconds(browser.profile), t0 = Date.now();
    await browser.page.waitForTimeout(idle_seconds * 1000);
    idle = 100 * (cpu_seconds(browser.profile) - before) / ((Date.now() - t0) / 1000);
    await browser.context.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
  await server.close();
  const pct = (xs) => xs.map((r) => 100 * (r - 1));
  console.log("site: %d bytes, %d gzip -9 (both programs); one program's page: %d bytes, %d gzip (wasm %d)",
    size.all_raw, size.all_gzip, size.one_raw, size.one_gzip, size.wasm_gzip);
  console.log("program loaded and pet files read: median %s ms (%s)", median(ready).toFixed(0), range(ready, 0));
  console.log("open to first picture: median %s ms (%s)", median(first_picture).toFixed(0), range(first_picture, 0));
  console.log("hatching: %d ms headless; browser off by %s %% (median %s %%)", reference.hatching_ms,
    range(pct(hatching), 3), median(pct(hatching)).toFixed(3));
  console.log("meal: %d ms headless; browser off by %s %% (median %s %%)", reference.meal_ms,
    range(pct(meal), 3), median(pct(meal)).toFixed(3));
  if (idle !== null)
    console.log("idle screen, %d s: chromium's CPU %s %% of one core (the page before the game starts: %s %%)",
      idle_seconds, idle.toFixed(2), still.toFixed(2));
}

main().catch((e) => { console.error(e); process.exit(1); });
