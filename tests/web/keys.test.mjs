// Monday played in the browser by the keyboard alone, on a Pixel 7 held sideways and upright and
// in a 1280x720 desktop window at once: Tab to Play and Enter, Space through the story, Escape for
// the help, Iris's shoes fetched by held arrows through the house's doorways, the training answered by Tab,
// Enter and the keys 1-5, the dog walked to its bed, and Tuesday morning reached. The page counts
// every pointer, mouse and touch event: there must be none. Then the day, mood and mouth are read
// from the probe. Usage: node keys.test.mjs SITE_DIR SCREENSHOT_DIR (scripts/test.d/web-browser).
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, openPage, probe, serveFolder, sleep, start, tally, waitFor } from "./play.mjs";

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error("usage: node keys.test.mjs SITE_DIR SCREENSHOT_DIR");
  process.exit(2);
}
mkdirSync(shots, { recursive: true });
const { server, base } = await serveFolder(site);
const browser = await launchBrowser();
const checks = tally("web-keys");
const begun = Date.now();
const say = (what) => console.log(`[${((Date.now() - begun) / 1000).toFixed(0)} s] ${what}`);

const devices = [
  { name: "pixel7-keys", viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  // Upright, as a phone with a keyboard cover: the menus and the house laid out tall.
  { name: "pixel7-upright-keys", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true,
    hasTouch: true },
  { name: "desktop-keys", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
];

// ---- the house as a player who has walked it knows it ------------------------------------------
// Three rooms a side of the hall, each with its doorway in the middle of its wall, and the backyard
// at the hall's east end (the same walk as tests/bot/keys_play.py).
const ROOM = 12, YARD_X = 36.3, DOOR_HALF = 0.5;
function region(x, y) {
  if (x > YARD_X) return "yard";
  const band = Math.min(2, Math.max(0, Math.floor(x / ROOM)));
  return y > 1.0 ? `N${band}` : y < -1.3 ? `S${band}` : "hall";
}
function door(r, x) {
  const middle = ROOM / 2 + ROOM * Number(r[1]);
  const cx = Math.min(Math.max(x, middle - DOOR_HALF), middle + DOOR_HALF);
  return r[0] === "N" ? [[cx, 2.6], [cx, 0.1]] : [[cx, -3.4], [cx, -0.4]];
}
function way(here, goal) {
  const a = region(...here), b = region(...goal);
  if (a === b) return [goal];
  const out = [];
  if (a === "yard") out.push([37.5, 0], [35, 0]);
  else if (a !== "hall") out.push(...door(a, b === "hall" ? goal[0] : here[0]));
  if (b === "yard") out.push([35, 0], [37.5, 0]);
  else if (b !== "hall") out.push(...door(b, goal[0]).reverse());
  return [...out, goal];
}
const dist = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

class KeyPlayer {
  constructor(page, name) {
    this.page = page;
    this.name = name;
    this.held = new Set();
    this.seen = new Set();  // Iris's states along the day
  }
  async probe() {
    const p = await probe(this.page);
    if (p.iris && p.iris.present) this.seen.add(p.iris.state);
    if (p.scene && p.scene.startsWith("tricks")) this.seen.add("training");
    return p;
  }
  async hold(keys) {
    for (const k of [...this.held]) if (!keys.has(k)) await this.page.keyboard.up(k);
    for (const k of keys) if (!this.held.has(k)) await this.page.keyboard.down(k);
    this.held = new Set(keys);
  }
  async press(key) {
    await this.page.keyboard.press(key);
    await sleep(120);
  }
  // Tab until the probe's focus is on the control, then Enter.
  async choose(path) {
    for (let i = 0; i < 12; i++) {
      const p = await this.probe();
      if (p.focus === path) return this.press("Enter");
      if (!p.controls.some((c) => c.path === path)) return;
      await this.press("Tab");
    }
  }
  // Arrows held toward `target()` through the doorways until `stop(probe)`, or the time is up.
  async walk(target, stop, ms = 20000) {
    const until = Date.now() + ms;
    let plan = [], planned = null, last = null, stuck = 0, close = 0;
    try {
      while (Date.now() < until) {
        const p = await this.probe();
        if (stop(p) || !p.dog || p.scene !== "house" || p.paused) return stop(p);
        const goal = target(p);
        if (!goal) return false;
        const here = [p.dog.x, p.dog.y];
        if (!plan.length || planned !== region(...goal)) {
          plan = way(here, goal);
          planned = region(...goal);
        }
        plan[plan.length - 1] = goal;
        while (plan.length > 1 && dist(here, plan[0]) < 0.6) plan.shift();
        const [gx, gy] = plan[0];
        const keys = new Set();
        if (gx - here[0] > 0.12) keys.add("ArrowRight");
        else if (here[0] - gx > 0.12) keys.add("ArrowLeft");
        if (gy - here[1] > 0.12) keys.add("ArrowUp");
        else if (here[1] - gy > 0.12) keys.add("ArrowDown");
        stuck = last && dist(last, here) < 0.02 && keys.size ? stuck + 1 : 0;
        last = here;
        // Pressed against someone busy talking: step back and come again, a fresh touch.
        close = dist(here, goal) < 1.6 ? close + 1 : 0;
        if (close > 15 || stuck > 6) {
          await this.hold(new Set([goal[0] < here[0] ? "ArrowRight" : "ArrowLeft"]));
          await sleep(250);
          close = stuck = 0;
          plan = [];
          continue;
        }
        await this.hold(keys);
        await sleep(40);
      }
      return false;
    } finally {
      await this.hold(new Set());
    }
  }
  async training() {
    const answered = new Set();
    const keyOf = { JUMP: "1", SIT: "2", CRAWL: "3", ROLL: "4", BARK: "5" };
    const until = Date.now() + 180000;
    while (Date.now() < until) {
      const p = await this.probe();
      if (!p.scene.startsWith("tricks")) return;
      const t = p.tricks;
      const next = "Tricks/Canvas/Ui/TextBox/Next";
      if (t && ["STARTING", "RECAP", "ENDING"].includes(t.state) && p.controls.some((c) => c.path === next)) {
        await this.choose(next);
      } else if (t && t.state === "PLAY" && t.trick !== "NONE" && !answered.has(`${t.group} ${t.trick}`)) {
        answered.add(`${t.group} ${t.trick}`);
        await this.press(keyOf[t.trick]);
      }
      await sleep(150);
    }
  }
  // The day as a player by keys plays it, to Tuesday morning.
  async monday() {
    const until = Date.now() + 420000;
    while (Date.now() < until) {
      const p = await this.probe();
      if (p.day === 1 && p.hud === "READY") return true;
      // The day's card holds the morning until it is put away: Enter, as a keyboard player would.
      if (p.dayCard) {
        this.cardSeen = p.dayCard;
        await this.press("Enter");
        await sleep(300);
        continue;
      }
      if (p.scene.startsWith("tricks")) {
        await this.training();
        continue;
      }
      if (p.scene !== "house" || !p.dog || p.hud !== "READY") {
        await sleep(300);
        continue;
      }
      const worry = p.iris && p.iris.present && p.iris.thought;
      const night = p.hour >= 21;
      if (night && !p.dog.state.startsWith("SLEEP")) {
        if (p.dog.mouth !== "NONE") await this.press("Space");
        const bed = p.places.find((pl) => pl.kind === "dogBed");
        await this.walk(() => [bed.x, bed.y], (q) => q.dog.state.startsWith("SLEEP"), 20000);
      } else if (worry && p.dog.mouth === worry) {
        await this.walk((q) => (q.iris && q.iris.present ? [q.iris.x, q.iris.y + 0.3] : null),
                        (q) => q.dog.mouth !== worry, 8000);
      } else if (worry) {
        if (p.dog.mouth !== "NONE") await this.press("Space");
        const at = (q) => { const i = (q.items || []).find((it) => it.type === worry && !it.inMouth); return i ? [i.x, i.y] : null; };
        await this.walk(at, (q) => q.dog.mouth !== "NONE", 20000);
      } else {
        await sleep(300);
      }
    }
    return false;
  }
}

// The probe's focus ring (screen pixels) goes round the focused control and stays on the screen.
function ringRound(p) {
  const r = p.focusRing, c = p.controls.find((k) => k.path === p.focus);
  if (!r || !c) return false;
  const { w, h } = p.screen;
  const onScreen = r.x >= 0 && r.y >= 0 && r.x + r.w <= w + 0.5 && r.y + r.h <= h + 0.5;
  const round = r.x <= Math.max(0, c.x) + 0.5 && r.y <= Math.max(0, c.y) + 0.5 &&
                r.x + r.w >= Math.min(w, c.x + c.w) - 0.5 && r.y + r.h >= Math.min(h, c.y + c.h) - 0.5;
  return onScreen && round;
}

async function mondayByKeys(device) {
  const n = device.name;
  // Every pointer the page hears is counted: a game played by keys makes none.
  const { context, page, seen } = await openPage(browser, device, { init: () => {
    window.pointerEvents = 0;
    for (const t of ["pointerdown", "mousedown", "touchstart", "click", "wheel"])
      window.addEventListener(t, () => { window.pointerEvents++; }, true);
  } });
  if (!checks.check(`${n}: the game starts`, await start(page, base), seen.errors.join(" | "))) {
    await context.close();
    return;
  }
  await waitFor(page, () => window.dogweek.probe().scene === "mainMenu", null, 10000);
  const me = new KeyPlayer(page, n);
  await me.press("Tab");
  const first = await me.probe();
  checks.check(`${n}: the first Tab lands on Play`, first.focus === "Menu/Play", first.focus);
  checks.check(`${n}: the focus ring shows round Play, on the screen`, ringRound(first),
               JSON.stringify(first.focusRing));
  await page.screenshot({ path: join(shots, `${n}-menu-focus.png`) });
  await me.press("Enter");
  say(`${n}: the story, by Space`);
  const storyUntil = Date.now() + 60000;
  while (Date.now() < storyUntil && (await me.probe()).scene !== "house") await me.press("Space").then(() => sleep(500));
  await waitFor(page, () => window.dogweek.probe().scene === "house", null, 10000);
  await sleep(500);
  if ((await me.probe()).help) await me.press("Escape");
  checks.check(`${n}: Escape closes the help panel`, await waitFor(page, () => !window.dogweek.probe().help, null, 3000));
  say(`${n}: Monday by keys`);
  const reached = await me.monday();
  const p = await me.probe();
  await page.screenshot({ path: join(shots, `${n}-tuesday.png`) });
  checks.check(`${n}: Monday's card was up and put away by Enter`, !!me.cardSeen && me.cardSeen.day === 0 &&
               me.cardSeen.morningChange === -5, JSON.stringify(me.cardSeen));
  checks.check(`${n}: Monday played by keys reaches Tuesday morning at home`, reached && p.day === 1 && p.scene === "house",
               `day ${p.day} ${p.hour}:${p.minute} in ${p.scene}`);
  checks.check(`${n}: Iris got her shoes`, me.seen.has("GOT_CORRECT_ITEM"), [...me.seen].join(" "));
  checks.check(`${n}: the training was played`, me.seen.has("training"));
  checks.check(`${n}: the dog carries nothing into Tuesday`, p.dog && p.dog.mouth === "NONE", p.dog && p.dog.mouth);
  checks.check(`${n}: a helped Monday leaves the household in a good mood`, p.mood > 70, `mood ${p.mood}`);
  const pointers = await page.evaluate(() => window.pointerEvents);
  checks.check(`${n}: not one pointer, mouse or touch event`, pointers === 0, `${pointers}`);
  checks.check(`${n}: no errors on the console`, seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();
}

await Promise.all(devices.map(mondayByKeys));
await browser.close();
server.close();
checks.finish();
