// Measures how busy the page keeps the browser while the game waits, beside
// bare reference pages measured in the same run.
//
// Usage: node measure_idle.mjs [page folder] [seconds per measurement]
//   (defaults: ../../web-dist, 10)
// Runs Debian's Chromium headless and prints the CPU time of all its
// processes (browser, renderer, GPU and utility processes, not only the
// page's renderer) as a share of one core, for:
//   - bare pages: an empty page, a page with a 25 ms timer, and a page that
//     changes a peg-sized canvas rectangle every 25 ms (a blink's rate and
//     size) on a canvas of the game's size, scaled as the game's page does;
//   - the game at its prompts: the starting hole, the move (nothing
//     blinks), the row after a column was typed, the direction (the picked
//     peg blinks every 25 ms) and the play-again dialog.
// A measurement, not a test: it asserts nothing.
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "./harness.mjs";
import { serve } from "../../tools/serve-web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.argv[2] || join(here, "../../web-dist"));
const seconds = Number(process.argv[3] || 10);

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The bare pages. The blinking one puts a 21 x 38 rectangle (a peg's box)
// of alternating colours into a 640 x 480 canvas shown at the size the
// game's page gives its canvas in the same viewport.
const BARE_EMPTY = "<!DOCTYPE html><title>empty</title><body style='background:#000'></body>";
const BARE_TIMER = `<!DOCTYPE html><title>timer</title><body style='background:#000'><script>
  let n = 0; (function tick() { n++; setTimeout(tick, 25); })();
</script></body>`;
const bareCanvas = (cssWidth, cssHeight) => `<!DOCTYPE html><title>canvas</title>
<body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"
  style="display:block;width:${cssWidth}px;height:${cssHeight}px;image-rendering:pixelated"></canvas>
<script>
  const ctx = document.getElementById("c").getContext("2d", { alpha: false });
  const image = ctx.createImageData(640, 480);
  let phase = 0;
  (function tick() {
    phase ^= 1;
    const colour = phase ? [170, 0, 0, 255] : [0, 170, 0, 255];
    for (let y = 13; y < 51; y++)
      for (let x = 309; x < 330; x++) image.data.set(colour, (y * 640 + x) * 4);
    ctx.putImageData(image, 0, 0, 309, 13, 21, 38);
    setTimeout(tick, 25);
  })();
</script></body>`;

const { server, url } = await serve(pageDir);
const browser = await launchChromium();
const cdp = await browser.newBrowserCDPSession();

// CPU seconds of all the browser's processes so far.
async function allCpu() {
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.reduce((t, p) => t + p.cpuTime, 0);
}

async function measure(what) {
  await sleep(1000); // whatever the last step started settles
  const cpu0 = await allCpu();
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const share = (await allCpu() - cpu0) / ((Date.now() - t0) / 1000);
  console.log(`${what.padEnd(58)} ${(share * 100).toFixed(1).padStart(5)} % of one core`);
  return share;
}

const viewport = { width: 1000, height: 800 };
try {
  console.log(`All of Chromium's processes, ${seconds} s each:`);
  const page = await browser.newPage({ viewport });
  await page.goto(url);
  const box = await page.locator("#screen").boundingBox();
  await page.goto("about:blank");

  await page.setContent(BARE_EMPTY);
  await measure("bare page: nothing");
  await page.setContent(BARE_TIMER);
  await measure("bare page: a 25 ms timer");
  await page.setContent(bareCanvas(box.width, box.height));
  const bare = await measure("bare page: a peg-sized rectangle changed every 25 ms");

  await page.goto(url);
  await sleep(5000); // the title's four seconds and the start-up
  const start = await measure("game: starting-hole prompt");
  await page.keyboard.press("4");
  await page.keyboard.press("0");
  await measure("game: move prompt (nothing blinks)");
  await page.keyboard.press("2");
  await measure("game: row prompt (a column typed)");
  await page.keyboard.press("2");
  const blink = await measure("game: direction prompt (the picked peg blinks, 25 ms)");
  await page.keyboard.press("q");
  await measure("game: play-again dialog");
  console.log(`blinking prompt / bare rectangle page: ${(blink / bare).toFixed(2)}; ` +
              `starting-hole prompt: ${(start * 100).toFixed(1)} %`);
} finally {
  await browser.close();
  server.close();
}
