// The published site (scripts/web dist) as a host would have it: the archive unpacked into a
// folder below the root of a plain static server (python3 -m http.server), played in Debian's
// chromium; then, with the server stopped, the page is opened again and plays from the offline
// copy. Every file asked for is found, and every name asked for but the page's and the service
// worker's carries its content hash. Usage: node dist.test.mjs ARCHIVE.zip SCREENSHOT_DIR
// (scripts/test.d/web-browser runs it).
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { canvasStats, launchBrowser, newTab, openPage, probe, sleep, start, tally, tap, throughToTheHouse,
         waitFor } from "./play.mjs";

const [archive, shots] = process.argv.slice(2);
if (!archive || !shots) {
  console.error("usage: node dist.test.mjs ARCHIVE.zip SCREENSHOT_DIR");
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

const { check, finish } = tally("dist");

// ---- the archive unpacked where a host would put it, and served as it is ------------------------
const root = mkdtempSync(join(tmpdir(), "dogweek-dist-"));
const folder = join(root, "games", "dogweek");
mkdirSync(folder, { recursive: true });
execFileSync("python3", ["-m", "zipfile", "-e", archive, folder]);
const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", root],
                     { stdio: ["ignore", "pipe", "ignore"] });
const port = await new Promise((done, fail) => {
  let text = "";
  server.stdout.on("data", (d) => {
    text += d;
    const m = /port (\d+)/.exec(text);
    if (m) done(Number(m[1]));
  });
  server.on("exit", () => fail(new Error("python3 -m http.server stopped: " + text)));
});
const base = `http://127.0.0.1:${port}/games/dogweek/`;
const offlineList = readFileSync(join(folder, "sw.js"), "utf8").match(/importScripts\("([^"]+)"\)/)[1];
const published = JSON.parse(/DOGWEEK_FILES = (\[.*\]);/.exec(readFileSync(join(folder, offlineList), "utf8"))[1]);

const browser = await launchBrowser();
const device = { hasTouch: false };
const { context, page, seen } = await openPage(browser, device);
const missing = [], unhashed = [];
const fixed = new Set(["", "index.html", "sw.js"]);
context.on("response", (r) => {
  const url = new URL(r.url());
  if (!url.href.startsWith(base)) return;
  const name = url.pathname.slice(new URL(base).pathname.length);
  if (r.status() >= 400) missing.push(`${name} ${r.status()}`);
  if (!fixed.has(name) && !/\.[0-9a-f]{10}\.[a-z0-9]+$/.test(name)) unhashed.push(name);
});

try {
  // ---- first visit, online ----------------------------------------------------------------------
  if (check("the unpacked site loads and the game starts", await start(page, base), seen.errors.join(" | "))) {
    check("taps lead to the house", await throughToTheHouse(page, device), JSON.stringify(await probe(page)));
    const before = (await probe(page)).dog;
    const at = await page.evaluate(([x, y]) => window.dogweek.worldToScreen(x, y), [before.x + 3, before.y]);
    await tap(page, device, at[0], at[1]);
    check("a tap on the floor makes the dog walk", await waitFor(page, ([x0]) => {
      const d = window.dogweek.probe().dog;
      return d && (d.state === "WALKING" || Math.abs(d.x - x0) > 0.5);
    }, [before.x], 5000));
    await page.screenshot({ path: join(shots, "dist-online.png") });
  }
  // The offline copy is whole once the service worker is active: it keeps every published file.
  const active = await page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then(() => true),
    new Promise((done) => setTimeout(() => done(false), 30000))]));
  check("the service worker starts", active);
  const kept = await page.evaluate(async () => {
    const name = (await caches.keys()).find((k) => k.startsWith("dogweek-"));
    return name ? (await (await caches.open(name)).keys()).length : 0;
  });
  check("the service worker keeps every published file offline", kept === published.length,
        `${kept} of ${published.length}`);
  check("every file the page asks for is there", missing.length === 0, missing.join(", "));
  check("every file but the page and the service worker is asked for by its hashed name", unhashed.length === 0,
        unhashed.slice(0, 5).join(", "));

  // ---- the host is gone: the page opens again from the offline copy -----------------------------
  server.kill();
  await new Promise((done) => server.once("exit", done));
  const { page: offline, seen: offlineSeen } = await newTab(context);
  let opened = false;
  try {
    opened = await start(offline, base);
  } catch (e) {
    check("with the server stopped the page opens from the offline copy", false, String(e).split("\n")[0]);
  }
  if (check("with the server stopped the game starts again", opened)) {
    check("and plays into the house", await throughToTheHouse(offline, device), JSON.stringify(await probe(offline)));
    await sleep(500);
    const pic = await offline.evaluate(canvasStats);
    check("offline, the picture is whole", pic.colours > 40 && pic.magenta === 0, `${pic.colours} colours, ${pic.magenta} magenta`);
    await offline.screenshot({ path: join(shots, "dist-offline.png") });
  }
  const errors = [...seen.errors, ...offlineSeen.errors];
  check("no errors on the console", errors.length === 0, errors.join(" | "));
} finally {
  await browser.close();
  server.kill();
  rmSync(root, { recursive: true, force: true });
}

finish();
