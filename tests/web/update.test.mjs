// The offline copy follows a new version of the site: the page is loaded (its service worker keeps
// the build), the site is replaced by a changed build, and a reload runs the new one; then, with
// every request refused, a second load starts from the cache. Usage: node update.test.mjs SITE_DIR
// (scripts/test.d/web-browser runs it on scripts/web's build, changed here as a new build would be).
import { execFileSync } from "node:child_process";
import { cpSync, createReadStream, existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { tally, waitFor } from "./play.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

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

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".svg": "image/svg+xml",
                ".json": "application/json", ".ogg": "audio/ogg", ".ttf": "font/ttf", ".png": "image/png" };
let serving = first;  // null: the network is gone
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
  let file = serving ? join(serving, path) : "";
  if (file && existsSync(file) && statSync(file).isDirectory()) file = join(file, "index.html");
  if (!serving || !file.startsWith(serving) || !existsSync(file)) {
    res.writeHead(serving ? 404 : 503);
    res.end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" });
  createReadStream(file).pipe(res);
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const base = `http://127.0.0.1:${server.address().port}/`;

const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath, args: ["--no-sandbox"] });
const context = await browser.newContext({ viewport: { width: 800, height: 360 } });
const page = await context.newPage();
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
