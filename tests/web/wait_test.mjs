// Browser test: a digit and then a quick click at the blinking X prompt.
//
// Usage: node wait_test.mjs [page folder]   (default: ../../web-dist)
// Plays to the second turn (a landed peg blinking at the X prompt), then
// hands the page a digit and a whole click on a peg in one task, so they
// arrive together as a fast player's do. The prompt's wait finds the key
// first: the digit is the column and the click is lost, so the Y prompt
// waits, with no peg picked and no direction prompt drawn. Ends with
// "N passed, N failed"; exit status 1 on any failure.
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { check, launchChromium, run } from "./harness.mjs";
import { serve } from "../../tools/serve-web/serve.mjs";
import { GREEN, WHITE, count, emptyAt, hole, pegAt, sleep, waitFor } from "./screen.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.argv[2] || join(here, "../../web-dist"));

// In the page: the key "2", then a press and release on screen pixel (x, y).
function digitThenClick([x, y]) {
  const canvas = document.getElementById("screen");
  const r = canvas.getBoundingClientRect();
  const at = { clientX: r.left + ((x + 0.5) * r.width) / 640, clientY: r.top + ((y + 0.5) * r.height) / 480 };
  window.dispatchEvent(new KeyboardEvent("keydown", { key: "2", code: "Digit2", bubbles: true }));
  const pointer = { ...at, pointerId: 1, isPrimary: true, pointerType: "mouse", bubbles: true, button: 0 };
  canvas.dispatchEvent(new PointerEvent("pointerdown", { ...pointer, buttons: 1 }));
  canvas.dispatchEvent(new PointerEvent("pointerup", { ...pointer, buttons: 0 }));
}

async function main() {
  const { server, url } = await serve(pageDir);
  const browser = await launchChromium();
  const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  try {
    await page.goto(url);
    await waitFor("the starting-hole screen", async () => (await count(page, 0, 66, 220, 74, WHITE)) > 50, 20000);
    await page.keyboard.press("4");
    await page.keyboard.press("0");
    await waitFor("the first turn", async () => (await count(page, 420, 114, 610, 126, GREEN)) > 30);
    for (const k of ["6", "2", "7"]) await page.keyboard.press(k);  // (6, 2) up-left into (4, 0)
    await waitFor("the typed move", async () => (await emptyAt(page, 6, 2)) && (await pegAt(page, 4, 0)));
    await sleep(300);
    await page.evaluate(digitThenClick, [hole(2, 2).x, hole(2, 2).y]);
    await sleep(500);
    check("a digit then a quick click: the Y prompt waits", (await count(page, 0, 96, 150, 103, WHITE)) > 100);
    check("the click picked no peg (no direction prompt)", (await count(page, 500, 46, 570, 86, WHITE)) === 0);
  } catch (err) {
    check("the digit and the click played through", false, err.message);
  } finally {
    await page.close();
    await browser.close();
    server.close();
  }
}

run(main);
