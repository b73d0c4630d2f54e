// The accessibility settings in the page: chosen on the options screen by touch on a phone held
// upright whose browser can vibrate, kept among the page's records, back after a reload; captions
// show as sounds play; switching vibration on buzzes once; on a desktop window without the
// vibration API the choice is left out. Usage: node settings.test.mjs SITE_DIR SCREENSHOT_DIR
// (scripts/test.d/web-browser runs it).
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, openPage, probe, serveFolder, sleep, start, started, tally, tap, waitFor } from "./play.mjs";

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error("usage: node settings.test.mjs SITE_DIR SCREENSHOT_DIR");
  process.exit(2);
}
mkdirSync(shots, { recursive: true });
const { server, base } = await serveFolder(site);
const browser = await launchBrowser();
const checks = tally("settings");
const check = (device, what, ok, detail = "") => checks.check(`${device}: ${what}`, ok, detail);

const control = async (page, pattern) =>
  (await page.evaluate(() => window.dogweek.controls())).find((c) => pattern.test(c.path));
async function press(page, device, pattern) {
  const c = await control(page, pattern);
  if (!c) return false;
  await tap(page, device, c.x + c.w / 2, c.y + c.h / 2);
  await sleep(400);
  return true;
}

const devices = [
  { name: "phone-portrait", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
    vibrates: true },
  { name: "desktop", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false,
    vibrates: false },
];

for (const device of devices) {
  const n = device.name;
  // A phone's vibration motor, counted; a desktop browser without the API at all.
  const { context, page, seen } = await openPage(browser, device, { init: (vibrates) => {
    window.buzzes = [];
    if (vibrates) navigator.vibrate = (ms) => { window.buzzes.push(ms); return true; };
    else delete Navigator.prototype.vibrate;
  }, arg: device.vibrates });
  if (!check(n, "the game starts", await start(page, base), seen.errors.join(" | "))) {
    await context.close();
    continue;
  }
  await waitFor(page, () => window.dogweek.probe().scene === "mainMenu", null, 10000);
  await sleep(1000);  // the title's pictures in, the loading cover lifted
  check(n, "the title's options button leads to the options", await press(page, device, /Menu\/Options$/) &&
        await waitFor(page, () => window.dogweek.probe().scene === "optionsMenu", null, 10000));
  await sleep(500);
  check(n, "the accessibility panel opens", await press(page, device, /Options\/Access$/) &&
        (await control(page, /TextSize\/Size150$/)) !== undefined);
  check(n, device.vibrates ? "vibration is offered" : "vibration is left out where the browser cannot buzz",
        ((await control(page, /Vibration\/Switch$/)) !== undefined) === device.vibrates);

  await press(page, device, /TextSize\/Size150$/);
  await press(page, device, /Captions\/Switch$/);
  await press(page, device, /Motion\/Switch$/);
  if (device.vibrates) {
    await press(page, device, /Vibration\/Switch$/);  // off
    await press(page, device, /Vibration\/Switch$/);  // on again: one buzz to feel it
    check(n, "switching vibration on buzzes once", JSON.stringify(await page.evaluate(() => window.buzzes)) === "[80]",
          JSON.stringify(await page.evaluate(() => window.buzzes)));
  }
  const want = { captions: "on", language: "system", reducedMotion: "on", textSize: "150", vibration: "on" };
  const now = (await probe(page)).settings;
  check(n, "the choices apply at once", JSON.stringify(now) === JSON.stringify(want), JSON.stringify(now));
  await press(page, device, /TextSize\/Size125$/);  // a sound with captions on
  check(n, "a caption names the sound", (await probe(page)).captions.includes("[click]"),
        JSON.stringify((await probe(page)).captions));
  await page.screenshot({ path: join(shots, `settings-${n}.png`) });
  const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.endsWith("/settings.txt")));
  check(n, "the settings are one of the page's records", kept.length === 1, JSON.stringify(kept));

  await page.reload();
  check(n, "the game starts again", await started(page));
  const back = (await probe(page)).settings;
  check(n, "a reload brings the settings back", JSON.stringify(back) === JSON.stringify({ ...want, textSize: "125" }),
        JSON.stringify(back));
  check(n, "no errors on the console", seen.errors.length === 0, seen.errors.join(" | "));
  await context.close();
}

await browser.close();
server.close();
checks.finish();
