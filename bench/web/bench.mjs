// The browser build measured against the web yardstick (bench/yardstick/web) on a mid-range
// phone: Chromium's Pixel 7 emulation with the CPU slowed 4x, game and yardstick page by page in
// turn (A B A B ...), medians over the rounds. Prints one table: figure, game, yardstick, ratio,
// target. Usage: node bench.mjs SITE YARDSTICK [--rounds N] [--memory-seconds S] [--json FILE]
// (scripts/bench web runs it; playwright-core comes from npm, chromium from Debian).
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, normalize, resolve } from "node:path";

const require = createRequire(import.meta.url);
const { chromium, devices } = require("playwright-core");

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const [site, yardstick] = args.filter((a, i) => !a.startsWith("--") && !(i > 0 && args[i - 1].startsWith("--")));
if (!site || !yardstick) {
  console.error("usage: node bench.mjs SITE YARDSTICK [--rounds N] [--memory-seconds S] [--json FILE]");
  process.exit(2);
}
const rounds = Math.max(1, Number(option("--rounds", 5)));
const memorySeconds = Math.max(5, Number(option("--memory-seconds", 120)));
const jsonOut = option("--json", "");
const THROTTLE = 4;
const WALK_SECONDS = 6;

// ---- one static server: the game under /game/, the yardstick under /yardstick/ ------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".svg": "image/svg+xml",
                ".json": "application/json", ".webmanifest": "application/manifest+json", ".ogg": "audio/ogg",
                ".ttf": "font/ttf", ".png": "image/png", ".data": "application/octet-stream" };
const roots = { game: resolve(site), yardstick: resolve(yardstick) };
const server = createServer((req, res) => {
  const url = decodeURIComponent(new URL(req.url, "http://x").pathname);
  const m = /^\/(game|yardstick)(\/.*)?$/.exec(url);
  const root = m && roots[m[1]];
  let file = root ? join(root, normalize(m[2] || "/")) : "";
  if (file && existsSync(file) && statSync(file).isDirectory()) file = join(file, "index.html");
  if (!root || !file.startsWith(root) || !existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                       "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp" });
  createReadStream(file).pipe(res);
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const base = `http://127.0.0.1:${server.address().port}`;

const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath, args: ["--no-sandbox", "--enable-blink-features=ForceEagerMeasureMemory"] });
const phone = devices["Pixel 7"];

// Before any script of the page: the time of the first picture drawn on a canvas while the
// loading cover is away (the yardstick has none), and every animation frame's time stamp.
function instrument() {
  window.__bench = { firstDraw: 0, frames: [] };
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...a) {
    if (!window.__bench.firstDraw && this.canvas.isConnected) {
      const cover = document.getElementById("loading");
      if (!cover || cover.style.opacity === "0" || cover.style.display === "none")
        window.__bench.firstDraw = performance.now();
    }
    return draw.apply(this, a);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => raf((t) => {
    window.__bench.frames.push(t);
    fn(t);
  });
}

async function open(path) {
  const context = await browser.newContext({ ...phone });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: THROTTLE });
  await cdp.send("Performance.enable");
  await page.addInitScript(instrument);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(base + path);
  return { context, page, cdp, errors };
}

// The game marks the frame its loading cover lifts from (the first whole frame); a page without
// the mark is timed by its first drawImage with the cover away.
async function firstDraw(page) {
  const mark = () => (window.dogweek && window.dogweek.firstFrame) || window.__bench.firstDraw;
  await page.waitForFunction(mark, null, { timeout: 120000, polling: 50 });
  return page.evaluate(mark);
}

// Intervals between animation frames over `seconds`, as milliseconds.
async function intervals(page, seconds, during) {
  const from = await page.evaluate(() => window.__bench.frames.length);
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) await (during ? during() : new Promise((d) => setTimeout(d, 200)));
  const t = await page.evaluate((k) => window.__bench.frames.slice(k), from);
  const out = [];
  for (let i = 1; i < t.length; i++) out.push(t[i] - t[i - 1]);
  return out;
}

// What the page holds in memory as the browser itself counts it for the page (script heap,
// canvases, documents such as SVG pictures): measureUserAgentSpecificMemory, which needs a
// cross-origin isolated page (the server sends the headers for it), plus the engine's memory,
// which that leaves out.
async function memory(s) {
  const r = await s.page.evaluate(() => performance.measureUserAgentSpecificMemory());
  const engine = await s.page.evaluate(() => (window.dogweek && window.dogweek.memory ? window.dogweek.memory() : 0));
  return r.bytes + engine;
}

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const median = (xs) => quantile(xs, 0.5);

