// What the browser test, the web benchmark and the picture command share: the static site served on this
// machine only, and Debian's chromium, headless, driven by playwright-core with a profile of its own.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".txt": "text/plain" };

// Serves `site` on 127.0.0.1 at a free port; resolves to { url, close }.
function serve(site) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(root, name === "/" ? "index.html" : name);
    // Only files inside the site, whatever the request's path says.
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({
      url: "http://127.0.0.1:" + server.address().port + "/",
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}

function chromium_path() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of ["/usr/bin", ...(process.env.PATH || "").split(path.delimiter)])
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  throw new Error("no chromium found (apt-get install chromium)");
}

// A headless chromium with its own profile directory, which stays for the next launch with the same
// `profile` (so that the browser's storage outlives the browser); `profile` null makes a fresh one.
async function launch(profile, viewport = { width: 1000, height: 700 }) {
  const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "dinopet-chromium-"));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: chromium_path(),
    headless: true,
    viewport: viewport,
    acceptDownloads: true,
    args: ["--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--no-first-run", "--autoplay-policy=user-gesture-required"],
  });
  const page = context.pages()[0] || (await context.newPage());
  return { context, page, profile: dir };
}

// Opens the page, waits until the program has loaded, and gives it the key that starts it.
async function open_and_start(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.dinopet && window.dinopet.page.ready_ms, null, { timeout: 20000 });
  await page.keyboard.press("Space");
}

module.exports = { serve, launch, open_and_start };
