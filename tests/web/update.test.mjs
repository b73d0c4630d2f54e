// The offline copy follows a new version of the site: the page is loaded (its service worker keeps
// the build), the site is replaced by a changed build, and a reload runs the new one; then, with
// every request refused, a second load starts from the cache. Usage: node update.test.mjs SITE_DIR
// (scripts/test.d/web-browser runs it on scripts/web's build, changed here as a new build would be).
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchBrowser, openPage, serveFolder, tally, waitFor } from "./play.mjs";

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node update.test.mjs SITE_DIR");
  process.exit(2);
}
const { check, finish } = tally("web-update");

// Two builds side by side: the one built, and the same with a changed page script and the file
// list and version scripts/web would write for it.
const root = mkdtempSync(join(tmpdir(), "dogweek-update-"));
const first = join(root, "first"), second = join(root, "second");
cpSync(site, first, { recursive: true });
cpSync(site, second, { recursive: true });
writeFileSync(join(first, "dogweek.js"), readFileSync(join(site, "dogweek.js"), "utf8") + '\nwindow.dogweekBuild = "first";\n');
writeFileSync(join(second, "dogweek.js"), readFileSync(join(site, "dogweek.js"), "utf8") + '\nwindow.dogweekBuild = "second";\n');
for (const dir of [first, second]) {
  const list = readFileSync(join(dir, "sw-files.js"), "utf8");
  const version = execFileSync("sha256sum", [join(dir, "dogweek.js")]).toString().slice(0, 12);
  writeFileSync(join(dir, "sw-files.js"), list.replace(/DOGWEEK_VERSION = "[^"]*"/, `DOGWEEK_VERSION = "${version}"`));
}

let serving = first;  // null: the network is gone
const { server, base } = await serveFolder(() => serving, { "Cache-Control": "no-cache" });

const browser = await launchBrowser([]);
const { page } = await openPage(browser, { viewport: { width: 800, height: 360 } });
// The new build takes over only once its worker has fetched and kept every file of the site (some
// hundreds), which on a loaded test machine can take far longer than a page load.
const running = (build, ms = 30000) => waitFor(page, (b) => window.dogweekBuild === b && window.dogweek &&
                                                            window.dogweek.ready && window.dogweek.probe(), build, ms);

await page.goto(base);
check("the first build runs", await running("first"));
check("its offline copy is kept", await waitFor(page, () => navigator.serviceWorker.controller !== null ||
                                                 navigator.serviceWorker.ready.then(() => true), null, 30000));
await page.evaluate(() => navigator.serviceWorker.ready);

serving = second;
await page.reload();
check("after a new build, a reload runs the new one", await running("second", 180000),
      String(await page.evaluate(() => window.dogweekBuild)));

serving = null;
await page.waitForTimeout(1000);
await page.reload();
check("with the network gone, the next load starts from the cache", await running("second"),
      String(await page.evaluate(() => window.dogweekBuild)));

await browser.close();
server.close();
rmSync(root, { recursive: true, force: true });
finish();
