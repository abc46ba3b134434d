// Measures how busy the page keeps the browser while the game waits.
//
// Usage: node measure_idle.mjs [page folder] [seconds per prompt]
//   (defaults: ../../web-dist, 10)
// Prints the CPU time of Chromium's renderer process (the page's thread and
// its helpers) as a share of one core, at the starting-hole prompt (a plain
// wait) and at the first move prompt (which blinks nothing until a peg is
// picked, then redraws a peg every 25 ms). A measurement, not a test: it
// asserts nothing.
import { accessSync, constants } from "node:fs";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../platform/web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.argv[2] || join(here, "../../web-dist"));
const seconds = Number(process.argv[3] || 10);

function findOnPath(name) {
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    try {
      accessSync(join(dir, name), constants.X_OK);
      return join(dir, name);
    } catch {}
  }
  return null;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const { server, url } = await serve(pageDir);
const browser = await chromium.launch({
  executablePath: process.env.ZARNEL_CHROMIUM || findOnPath("chromium"),
  args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
const cdp = await browser.newBrowserCDPSession();

// CPU seconds of the renderer processes so far.
async function rendererCpu() {
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.filter((p) => p.type === "renderer").reduce((t, p) => t + p.cpuTime, 0);
}

async function measure(what) {
  const cpu0 = await rendererCpu();
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const share = (await rendererCpu() - cpu0) / ((Date.now() - t0) / 1000);
  console.log(`${what}: renderer CPU ${(share * 100).toFixed(1)} % of one core over ${seconds} s`);
}

try {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  await page.goto(url);
  await sleep(6000); // the title's four seconds and the start-up
  await measure("starting-hole prompt (waiting for a key or click)");
  await page.keyboard.press("4");
  await page.keyboard.press("0");
  await sleep(1000);
  await measure("move prompt (waiting for the column)");
  await page.keyboard.press("2");
  await page.keyboard.press("2");
  await sleep(500);
  await measure("direction prompt (the picked peg blinks every 25 ms)");
} finally {
  await browser.close();
  server.close();
}
