// Draws the pictures of the page on a phone held upright (pictures/phone-*.png)
// that the page's manifest offers a phone's install dialog: the built page
// (web-dist/, from scripts/build-web) played in Debian's Chromium at
// 360 x 640 CSS pixels on a screen of 2 device pixels to the CSS pixel.
//
// Usage: node tools/screenshots/phone_pictures.mjs [output folder]   (default: pictures)
// (from the source tree, once tests/web's packages are installed: scripts/test-web does it)
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { launchChromium } from "../../tests/web/harness.mjs";
import { serve } from "../serve-web/serve.mjs";

const out = resolve(process.argv[2] || "pictures");
mkdirSync(out, { recursive: true });
const { server, url } = await serve(resolve("web-dist"));
const browser = await launchChromium();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
try {
  // Each picture: the keys typed from the start, then the screen it waits at.
  for (const [name, keys, offer] of [["phone-turn.png", "4022", "direction"], ["phone-replay.png", "40s ", "replay"]]) {
    const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
                                               hasTouch: true, isMobile: true, reducedMotion: "reduce" });
    const page = await context.newPage();
    await page.goto(url);
    const at = (o) => page.waitForFunction((o) => window.zarnelLastScreen?.offer === o, o, { timeout: 30000 });
    await at("start-hole");
    for (const k of keys) {
      await page.keyboard.press(k === " " ? "Space" : k);
      await sleep(300);
    }
    await at(offer);
    await sleep(600);
    await page.screenshot({ path: join(out, name) });
    console.log(`wrote ${join(out, name)}`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
