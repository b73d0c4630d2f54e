// The browser build played in Debian's chromium: on a phone held sideways and upright (touch) and
// on a desktop window, load the page, tap through to the house, tap the floor and see the dog
// walk, check the picture (not blank, no placeholder), reload and see the saved game read back,
// and no errors on the console. Usage: node browser.test.mjs SITE_DIR SCREENSHOT_DIR
// (scripts/test.d/web-browser runs it; playwright-core comes from npm, chromium from Debian).
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, mkdirSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, normalize } from "node:path";
import { canvasStats, probe, sleep, tap, throughToTheHouse, waitFor } from "./play.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error("usage: node browser.test.mjs SITE_DIR SCREENSHOT_DIR");
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

// ---- a static server, as any would serve the folder ---------------------------------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".svg": "image/svg+xml",
                ".json": "application/json", ".webmanifest": "application/manifest+json", ".ogg": "audio/ogg",
                ".ttf": "font/ttf", ".png": "image/png", ".data": "application/octet-stream" };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
  let file = join(site, path);
  if (existsSync(file) && statSync(file).isDirectory()) file = join(file, "index.html");
  if (!file.startsWith(site) || !existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
  createReadStream(file).pipe(res);
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const base = `http://127.0.0.1:${server.address().port}/`;

const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath, args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"] });

// Device pixels 2400x1080 and 1080x2400 (a 20:9 phone at ratio 3), and a 1280x720 desktop window.
const devices = [
  { name: "phone-landscape", viewport: { width: 800, height: 360 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  // Upright, as a phone whose browser cannot decode Ogg Vorbis: the page decodes the sound itself.
  { name: "phone-portrait", viewport: { width: 360, height: 800 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    noOggVorbis: true },
  { name: "desktop", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
];

const failures = [];
let passed = 0;
function check(device, what, ok, detail = "") {
  if (ok) {
    passed++;
  } else {
    failures.push(`${device}: ${what}${detail ? " (" + detail + ")" : ""}`);
    console.log(`FAIL ${device}: ${what} ${detail}`);
  }
  return ok;
}

// A browser that neither offers nor decodes Ogg Vorbis (as older Safari).
function withoutOggVorbis() {
  const canPlay = HTMLMediaElement.prototype.canPlayType;
  HTMLMediaElement.prototype.canPlayType = function (type) { return /ogg/.test(type) ? "" : canPlay.call(this, type); };
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (data, ...rest) {
    const b = new Uint8Array(data, 0, 4);
    if (String.fromCharCode(...b) === "OggS") return Promise.reject(new DOMException("no Ogg Vorbis here", "EncodingError"));
    return decode.call(this, data, ...rest);
  };
}

for (const device of devices) {
  const context = await browser.newContext({ viewport: device.viewport, deviceScaleFactor: device.deviceScaleFactor,
                                             isMobile: device.isMobile, hasTouch: device.hasTouch });
  const page = await context.newPage();
  if (device.noOggVorbis) await page.addInitScript(withoutOggVorbis);
  const errors = [], logs = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    logs.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  const n = device.name;

  await page.goto(base);
  const ready = await waitFor(page, () => window.dogweek && window.dogweek.ready && window.dogweek.probe(), null, 30000);
  if (!check(n, "the page loads and the game starts", ready, errors.join(" | "))) {
    await context.close();
    continue;
  }
  check(n, "the title", (await page.title()) === "dogweek");
  const size = await page.evaluate(canvasStats);
  check(n, "the canvas fills the screen in device pixels",
        size.width === device.viewport.width * device.deviceScaleFactor &&
        size.height === device.viewport.height * device.deviceScaleFactor, `${size.width}x${size.height}`);
  check(n, "taps lead to the house", await throughToTheHouse(page, device), JSON.stringify(await probe(page)));
  // The taps woke the sound: the day music, a score of sections, is playing with the ambience.
  const music = await waitFor(page, () => window.dogweek.sounding().includes("music-day.score"), null, 5000);
  check(n, "the house plays its music", music,
        JSON.stringify(await page.evaluate(() => window.dogweek.sounding())) + " " +
        logs.filter((l) => l.startsWith("Audio:")).join(" | "));

  if (device.isMobile) {
    const small = (await page.evaluate(() => window.dogweek.controls())).filter((c) => c.w < 48 || c.h < 48);
    check(n, "every control is at least 48 CSS pixels", small.length === 0,
          small.map((c) => `${c.path} ${c.w.toFixed(0)}x${c.h.toFixed(0)}`).join(", "));
  }

  // The floor beside the dog: the dog walks there.
  const before = (await probe(page)).dog;
  if (check(n, "the probe shows the dog", before !== null)) {
    const target = { x: before.x + 3, y: before.y };
    const at = await page.evaluate(([x, y]) => window.dogweek.worldToScreen(x, y), [target.x, target.y]);
    await tap(page, device, at[0], at[1]);
    const walked = await waitFor(page, ([x0]) => {
      const d = window.dogweek.probe().dog;
      return d && (d.state === "WALKING" || Math.abs(d.x - x0) > 0.5);
    }, [before.x], 5000);
    check(n, "a tap on the floor makes the dog walk", walked);
    await sleep(1500);
    const after = (await probe(page)).dog;
    check(n, "the dog came nearer the tapped point", Math.abs(after.x - target.x) < Math.abs(before.x - target.x) - 1,
          `from ${before.x.toFixed(2)} to ${after.x.toFixed(2)}, tapped ${target.x.toFixed(2)}`);
  }

  await page.screenshot({ path: join(shots, `${n}.png`) });
  const pic = await page.evaluate(canvasStats);
  check(n, "the picture is not blank", pic.colours > 40, `${pic.colours} colours`);
  check(n, "no placeholder picture", pic.magenta === 0 && (await page.evaluate(() => window.dogweek.placeholders())) === 0,
        `${pic.magenta} magenta samples`);

  // Leaving the page saves; the reloaded game reads the save back.
  const firstLoad = logs.filter((l) => / LoadData path .*data_\d+\.dat exists /.test(l));
  check(n, "a fresh visit finds no saved level", firstLoad.length > 0 && firstLoad.every((l) => l.endsWith("exists False")),
        firstLoad.join(" | "));
  const left = await probe(page);
  const record = `/dogweek/data_${left.buildIndex}.dat`;
  logs.length = 0;
  await page.reload();
  const again = await waitFor(page, () => window.dogweek && window.dogweek.ready && window.dogweek.probe(), null, 30000);
  check(n, "the page comes back after a reload", again);
  if (again) {
    const records = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("dogweek:")));
    check(n, `the level left (${left.scene}) is saved in the browser's storage`,
          records.includes("dogweek:" + record), records.join(", "));
    await throughToTheHouse(page, device);
    const back = logs.filter((l) => l.includes(` LoadData path ${record} exists True`));
    const damaged = logs.filter((l) => /damaged file/.test(l));
    check(n, "the saved level comes back after the reload", back.length > 0 && damaged.length === 0,
          logs.filter((l) => /LoadData|damaged/.test(l)).join(" | "));
  }
  check(n, "no errors on the console", errors.length === 0, errors.join(" | "));
  await context.close();
}

// ---- every control on a Pixel 7's screen, held upright and sideways -------------------------------
// The probe lists every live control in device pixels with what covers it and the safe area. In the
// states a new player meets first (the menu, the first morning's help, play, the pause menu), each
// control a press can reach (none of a layer that takes every press lies over it) must be reached
// over all of it, lie wholly inside the safe area, be at least 48 CSS px each way and keep clear
// of the others. The same rules as tests/bot/controls_on_screen.py, in the browser.
async function controlsOnPixel7() {
  const ratio = 2.625;
  for (const [name, viewport] of [["pixel7-portrait", { width: 412, height: 915 }],
                                  ["pixel7-landscape", { width: 915, height: 412 }]]) {
    const device = { hasTouch: true };
    const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(base);
    if (!check(name, "the page loads", await waitFor(page, () => window.dogweek && window.dogweek.ready &&
                                                       window.dogweek.probe(), null, 30000))) {
      await context.close();
      continue;
    }
    const look = async (state, wanted) => {
      const p = await probe(page);
      const { w, h, safe } = p.screen;
      const live = p.controls.filter((c) => !c.underLayer);
      const bad = [];
      for (const c of live) {
        if (c.reach < 1) bad.push(`${c.path} ${Math.round((1 - c.reach) * 100)}% covered by ${c.coveredBy}`);
        if (c.x < safe.left - 0.5 || c.y < safe.top - 0.5 || c.x + c.w > w - safe.right + 0.5 ||
            c.y + c.h > h - safe.bottom + 0.5) bad.push(`${c.path} outside the safe area`);
        if (Math.min(c.w, c.h) / ratio < 47.5) bad.push(`${c.path} ${(c.w / ratio).toFixed(0)}x${(c.h / ratio).toFixed(0)} CSS px`);
      }
      live.forEach((a, i) => live.slice(i + 1).forEach((b) => {
        const across = Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
        const down = Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y);
        if (across > 0.5 && down > 0.5) bad.push(`${a.path} and ${b.path} overlap`);
      }));
      check(name, `every control of ${state} lies on the screen`, live.length > 0 && wanted(p) && bad.length === 0,
            `${p.scene}: ${bad.join(", ")}`);
    };
    await waitFor(page, () => window.dogweek.probe().scene === "mainMenu", null, 10000);
    await look("the main menu", (p) => p.scene === "mainMenu");
    // Play on a new game opens the opening story, which ends in the house with the help panel up.
    const until = Date.now() + 40000;
    while (Date.now() < until && !(await probe(page)).help) {
      const p = await probe(page);
      const play = p.controls.find((c) => /Menu\/Play$/.test(c.path));
      if (play) await tap(page, device, (play.x + play.w / 2) / ratio, (play.y + play.h / 2) / ratio);
      await sleep(500);
    }
    await look("the first morning's help", (p) => p.help === true);
    await throughToTheHouse(page, device);
    await look("play in the house", (p) => p.scene === "house" && !p.help);
    const pause = (await probe(page)).controls.find((c) => /PauseButton$/.test(c.path));
    if (pause) await tap(page, device, (pause.x + pause.w / 2) / ratio, (pause.y + pause.h / 2) / ratio);
    await waitFor(page, () => window.dogweek.probe().paused, null, 3000);
    await look("the pause menu", (p) => p.paused === true);
    await page.screenshot({ path: join(shots, `${name}-paused.png`) });
    await context.close();
  }
}
await controlsOnPixel7();

// ---- the keyboard in the browser -------------------------------------------------------------------
// Tab moves the focus through the menu's controls in the probe's order; in the house a held arrow
// walks the dog and letting go stops it; Escape pauses, Tab reaches the pause menu's buttons and
// Enter presses the focused one.
async function keysInTheBrowser() {
  const device = devices.find((d) => d.name === "desktop");
  const n = "keys";
  const context = await browser.newContext({ viewport: device.viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(base);
  await waitFor(page, () => window.dogweek && window.dogweek.ready && window.dogweek.probe(), null, 30000);
  await waitFor(page, () => window.dogweek.probe().scene === "mainMenu", null, 10000);
  const reachable = (p) => p.controls.filter((c) => c.interactable && c.reach > 0 && !c.underLayer).map((c) => c.path);
  const order = reachable(await probe(page));
  const seen = [];
  for (let i = 0; i < order.length; ++i) {
    await page.keyboard.press("Tab");
    await sleep(150);
    seen.push((await probe(page)).focus);
  }
  check(n, "Tab walks the menu's controls in order", JSON.stringify(seen) === JSON.stringify(order),
        `${seen.join(", ")} vs ${order.join(", ")}`);
  await throughToTheHouse(page, device);
  const before = (await probe(page)).dog;
  if (check(n, "the keys reach the house", before !== null)) {
    await page.keyboard.down("ArrowRight");
    await sleep(600);
    await page.keyboard.up("ArrowRight");
    await sleep(300);
    const after = (await probe(page)).dog;
    check(n, "a held arrow walks the dog and letting go stops it", after.x > before.x + 0.5 && after.state === "IDLE",
          `${before.x.toFixed(2)} -> ${after.x.toFixed(2)}, ${after.state}`);
    await page.keyboard.press("Escape");
    const paused = await waitFor(page, () => window.dogweek.probe().paused, null, 3000);
    check(n, "Escape pauses", paused);
    const menu = reachable(await probe(page));
    await page.keyboard.press("Tab");
    await sleep(150);
    check(n, "Tab reaches the pause menu", menu.includes((await probe(page)).focus), (await probe(page)).focus);
    await page.screenshot({ path: join(shots, "keys-paused-focus.png") });
  }
  await context.close();
}
await keysInTheBrowser();

await browser.close();
server.close();
writeFileSync(join(shots, "result.txt"), failures.length ? failures.join("\n") + "\n" : "all passed\n");
console.log(`web-browser: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
