// The browser build played in Debian's chromium: on a phone held sideways and upright (touch) and
// on a desktop window, load the page, tap through to the house, tap the floor and see the dog
// walk, check the picture (not blank, no placeholder), pause and resume by Escape and by the back
// gesture, bring Iris her shoes, hide and kill the tab, and see Continue bring back the day, the
// mood and the items, after a reload too; then damaged records, full or switched-off storage and
// two tabs at once; and no errors on the console. Usage: node browser.test.mjs SITE_DIR SCREENSHOT_DIR
// (scripts/test.d/web-browser runs it; playwright-core comes from npm, chromium from Debian).
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { canvasStats, launchBrowser, newTab, openPage, probe, serveFolder, sleep, start, started, tally, tap,
         throughToTheHouse, waitFor } from "./play.mjs";

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error("usage: node browser.test.mjs SITE_DIR SCREENSHOT_DIR");
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

// ---- a static server, as any would serve the folder ---------------------------------------------
const { server, base } = await serveFolder(site);

const browser = await launchBrowser();

// A Pixel 7 held sideways and upright (2400x1080 device pixels at ratio 2.625), and a 1280x720
// desktop window.
const devices = [
  { name: "phone-landscape", viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  // Upright, as a phone whose browser cannot decode Ogg Vorbis: the page decodes the sound itself.
  { name: "phone-portrait", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
    noOggVorbis: true },
  { name: "desktop", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
];

const checks = tally("web-browser");
const check = (device, what, ok, detail = "") => checks.check(`${device}: ${what}`, ok, detail);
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

// What the test is doing, for a run that stalls.
const begun = Date.now();
const say = (what) => console.log(`[${((Date.now() - begun) / 1000).toFixed(0)} s] ${what}`);
// ---- playing by taps, as a player does ----------------------------------------------------------

// Taps toward a world point until the dog stands near it: the point itself when it is on the
// screen, else the farthest point toward it that is (the view follows the dog). A press close to
// the dog would bark or put down what it carries, so a near point is pressed past it. Each press
// is left to end its walk before the next.
async function walkTo(page, device, x, y, near = 1.2, ms = 15000, done = () => false) {
  const until = Date.now() + ms;
  const vp = page.viewportSize();
  while (Date.now() < until) {
    const p = await probe(page), d = p.dog;
    if (!d) return false;
    const dist = Math.hypot(x - d.x, y - d.y);
    if (dist < near || done(p)) return true;
    const reach = Math.max(dist, 2.2);
    const gx = d.x + (x - d.x) / dist * reach, gy = d.y + (y - d.y) / dist * reach;
    const [to, from] = await page.evaluate(([x, y, dx, dy]) => [window.dogweek.worldToScreen(x, y),
                                                                 window.dogweek.worldToScreen(dx, dy)], [gx, gy, d.x, d.y]);
    // Clear of the HUD along the edges.
    const lo = [vp.width * 0.12, vp.height * 0.18], hi = [vp.width * 0.88, vp.height * 0.85];
    let t = 1;
    for (let k = 0; k < 2; k++) {
      const delta = to[k] - from[k];
      if (to[k] < lo[k]) t = Math.min(t, (lo[k] - from[k]) / delta);
      if (to[k] > hi[k]) t = Math.min(t, (hi[k] - from[k]) / delta);
    }
    t = Math.max(0, t);
    let at = [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t];
    // Where the view can follow no further (the dog by the house's end), the box's edge lies
    // near the dog, and a press within the game's drop reach (1.5) puts the carried thing down
    // where it is pressed, perhaps against a wall: the way itself is pressed then, kept on the
    // screen. The view scales world to screen alike in both directions, so a press's world
    // distance from the dog is its screen distance over the screen length of `reach`.
    const worldFromDog = (p) => reach * Math.hypot(p[0] - from[0], p[1] - from[1]) /
                                Math.max(1e-6, Math.hypot(to[0] - from[0], to[1] - from[1]));
    const clearOfDrop = 2.0;
    if (worldFromDog(at) < clearOfDrop) {
      at = [Math.min(Math.max(to[0], 8), vp.width - 8), Math.min(Math.max(to[1], 8), vp.height - 8)];
      if (worldFromDog(at) < clearOfDrop) return false;
    }
    await tap(page, device, at[0], at[1]);
    await sleep(200);
    await waitFor(page, () => window.dogweek.probe().dog.state !== "WALKING", null, 4000);
  }
  return false;
}

const itemTypes = (p) => (p.items || []).map((i) => i.type);

// Monday's worry: the shoes from beside the den sofa to Iris once she thinks of them (7:30).
// The way round the walls is the one the runner's Iris test walks.
async function deliverShoes(page, device) {
  for (const [x, y] of [[6, -0.2], [6, -4]]) await walkTo(page, device, x, y);
  const shoes = (await probe(page)).items.find((i) => i.type === "SHOES");
  if (!shoes) return "no shoes in the house";
  const carried = (p) => p.dog.mouth === "SHOES";
  await walkTo(page, device, shoes.x, shoes.y, 0.3, 15000, carried);
  if (!(await waitFor(page, () => window.dogweek.probe().dog.mouth === "SHOES", null, 4000))) return "the dog did not pick the shoes up";
  for (const [x, y] of [[6, -4], [6, 0], [30, 0.2]]) await walkTo(page, device, x, y);
  // Upright, the way to her can pass Iris once she thinks of them, and the shoes are given on it.
  if (!(await waitFor(page, () => {
    const p = window.dogweek.probe();
    const given = !(p.items || []).some((i) => i.type === "SHOES") && p.dog.mouth !== "SHOES";
    return p.iris.thought === "SHOES" || given;
  }, null, 60000))) return "Iris never thought of her shoes";
  const until = Date.now() + 40000;
  while (Date.now() < until) {
    const p = await probe(page);
    if (!itemTypes(p).includes("SHOES") && p.dog.mouth !== "SHOES") return "";
    const given = (q) => !itemTypes(q).includes("SHOES") && q.dog.mouth !== "SHOES";
    const lying = p.dog.mouth !== "SHOES" && (p.items || []).find((i) => i.type === "SHOES");
    // Put down on the way (a press that fell on the dog): taken up again first.
    if (lying) await walkTo(page, device, lying.x, lying.y, 0.3, 8000, carried);
    else if (p.iris && p.iris.present) await walkTo(page, device, p.iris.x, p.iris.y, 0.1, 3000, given);
    else await sleep(200);
  }
  return "the shoes never reached Iris";
}

// What a player sees of the progress kept: the day, the mood and the items lying about.
const kept = (p) => ({ day: p.day, mood: p.mood, shoes: itemTypes(p).includes("SHOES") });

// From the title, the menu's Play (a continue where there is progress) until the dog is free in
// the house; the scenes passed on the way.
async function continueGame(page, device) {
  const scenes = new Set();
  const until = Date.now() + 20000;
  while (Date.now() < until) {
    const p = await probe(page);
    scenes.add(p.scene);
    if (p.scene === "house" && p.hud === "READY") return { scenes, probe: p };
    if (p.scene === "mainMenu") {
      const play = (await page.evaluate(() => window.dogweek.controls())).find((c) => /Menu\/Play$/.test(c.path));
      if (play) await tap(page, device, play.x + play.w / 2, play.y + play.h / 2);
    }
    await sleep(300);
  }
  return { scenes, probe: await probe(page) };
}

// Several frames drawn only where they changed, each against the same frame drawn whole: "" when
// they match, else what differed.
async function drawnInPartsAsWhole(page) {
  for (let i = 0; i < 4; i++) {
    await page.evaluate(() => window.dogweek.checkRedraw());
    if (!(await waitFor(page, () => window.dogweek.redrawChecked() !== null, null, 5000))) return "no frame was drawn in parts";
    const r = await page.evaluate(() => window.dogweek.redrawChecked());
    // A stray edge pixel or two is smoothing; a picture left behind or missed is many.
    if (r.differ > 16) return `frame ${i + 1}: ${r.differ} pixels differ, within ${r.box.join(", ")}`;
    await sleep(150);
  }
  return "";
}

function checkKept(n, what, run, want) {
  check(n, `${what}: Continue leads to the house, not the opening story`,
        run.probe.scene === "house" && !run.scenes.has("cutscene1"), [...run.scenes].join(" > "));
  check(n, `${what}: the same day, mood and items`, JSON.stringify(kept(run.probe)) === JSON.stringify(want),
        `${JSON.stringify(kept(run.probe))}, want ${JSON.stringify(want)}`);
  check(n, `${what}: no first-time help again`, run.probe.help === false);
}

// Phones hide a tab without a word and may kill it later: hiding as the browser reports it.
async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
}
// A killed tab hears nothing more: the game gets none of the page's last events, then it closes.
async function kill(page) {
  await page.evaluate(() => {
    Module._dw_web_close = () => {};
    Module._dw_web_focus = () => {};
  });
  await page.close();
}

// ---- each screen: start, deliver, hide and kill, reload, Escape and back ------------------------

for (const device of devices) {
  // In every tab of this device, the ones after the killed one too.
  let { context, page, seen } = await openPage(browser, device, { init: device.noOggVorbis ? withoutOggVorbis : null });
  const n = device.name;

  say(`${n}: a new visit`);
  if (!check(n, "the page loads and the game starts", await start(page, base), seen.errors.join(" | "))) {
    await context.close();
    continue;
  }
  check(n, "the title", (await page.title()) === "dogweek");
  const size = await page.evaluate(canvasStats);
  check(n, "the canvas fills the screen in device pixels",
        size.width === Math.round(device.viewport.width * device.deviceScaleFactor) &&
        size.height === Math.round(device.viewport.height * device.deviceScaleFactor), `${size.width}x${size.height}`);
  check(n, "taps lead to the house", await throughToTheHouse(page, device), JSON.stringify(await probe(page)));
  // The taps woke the sound: the day music, a score of sections, is playing with the ambience.
  const music = await waitFor(page, () => window.dogweek.sounding().includes("music-day.score"), null, 5000);
  check(n, "the house plays its music", music,
        JSON.stringify(await page.evaluate(() => window.dogweek.sounding())) + " " +
        seen.logs.filter((l) => l.startsWith("Audio:")).join(" | "));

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
    // The dog walking, Iris asleep with her Z's rising under the HUD: frames drawn in parts.
    const redraw = await drawnInPartsAsWhole(page);
    check(n, "a frame drawn only where it changed is the frame drawn whole", redraw === "", redraw);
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

  // Escape and the back gesture pause the day and, again, resume it; the page stays.
  const url = page.url();
  const day0 = kept(await probe(page));
  for (const [how, press] of [["Escape", () => page.keyboard.press("Escape")], ["back", () => page.goBack()]]) {
    await press();
    const paused = await waitFor(page, () => window.dogweek.probe().paused === true, null, 3000);
    check(n, `${how} opens the pause menu`, paused, JSON.stringify(kept(await probe(page))));
    await page.screenshot({ path: join(shots, `${n}-paused.png`) });
    await press();
    const resumed = await waitFor(page, () => window.dogweek.probe().paused === false, null, 3000);
    const frame = (await probe(page)).frame;
    await sleep(300);
    check(n, `a second ${how} resumes and the game plays on on the same page`,
          resumed && page.url() === url && (await probe(page)).frame > frame && (await probe(page)).scene === "house");
  }
  check(n, "Escape and back kept the day", JSON.stringify(kept(await probe(page))) === JSON.stringify(day0));

  // A delivery, then the tab hidden and killed: a new tab's Continue brings it all back.
  say(`${n}: bringing Iris her shoes`);
  const why = await deliverShoes(page, device);
  check(n, "the shoes are delivered by taps", why === "", why + " " + JSON.stringify(await probe(page)));
  await sleep(500);
  const want = kept(await probe(page));
  check(n, "the delivery raised the mood", want.mood > 70 && !want.shoes, JSON.stringify(want));
  await hide(page);
  check(n, "no errors on the console", seen.errors.length === 0, seen.errors.join(" | "));
  say(`${n}: the tab hidden and killed`);
  await kill(page);
  ({ page, seen } = await newTab(context));
  if (check(n, "a new tab starts after the killed one", await start(page, base))) {
    checkKept(n, "after hiding and killing the tab", await continueGame(page, device), want);
    // Leaving by a reload saves as leaving for the menu does.
    await page.reload();
    if (check(n, "the page comes back after a reload", await started(page))) {
      const run = await continueGame(page, device);
      checkKept(n, "after a reload", run, want);
      await page.screenshot({ path: join(shots, `${n}-continued.png`) });
    }
  }
  check(n, "no errors on the console after the reloads", seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();
}

// ---- what the saves meet in the wild (one desktop window each) ----------------------------------

const desktop = devices.find((d) => d.name === "desktop");

// A record as the page keeps it, whole and with a right checksum, over any bytes.
function record(bytes) {
  let crc = 0xffffffff;
  for (const b of bytes) {
    crc ^= b;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  crc = (crc ^ 0xffffffff) >>> 0;
  return `dogweek-record-1 ${bytes.length} ${crc.toString(16).padStart(8, "0")} ${Buffer.from(bytes).toString("base64")}`;
}

const fresh = (init, arg) => openPage(browser, desktop, { init, arg });

// ---- a browser set to Spanish starts in Spanish ---------------------------------------------------

{
  const n = "spanish";
  say("a browser set to Spanish");
  const { context, page, seen } = await openPage(browser, desktop, { locale: "es-ES" });
  if (check(n, "the game starts", await start(page, base), seen.errors.join(" | "))) {
    await page.screenshot({ path: join(shots, `${n}-title.png`) });
    check(n, "taps lead to the house", await throughToTheHouse(page, desktop), JSON.stringify(await probe(page)));
    const why = await deliverShoes(page, desktop);
    check(n, "the shoes are delivered by taps", why === "", why);
    const thanks = "\u00a1Genial, encontraste mis zapatos!";
    const said = await waitFor(page, (line) => window.dogweek.probe().iris.speech === line, thanks, 5000);
    await page.screenshot({ path: join(shots, `${n}-thanks.png`) });
    check(n, "Iris thanks the dog in Spanish", said, JSON.stringify((await probe(page)).iris));
  }
  check(n, "no errors on the console", seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();
}

{
  const n = "saves";
  say("saves in the wild");
  // A scene that is not there: refused as the desktop refuses it, with the page saying so.
  let { context, page, seen } = await fresh();
  await page.goto(base + "?scene=nosuch");
  await waitFor(page, () => document.getElementById("message").textContent !== "", null, 30000);
  check(n, "?scene=nosuch is refused with the desktop's message",
        seen.logs.some((l) => /^dogweek: scene 'nosuch' is not listed in \/assets\/scenes\/build\.json$/.test(l)),
        seen.logs.filter((l) => l.startsWith("dogweek")).join(" | "));
  check(n, "the page says the game could not start",
        /could not start/.test(await page.evaluate(() => document.getElementById("message").textContent)));
  await context.close();

  // A record whose checksum is right but whose content is no save: refused as on the desktop, and
  // a new game starts.
  // Planted before the page's own script runs, once (the page may reload itself for a new build).
  ({ context, page, seen } = await fresh(([key, value]) => {
    if (sessionStorage.getItem("planted")) return;
    sessionStorage.setItem("planted", "1");
    localStorage.setItem(key, value);
  }, ["dogweek:/dogweek/data_player.dat", record([...Buffer.from("this is no save file")])]));
  if (check(n, "a damaged player record: the game starts", await start(page, base))) {
    check(n, "a damaged player record is refused with the desktop's message",
          seen.logs.some((l) => l === " LoadDataPlayer damaged file /dogweek/data_player.dat: not a serialization header at byte 0"),
          seen.logs.filter((l) => /LoadDataPlayer/.test(l)).join(" | "));
    const run = await continueGame(page, desktop);
    check(n, "after a damaged player record Play starts a new game", run.scenes.has("cutscene1"), [...run.scenes].join(" > "));
  }
  // A record cut short reads as absent: the title's Play starts a new game, with no message.
  await page.goto(base);
  await page.evaluate(() => {
    const k = "dogweek:/dogweek/data_player.dat";
    localStorage.setItem(k, (localStorage.getItem(k) || "dogweek-record-1 9 00000000 AAAA").slice(0, -2));
  });
  seen.logs.length = 0;
  await page.reload();
  if (check(n, "a record cut short: the game starts", await started(page))) {
    await sleep(500);
    check(n, "a record cut short reads as absent", !seen.logs.some((l) => /damaged|cannot read/.test(l)) &&
          seen.logs.some((l) => l === " LoadDataPlayer path /dogweek/data_player.dat exists False"),
          seen.logs.filter((l) => /LoadDataPlayer/.test(l)).join(" | "));
  }
  check(n, "no errors on the console with damaged records", seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();

  // Storage full: a notice that progress cannot be kept, and play goes on.
  ({ context, page, seen } = await fresh(() => {
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) {
      if (String(k).startsWith("dogweek:/")) throw new DOMException("full", "QuotaExceededError");
      return set.call(this, k, v);
    };
  }));
  if (check(n, "storage full: the game starts", await start(page, base))) {
    const reached = await throughToTheHouse(page, desktop);
    const notice = await page.evaluate(() => window.dogweek.savesNotice());
    check(n, "storage full: a notice says progress cannot be kept", /cannot be kept/.test(notice), notice);
    await page.screenshot({ path: join(shots, "storage-full.png") });
    const f = (await probe(page)).frame;
    await sleep(500);
    check(n, "storage full: play goes on in the house", reached && (await probe(page)).frame > f);
  }
  check(n, "no errors on the console with storage full", seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();

  // Storage switched off: the same notice from the start, and play goes on.
  ({ context, page, seen } = await fresh(() => {
    Object.defineProperty(window, "localStorage", { get() { throw new DOMException("denied", "SecurityError"); } });
  }));
  if (check(n, "storage switched off: the game starts", await start(page, base))) {
    const notice = await page.evaluate(() => window.dogweek.savesNotice());
    check(n, "storage switched off: a notice says progress cannot be kept", /cannot be kept/.test(notice), notice);
    check(n, "storage switched off: play goes on in the house", await throughToTheHouse(page, desktop));
  }
  check(n, "no errors on the console with storage switched off", seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();

  // Two tabs: the first keeps the saves; the second says so and writes nothing.
  const { context: two, page: first, seen: firstSeen } = await fresh();
  if (check(n, "two tabs: the first starts", await start(first, base))) {
    await throughToTheHouse(first, desktop);
    const records = () => first.evaluate(() => JSON.stringify(Object.entries(localStorage).filter(([k]) => k.startsWith("dogweek:/")).sort()));
    const saved = await records();
    const { page: second, seen: secondSeen } = await newTab(two);
    if (check(n, "two tabs: the second starts", await start(second, base))) {
      check(n, "two tabs: the second says the game is open in another tab",
            /open in another tab/.test(await second.evaluate(() => window.dogweek.savesNotice())) &&
            await second.evaluate(() => window.dogweek.savesElsewhere()));
      check(n, "two tabs: the first keeps the saves", !(await first.evaluate(() => window.dogweek.savesElsewhere())));
      // The second plays a new game's first steps (a player file) and leaves for the title (a level file).
      await throughToTheHouse(second, desktop);
      await second.screenshot({ path: join(shots, "second-tab.png") });
      await second.reload();
      await started(second);
      check(n, "two tabs: the second wrote nothing", (await records()) === saved);
      check(n, "no errors on the console in the second tab", secondSeen.errors.length === 0, secondSeen.errors.join(" | "));
      await first.close();
      await sleep(300);
      await second.reload();
      await started(second);
      check(n, "two tabs: once the first is closed, a reload keeps the saves",
            !(await second.evaluate(() => window.dogweek.savesElsewhere())));
    }
  }
  check(n, "no errors on the console in the first tab", firstSeen.errors.length === 0, firstSeen.errors.join(" | "));
  await two.close();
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
    const device = { viewport, deviceScaleFactor: ratio, isMobile: true, hasTouch: true };
    const { context, page, seen } = await openPage(browser, device);
    if (!check(name, "the page loads", await start(page, base), seen.errors.join(" | "))) {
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
    check(name, "no errors on the console", seen.errors.length === 0, seen.errors.join(" | "));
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
  const { context, page, seen } = await openPage(browser, device);
  if (!check(n, "the game starts", await start(page, base), seen.errors.join(" | "))) {
    await context.close();
    return;
  }
  await waitFor(page, () => window.dogweek.probe().scene === "mainMenu", null, 10000);
  const reachable = (p) => p.controls.filter((c) => c.interactable && c.reach > 0 && !c.underLayer).map((c) => c.path);
  const order = reachable(await probe(page));
  const focused = [];
  for (let i = 0; i < order.length; ++i) {
    await page.keyboard.press("Tab");
    await sleep(150);
    focused.push((await probe(page)).focus);
  }
  check(n, "Tab walks the menu's controls in order", JSON.stringify(focused) === JSON.stringify(order),
        `${focused.join(", ")} vs ${order.join(", ")}`);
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
  check(n, "no errors on the console", seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();
}
await keysInTheBrowser();

// ---- a gamepad in the browser --------------------------------------------------------------------
// The page's Gamepad API answered by a pad of the test's own (navigator.getGamepads overridden
// before the page's script runs), played by its buttons and stick alone: plugged in at the menu,
// the d-pad moves the focus to Play and A presses it, A moves the story on, B closes the help, the
// stick walks the dog and letting go stops it, Start pauses and the pause button shows Start, B
// plays on, and pulled out the pad is gone from the game.
function fakePad() {
  const pad = {
    id: "test pad", index: 0, connected: false, mapping: "standard", timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    vibrationActuator: { buzzes: 0, type: "dual-rumble", playEffect() { this.buzzes++; return Promise.resolve("complete"); } },
  };
  window.testPad = pad;
  Object.defineProperty(navigator, "getGamepads", { configurable: true, value: () => [pad.connected ? pad : null, null, null, null] });
}

async function padInTheBrowser() {
  const device = devices.find((d) => d.name === "desktop");
  const n = "pad";
  const { context, page, seen } = await openPage(browser, device, { init: fakePad });
  if (!check(n, "the game starts", await start(page, base), seen.errors.join(" | "))) {
    await context.close();
    return;
  }
  await waitFor(page, () => window.dogweek.probe().scene === "mainMenu", null, 10000);
  const button = async (index) => {
    await page.evaluate((i) => { window.testPad.buttons[i].pressed = true; window.testPad.buttons[i].value = 1; }, index);
    await sleep(120);
    await page.evaluate((i) => { window.testPad.buttons[i].pressed = false; window.testPad.buttons[i].value = 0; }, index);
    await sleep(120);
  };
  const [A, B, START, DOWN] = [0, 1, 9, 13];
  await page.evaluate(() => { window.testPad.connected = true; });
  check(n, "the page's pad reaches the game", await waitFor(page, () => window.dogweek.probe().pad.connected === 1, null, 3000));
  for (let i = 0; i < 10 && !/Menu\/Play$/.test((await probe(page)).focus); ++i) await button(DOWN);
  check(n, "the d-pad moves the focus to Play", /Menu\/Play$/.test((await probe(page)).focus), (await probe(page)).focus);
  await button(A);
  const until = Date.now() + 40000;
  while (Date.now() < until) {
    const p = await probe(page);
    if (p.scene === "house" && p.hud === "READY" && p.dog && !p.help) break;
    await button(p.help ? B : A);
    await sleep(300);
  }
  const before = (await probe(page)).dog;
  if (check(n, "A and B lead through the story and the help into the house", before !== null && !(await probe(page)).help)) {
    await page.evaluate(() => { window.testPad.axes[0] = 1; });
    await sleep(600);
    await page.evaluate(() => { window.testPad.axes[0] = 0.1; });  // back in the dead zone
    await sleep(300);
    const after = (await probe(page)).dog;
    check(n, "the stick walks the dog and letting go stops it", after.x > before.x + 0.5 && after.state === "IDLE",
          `${before.x.toFixed(2)} -> ${after.x.toFixed(2)}, ${after.state}`);
    await button(START);
    const paused = await waitFor(page, () => window.dogweek.probe().paused, null, 3000);
    const glyphs = (await probe(page)).pad.glyphs.map((g) => g.path);
    check(n, "Start pauses, and the pause button shows Start", paused && glyphs.some((g) => /PauseButton$/.test(g)),
          glyphs.join(", "));
    await page.screenshot({ path: join(shots, "pad-paused.png") });
    await button(B);
    check(n, "B plays on", await waitFor(page, () => !window.dogweek.probe().paused, null, 3000));
  }
  await page.evaluate(() => { window.testPad.connected = false; });
  check(n, "pulled out, the pad is gone", await waitFor(page, () => window.dogweek.probe().pad.connected === 0, null, 3000));
  check(n, "no errors on the console", seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();
}
await padInTheBrowser();

await browser.close();
server.close();
writeFileSync(join(shots, "result.txt"), checks.failures.length ? checks.failures.join("\n") + "\n" : "all passed\n");
checks.finish();
