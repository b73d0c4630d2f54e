// What the browser tests do to the page as a player would: open it on a device, wait for the game
// to start, read the probe, tap, get through the menus and story into the house, and sample the
// canvas; and the static server they play the site from.
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, normalize } from "node:path";

// Serves the folder as any static server would, each response with `headers` besides its type;
// resolves to the server and its base address. `site` may be a function naming the folder at each
// request, null while the network is to look gone (every request refused).
export async function serveFolder(site, headers = {}) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".svg": "image/svg+xml",
                  ".json": "application/json", ".webmanifest": "application/manifest+json", ".ogg": "audio/ogg",
                  ".ttf": "font/ttf", ".png": "image/png", ".data": "application/octet-stream" };
  const server = createServer((req, res) => {
    const folder = typeof site === "function" ? site() : site;
    if (!folder) {
      res.writeHead(503);
      res.end();
      return;
    }
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    let file = join(folder, path);
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, "index.html");
    if (!file.startsWith(folder) || !existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", ...headers });
    createReadStream(file).pipe(res);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}

// A test's tally: each check passes or is kept among the failures (and printed as it fails);
// `finish` prints the count and ends the run, failing when any check failed.
export function tally(name) {
  const t = {
    passed: 0,
    failures: [],
    check(what, ok, detail = "") {
      if (ok) t.passed++;
      else {
        t.failures.push(what + (detail ? " (" + detail + ")" : ""));
        console.log(`FAIL ${name}: ${what} ${detail}`);
      }
      return ok;
    },
    finish() {
      console.log(`${name}: ${t.passed} passed, ${t.failures.length} failed`);
      process.exit(t.failures.length ? 1 : 0);
    },
  };
  return t;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function waitFor(page, fn, arg, ms) {
  try {
    await page.waitForFunction(fn, arg, { timeout: ms, polling: 100 });
    return true;
  } catch {
    return false;
  }
}

// Debian's chromium, through playwright-core from npm.
export async function launchBrowser(args = ["--autoplay-policy=no-user-gesture-required"]) {
  const { chromium } = createRequire(import.meta.url)("playwright-core");
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  return chromium.launch({ executablePath, args: ["--no-sandbox", ...args] });
}

// What a tab shows on its console: the errors (the page's uncaught ones too) and every line.
export function watch(page) {
  const seen = { errors: [], logs: [] };
  page.on("console", (m) => {
    if (m.type() === "error") seen.errors.push(m.text());
    seen.logs.push(m.text());
  });
  page.on("pageerror", (e) => seen.errors.push(String(e)));
  return seen;
}

// A new tab in `context`, its console watched.
export async function newTab(context) {
  const page = await context.newPage();
  return { page, seen: watch(page) };
}

// A browser context as the device has it (its window, pixel ratio, touch; a desktop window of
// 1280x720 when none is given), `init` run in every tab before the page's own script, and its
// first tab.
export async function openPage(browser, device = {}, { init, arg, locale } = {}) {
  const { viewport = { width: 1280, height: 720 }, deviceScaleFactor = 1, isMobile = false, hasTouch = false } = device;
  const context = await browser.newContext({ viewport, deviceScaleFactor, isMobile, hasTouch,
                                             ...(locale ? { locale } : {}) });
  if (init) await context.addInitScript(init, arg);
  return { context, ...(await newTab(context)) };
}

// True once the game in the page runs and answers the probe.
export const started = (page, ms = 30000) =>
  waitFor(page, () => window.dogweek && window.dogweek.ready && window.dogweek.probe(), null, ms);

// Loads `url` and waits for the game to start.
export async function start(page, url) {
  await page.goto(url);
  return started(page);
}

export const probe = (page) => page.evaluate(() => window.dogweek.probe());

export async function tap(page, device, x, y) {
  if (device.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// Menus and story panels come first once the game has them: press what leads on until the dog is
// in the house and free to move (story panels take their time, so this waits up to half a minute).
export async function throughToTheHouse(page, device) {
  const until = Date.now() + 30000;
  while (Date.now() < until) {
    const p = await probe(page);
    if (p && p.scene === "house") {
      if (p.hud === "READY" && p.dog && !p.help && !p.paused) return true;
      // The first morning opens the help panel: it closes with its own button.
      const controls = await page.evaluate(() => window.dogweek.controls());
      const close = controls.find((c) => /close|resume/i.test(c.path));
      if (close) await tap(page, device, close.x + close.w / 2, close.y + close.h / 2);
    } else {
      const controls = await page.evaluate(() => window.dogweek.controls());
      const next = controls.find((c) => /play|start|continue|next|skip|ok/i.test(c.path)) || controls[0];
      if (next) await tap(page, device, next.x + next.w / 2, next.y + next.h / 2);
    }
    await sleep(600);
  }
  return false;
}

// Samples the canvas: how many colours it shows and how much of it is the placeholder's magenta.
export function canvasStats() {
  const c = document.getElementById("game");
  const copy = document.createElement("canvas");
  copy.width = 160;
  copy.height = Math.max(1, Math.round(160 * c.height / c.width));
  const g = copy.getContext("2d");
  g.drawImage(c, 0, 0, copy.width, copy.height);
  const px = g.getImageData(0, 0, copy.width, copy.height).data;
  const colours = new Set();
  let magenta = 0;
  for (let i = 0; i < px.length; i += 4) {
    colours.add((px[i] >> 4) * 256 + (px[i + 1] >> 4) * 16 + (px[i + 2] >> 4));
    if (px[i] > 240 && px[i + 1] < 20 && px[i + 2] > 240) magenta++;
  }
  return { colours: colours.size, magenta, width: c.width, height: c.height };
}
