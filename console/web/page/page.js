// The page around the game: it loads dinopet (or dinopet_slow with ?slow), keeps the pet's files in the
// browser's own storage, waits for the first click or key that lets it sound, hands the game the keys,
// and when the game ends leaves its last picture with a way to start again. `Module.page` is what the
// web console (console/web/web_console.cpp) calls.
"use strict";

const params = new URLSearchParams(location.search);
const program = params.has("slow") ? "dinopet_slow" : "dinopet";
const testing = params.has("test");
const SAVE_DIR = "/dinopet";  // also the name of the browser's database for the files
const PET_FILES = ["Live.dat", "Zorp.dat"];

const screen_canvas = new ScreenCanvas(document.getElementById("screen"));
const speaker = new Speaker();
const gate = document.getElementById("gate");
const ended = document.getElementById("ended");
const report = document.getElementById("report");

// ---------------------------------------------------------------------------------------------------
// What the web console calls.

const page = {
  started: false,
  break_pressed: false,
  keys: [],           // { key, modifiers } in the order typed
  key_waiters: [],    // resolves of a game waiting for a key
  sleep_wake: null,   // resolve of the pause under way, for Ctrl+Break
  frames: [],         // with ?test: every picture shown
  clock_reads: [],    // with ?test: each reading of the clock, and how many pictures and tones came before
  keys_taken: [],     // with ?test: when the game took each key
  waiting: false,     // the game waits for a key
  first_picture_ms: -1,
  syncs: 0,           // completed writes of the files to the browser's storage
  ended_code: null,

  present(cells, columns, cursor_column, cursor_row, cursor_visible) {
    const at_ms = performance.now();
    screen_canvas.show(cells, columns, cursor_column, cursor_row, cursor_visible);
    if (page.first_picture_ms < 0) page.first_picture_ms = performance.now();
    if (testing) page.frames.push({ at_ms: at_ms, cells: cells.slice() });
  },
  clock_read() {
    if (testing)
      page.clock_reads.push({ at_ms: performance.now(), frame: page.frames.length, tone: speaker.log.length });
  },
  sleep_until(instant) {
    return new Promise((resolve) => {
      const ms = instant - performance.now();
      if (ms <= 0 || page.break_pressed) return resolve();
      const timer = setTimeout(done, ms);
      function done() {
        clearTimeout(timer);
        page.sleep_wake = null;
        resolve();
      }
      page.sleep_wake = done;
    });
  },
  wait_for_key() {
    if (page.keys.length || page.break_pressed) return Promise.resolve();
    page.waiting = true;
    return new Promise((resolve) => page.key_waiters.push(resolve));
  },
  next_key() {
    const key = page.keys.shift() || null;
    if (key && testing) page.keys_taken.push(performance.now());
    return key;
  },
  discard_keys() { page.keys.length = 0; },
  tone(instant, hz) { speaker.tone(instant, hz); },
  game_ended(code, text) {
    page.ended_code = code;
    report.textContent = text;
    ended.hidden = false;
    document.getElementById("again").focus();
    persist();
  },
  wait_for_restart() {
    return new Promise((resolve) => { page.restart = resolve; });
  },
};

function wake_game() {
  page.waiting = false;
  const waiters = page.key_waiters.splice(0);
  for (const resolve of waiters) resolve();
}

function start_again() {
  if (!page.restart) return;
  ended.hidden = true;
  page.ended_code = null;
  page.break_pressed = false;
  page.keys.length = 0;
  const resolve = page.restart;
  page.restart = null;
  resolve();
}

// ---------------------------------------------------------------------------------------------------
// Keys. The page sends the browser's own names of keys; the console turns them into the PC's bytes.

const KEY_SHIFT = 1, KEY_CTRL = 2, KEY_ALT = 4;

function key_of(event) {
  // Alt changes what some layouts type; the key's place on the keyboard says which letter it was.
  if (event.altKey && !event.ctrlKey) {
    let m = /^Key([A-Z])$/.exec(event.code);
    if (m) return m[1].toLowerCase();
    m = /^Digit([0-9])$/.exec(event.code);
    if (m) return m[1];
    if (event.code === "Minus") return "-";
    if (event.code === "Equal") return "=";
  }
  return event.key;
}

function on_key(event) {
  if (!page.started) {
    if (!["Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock"].includes(event.key)) {
      event.preventDefault();
      start();  // this key only lets the page sound: the game never sees it
    }
    return;
  }
  if (event.isComposing || event.metaKey) return;
  if (!ended.hidden) return;
  const ctrl_break = event.ctrlKey && !event.altKey && (event.key === "c" || event.key === "C" ||
    event.key === "Pause" || event.key === "Cancel");
  if (ctrl_break) {
    event.preventDefault();
    page.break_pressed = true;
    page.keys.length = 0;
    if (page.sleep_wake) page.sleep_wake();
    wake_game();
    return;
  }
  const modifiers = (event.shiftKey ? KEY_SHIFT : 0) | (event.ctrlKey ? KEY_CTRL : 0) | (event.altKey ? KEY_ALT : 0);
  // The browser keeps its own Ctrl shortcuts (reload, close, paste); the game gets them all the same.
  if (!event.ctrlKey || event.altKey) event.preventDefault();
  page.keys.push({ key: key_of(event), modifiers: modifiers });
  wake_game();
}
document.addEventListener("keydown", on_key);
// A paste is not typed keys.
document.addEventListener("paste", (event) => event.preventDefault());