// The dog sent to and fro across the floor for as long as it is measured.
async function walkTheDog(page) {
  const dog = await page.evaluate(() => window.dogweek.probe().dog);
  if (!dog) throw new Error("the house shows no dog");
  let side = 1;
  return async () => {
    const now = await page.evaluate(() => window.dogweek.probe().dog);
    if (now.state !== "WALKING") {
      const at = await page.evaluate(([x, y]) => window.dogweek.worldToScreen(x, y), [dog.x + side * 3, dog.y]);
      await page.touchscreen.tap(at[0], at[1]);
      side = -side;
    }
    await new Promise((d) => setTimeout(d, 250));
  };
}

const figures = { menu: [], house: [], p50: [], p95: [], memory: [] };
const sticks = { first: [], p50: [], p95: [], memory: [] };
const memorySince = async (s, t0) => {
  const left = memorySeconds * 1000 - (Date.now() - t0);
  if (left > 0) await new Promise((d) => setTimeout(d, left));
  return memory(s);
};

for (let round = 0; round < rounds; round++) {
  // The main menu: the first frame only.
  let s = await open("/game/");
  figures.menu.push(await firstDraw(s.page));
  await s.context.close();

  // The yardstick: first frame, frames, memory.
  let t0 = Date.now();
  s = await open("/yardstick/");
  sticks.first.push(await firstDraw(s.page));
  const y = await intervals(s.page, WALK_SECONDS);
  sticks.p50.push(median(y));
  sticks.p95.push(quantile(y, 0.95));
  sticks.memory.push(await memorySince(s, t0));
  await s.context.close();

  // The house: first frame, frames with the dog walking, memory.
  t0 = Date.now();
  s = await open("/game/?scene=house");
  figures.house.push(await firstDraw(s.page));
  await s.page.waitForFunction(() => window.dogweek.ready && window.dogweek.probe() && window.dogweek.probe().dog,
                               null, { timeout: 60000, polling: 100 });
  await new Promise((d) => setTimeout(d, 1000));
  const g = await intervals(s.page, WALK_SECONDS, await walkTheDog(s.page));
  figures.p50.push(median(g));
  figures.p95.push(quantile(g, 0.95));
  figures.memory.push(await memorySince(s, t0));
  if (s.errors.length) console.error("bench web: page errors: " + s.errors.join(" | "));
  await s.context.close();
  console.error(`bench web: round ${round + 1}/${rounds} done`);
}
await browser.close();
server.close();

// ---- the table ------------------------------------------------------------------------------------
const ms = (v) => `${v.toFixed(v < 100 ? 1 : 0)} ms`;
const mb = (v) => `${(v / 1048576).toFixed(1)} MB`;
let siteBytes = 0;
try {
  siteBytes = Number(execFileSync("sh", ["-c", `find "${roots.game}" -type f -exec gzip -9 -c {} \\; | wc -c`]).toString());
} catch { /* reported as 0 */ }
const rows = [
  ["first drawn frame, main menu", median(figures.menu), median(sticks.first), ms, { ratio: 5 }],
  ["first drawn frame, house", median(figures.house), median(sticks.first), ms, { ratio: 8 }],
  ["frame interval p50, dog walking in the house", median(figures.p50), median(sticks.p50), ms, { abs: 17.5 }],
  ["frame interval p95, dog walking in the house", median(figures.p95), median(sticks.p95), ms, { abs: 25 }],
  [`browser memory after ${memorySeconds} s`, median(figures.memory), median(sticks.memory), mb, { ratio: 3 }],
  ["site gzipped", siteBytes, NaN, mb, { abs: 2 * 1048576 }],
];
const table = [["figure", "game", "yardstick", "ratio", "target", "met"]];
let allMet = true;
const json = {};
for (const [name, game, stick, unit, target] of rows) {
  const ratio = game / stick;
  const met = target.ratio !== undefined ? ratio <= target.ratio : game <= target.abs;
  allMet = allMet && met;
  json[name] = { game, yardstick: stick, ratio, met };
  table.push([name, unit(game), Number.isFinite(stick) ? unit(stick) : "—", Number.isFinite(ratio) ? `${ratio.toFixed(1)}x` : "—",
              target.ratio !== undefined ? `≤ ${target.ratio}x` : `≤ ${unit(target.abs)}`, met ? "yes" : "NO"]);
}
const widths = table[0].map((_, c) => Math.max(...table.map((r) => r[c].length)));
console.log(`Pixel 7, CPU ${THROTTLE}x slower, ${rounds} rounds, medians`);
for (const r of table) console.log(r.map((cell, c) => cell.padEnd(widths[c])).join("  "));
if (jsonOut) writeFileSync(jsonOut, JSON.stringify(json, null, 1));
process.exit(allMet ? 0 : 1);