// ---------------------------------------------------------------------------------------------------
// The pet's files: in Emscripten's file system, kept in the browser's database between visits.

let persisting = null, persist_again = false;
function persist() {
  if (persisting) {
    persist_again = true;
    return persisting;
  }
  persisting = new Promise((resolve) => {
    FS.syncfs(false, (error) => {
      if (error) console.error("dinopet: the pet's files could not be stored", error);
      else page.syncs++;
      persisting = null;
      resolve();
      if (persist_again) {
        persist_again = false;
        persist();
      }
    });
  });
  return persisting;
}

function set_up_files() {
  FS.mkdir(SAVE_DIR);
  FS.mount(IDBFS, {}, SAVE_DIR);
  addRunDependency("pet files");
  FS.syncfs(true, (error) => {
    if (error) console.error("dinopet: the stored pet's files could not be read", error);
    FS.chdir(SAVE_DIR);
    // A first visit starts as the play command does: a dead pet's Live.dat, so the egg hatches.
    if (!FS.analyzePath(SAVE_DIR + "/Live.dat").exists) {
      FS.writeFile(SAVE_DIR + "/Live.dat", "Ded\r\n");
      persist();
    }
    // A save ends by renaming the new Live.dat into place: that is when it goes to the database.
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (String(to).startsWith(SAVE_DIR + "/") || !String(to).startsWith("/")) persist();
      return result;
    };
    removeRunDependency("pet files");
  });
}

function download(name) {
  const path = SAVE_DIR + "/" + name;
  if (!FS.analyzePath(path).exists) return;
  const blob = new Blob([FS.readFile(path)], { type: "application/octet-stream" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// Only the two files the game knows are taken, each under its own fixed name; the pet is then loaded by
// starting the page again.
async function upload(files) {
  let taken = 0;
  for (const file of files) {
    const name = PET_FILES.find((n) => n.toLowerCase() === file.name.toLowerCase());
    if (!name) continue;
    FS.writeFile(SAVE_DIR + "/" + name, new Uint8Array(await file.arrayBuffer()));
    taken++;
  }
  if (!taken) return;
  await persist();
  location.reload();
}

document.getElementById("download-live").addEventListener("click", () => download("Live.dat"));
document.getElementById("download-zorp").addEventListener("click", () => download("Zorp.dat"));
document.getElementById("load").addEventListener("change", (event) => upload(event.target.files));
document.getElementById("again").addEventListener("click", start_again);
for (const button of document.querySelectorAll("button, input"))
  button.addEventListener("keydown", (event) => { if (page.started && ended.hidden) event.preventDefault(); });

// ---------------------------------------------------------------------------------------------------
// Starting: the program loads meanwhile; the game begins at the first click or key once it is there.

let runtime_ready = false, wanted = false;
function start() {
  if (page.started) return;
  speaker.enable();
  wanted = true;
  gate.textContent = "Loading…";
  if (!runtime_ready) return;
  page.started = true;
  gate.hidden = true;
  document.activeElement && document.activeElement.blur();
  Module.callMain([]);
}
gate.addEventListener("click", start);
document.getElementById("screen").addEventListener("click", () => { if (!page.started) start(); });

window.Module = {
  page: page,
  preRun: [set_up_files],
  onRuntimeInitialized() {
    runtime_ready = true;
    gate.textContent = "Click or press a key to start (it lets the page play sound)";
    page.ready_ms = performance.now();
    if (wanted) start();
  },
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};

// For the tests and benchmarks.
window.dinopet = {
  page: page,
  screen: () => screen_canvas.snapshot(),
  tones: () => speaker.log,
  file: (name) => {
    const path = SAVE_DIR + "/" + name;
    return FS.analyzePath(path).exists ? Array.from(FS.readFile(path)) : null;
  },
  program: program,
};

function fit() {
  const room_w = window.innerWidth - 16, room_h = window.innerHeight - document.getElementById("bar").offsetHeight - 24;
  const scale = Math.max(0.25, Math.min(room_w / 640, room_h / 400));
  screen_canvas.canvas.style.width = Math.floor(640 * scale) + "px";
  screen_canvas.canvas.style.height = Math.floor(400 * scale) + "px";
}
window.addEventListener("resize", fit);
fit();

const script = document.createElement("script");
script.src = program + ".js";
document.body.appendChild(script);
