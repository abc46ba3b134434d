// Browser test: the built page plays the game in Debian's Chromium.
//
// Usage: node play_test.mjs [page folder] [reference folder]
//   (defaults: ../../web-dist, none)
// Serves the page on a free localhost port, waits for the title, chooses the
// starting hole by keys, plays one move by clicks and one by keys, quits,
// reads the rating, plays a second game into the solver's replay and
// answers "[N]o", checking canvas pixels at the screen coordinates the game
// draws at. Given a folder with the pictures that the game draws natively
// on the script backend from the same input (start-hole.png and dialog.png,
// from native/reference_game.cpp), the canvas must match them pixel for pixel.
// On the way: Tab, Shift+Tab and F5 reach the browser, "Save picture"
// downloads the screen. Then the page as it fails (opened as a file, the
// wasm or the script missing, JavaScript off: a plain message each), the
// how-to line at 1280 px, and the installed page offline (its service
// worker serves it with the server gone; a game starts) and replaced by a
// new build. Ends with "N passed, N failed"; exit status 1 on any failure.
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { anyFailed, check, launchChromium, run } from "./harness.mjs";
import { serve } from "../../tools/serve-web/serve.mjs";
import { reducedMotion, screenText } from "./screen_text.mjs";
import { BLACK, BLUE, GREEN, LIGHTBLUE, RED, WHITE, click, count, emptyAt, hex, hole, pegAt, pegs, pixel, readScreen,
         sleep, waitFor } from "./screen.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.argv[2] || join(here, "../../web-dist"));
const references = process.argv[3] ? resolve(process.argv[3]) : null;

async function main() {
  const { server, url } = await serve(pageDir);
  const browser = await launchChromium();
  const failures = [];
  try {
    // A stage large enough for twice the screen (beside the header and the
    // screen's text): clicks must be mapped through the scaling.
    const page = await browser.newPage({ viewport: { width: 1400, height: 1300 } });
    const foreign = [];
    page.on("request", (r) => { if (!r.url().startsWith(url)) foreign.push(r.url()); });
    page.on("pageerror", (e) => failures.push("page error: " + e.message));
    // Records whether each key press was kept from the browser (the game's
    // handler runs first, on the window's capture phase).
    await page.addInitScript(() => {
      window.keysSeen = [];
      window.addEventListener("keydown", (e) => keysSeen.push([e.key, e.code, e.defaultPrevented]));
    });
    await page.goto(url);
    try {
      await play(page, url);
    } catch (err) {
      check("the game played through", false, err.message);
    }
    check("no requests beyond the page's own files", foreign.length === 0, foreign.join(", "));
    check("no errors on the page", failures.length === 0, failures.join("; "));
    if (anyFailed()) await page.screenshot({ path: join(here, "web-last.actual.png") }).catch(() => {});
    await page.close();
    await held_clicks(browser, url);
    await lost_clicks(browser, url);
    await failures_shown(browser, url);
    await header_line(browser, url);
    await screenText(browser, url);
    await reducedMotion(browser, url);
    await offline(browser);
  } finally {
    await browser.close();
    server.close();
  }
}

// ---- Comparing the canvas -------------------------------------------------

// Compares the whole canvas with a PNG drawn natively; returns the number of
// differing pixels and the first one.
async function compareWith(page, png) {
  const dataUrl = "data:image/png;base64," + readFileSync(png).toString("base64");
  const shown = await page.evaluate(readScreen, [0, 0, 640, 480, "pixels"]);
  const ref = await page.evaluate(async (dataUrl) => {
    const img = new Image();
    img.src = dataUrl;
    await img.decode();
    const ref = new OffscreenCanvas(640, 480).getContext("2d");
    ref.drawImage(img, 0, 0);
    const a = ref.getImageData(0, 0, 640, 480).data;
    const out = new Array(640 * 480);
    for (let i = 0; i < out.length; i++) out[i] = (a[4 * i] << 16) | (a[4 * i + 1] << 8) | a[4 * i + 2];
    return out;
  }, dataUrl);
  let n = 0, first = null;
  for (let i = 0; i < ref.length; i++) {
    if (ref[i] !== shown[i]) {
      if (!first) first = { x: i % 640, y: Math.floor(i / 640) };
      n++;
    }
  }
  return { n, first };
}

async function sameAsNative(page, name, what) {
  if (!references) return;
  await sleep(200);
  const diff = await compareWith(page, join(references, name));
  check(`${what}: the same pixels as drawn natively from the same input`, diff.n === 0,
        `${diff.n} pixels differ, the first at (${diff.first?.x}, ${diff.first?.y})`);
}

// ---- The game ---------------------------------------------------------------

async function play(page, url) {
  const box = await page.locator("#screen").boundingBox();
  check("the canvas is scaled to fit the page with its aspect kept", box.width >= 1280 &&
        Math.abs(box.width / box.height - 4 / 3) < 0.01, `${box.width} x ${box.height}`);

  // The title: "Zarnel Game" in white bold letters, centred above the middle.
  await waitFor("the title", async () => (await count(page, 200, 90, 440, 150, WHITE)) > 100);
  check("the title shows white letters around (319, 119)", true);
  check("the title screen is otherwise black", (await count(page, 0, 200, 639, 479, BLACK)) === 640 * 280);
  const cursor = () => page.evaluate(() => document.getElementById("screen").style.cursor);
  check("the pointer is hidden at the title", (await cursor()) === "none", await cursor());

  // The starting-hole screen after the title's four seconds.
  await waitFor("the starting-hole screen", async () => (await pixel(page, 319, 300)) === BLUE, 10000);
  const all = await pegs(page);
  check("the starting-hole screen shows fifteen pegs", all === 15, `${all} pegs`);
  check("the prompt is written in white at (0, 70)", (await count(page, 0, 66, 220, 74, WHITE)) > 50);

  // Tab and Shift+Tab move the focus as on any page; the game sees neither.
  const before = await screenHash(page);
  const focused = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
  const ring = () => frameRing(page);
  check("at start the canvas has the focus", (await focused()) === "screen", await focused());
  await page.keyboard.press("Tab");
  check("Tab moves the focus from the canvas to what follows it", (await focused()) === "screen-text",
        await focused());
  check("no focus ring around the screen then", (await ring()) === "none", await ring());
  await page.keyboard.press("Shift+Tab");
  check("Shift+Tab brings the focus back to the canvas", (await focused()) === "screen", await focused());
  check("a keyboard-focused canvas has a visible ring", (await ring()) === "solid rgb(255, 255, 85)", await ring());
  await page.screenshot({ path: join(here, "web-focus.actual.png") }).catch(() => {});
  await page.keyboard.press("Tab");
  check("Tab leaves the canvas", (await focused()) !== "screen", await focused());
  await page.keyboard.press("Shift+Tab");
  // F5 too is the browser's (headless Chromium has no reload key of its
  // own: the event must only be left to it).
  await page.keyboard.press("F5");
  await sleep(200);
  check("the board is unchanged by Tab, Shift+Tab and F5", (await screenHash(page)) === before);
  check("the canvas has the focus again", (await focused()) === "screen", await focused());

  // Full screen from the page's button; the keys still go to the game.
  await page.locator("#full").click();
  const fullscreen = await waitFor("full screen", () => page.evaluate(() => document.fullscreenElement?.id === "stage"),
                                   3000).catch(() => false);
  if (check("the full-screen button puts the screen into full screen", fullscreen)) {
    const size = await page.evaluate(() => [screen.width, screen.height]);
    const full = await page.locator("#screen").boundingBox();
    check("in full screen the canvas fits the screen with its aspect kept",
          full.width <= size[0] && full.height <= size[1] && Math.abs(full.width / full.height - 4 / 3) < 0.01,
          `${full.width} x ${full.height} on ${size[0]} x ${size[1]}`);
  }
  check("the canvas has the focus after the button", await page.evaluate(() => document.activeElement.id === "screen"));

  // Column 4 by key; the screen then waits for the row without blinking.
  await page.keyboard.press("4");
  await waitFor("the row prompt", async () => (await count(page, 0, 96, 220, 119, WHITE)) > 50);
  await sameAsNative(page, "start-hole.png", "the starting-hole screen");
  await page.keyboard.press("0");
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());

  // The first turn: hole (4, 0) is empty and the solver still finds a way.
  await waitFor("the first turn", async () => (await count(page, 420, 114, 610, 126, GREEN)) > 30);
  check("the status line is green: \"Still more solutions...\"", true);
  check("the starting hole (4, 0) is empty", await emptyAt(page, 4, 0));
  check("the command buttons have white faces", (await pixel(page, 10, 45)) === WHITE);
  await savePicture(page);

  // A move by clicks: the peg at (2, 2) over (3, 1) into (4, 0).
  const moving = await pixel(page, hole(2, 2).x, hole(2, 2).y - 20);
  await click(page, hole(2, 2).x, hole(2, 2).y);
  await waitFor("the direction prompt", async () => (await count(page, 0, 126, 200, 134, WHITE)) > 50);
  check("the keypad diagram is drawn at x = 500", (await count(page, 500, 46, 570, 86, WHITE)) > 20);
  await click(page, hole(4, 0).x, hole(4, 0).y);
  await waitFor("the clicked move", async () => (await emptyAt(page, 2, 2)) && (await pegAt(page, 4, 0)));
  check("the peg's hole (2, 2) was emptied", true);
  check("after a click the screen has no keyboard focus ring", (await frameRing(page)) === "none",
        await frameRing(page));
  check("the jumped peg at (3, 1) is gone", await emptyAt(page, 3, 1));
  // The landed peg blinks between red and the colour it carried from (2, 2).
  const seen = new Set();
  for (let i = 0; i < 40 && seen.size < 2; i++) {
    seen.add(await pixel(page, hole(4, 0).x, hole(4, 0).y - 20));
    await sleep(7);
  }
  check("the peg landed at (4, 0) blinks red and its own colour", seen.has(RED) && seen.has(moving),
        `seen ${[...seen].map(hex).join(" ")}, its colour ${hex(moving)}`);
  check("the status line is green after the move", (await count(page, 420, 114, 610, 126, GREEN)) > 30);

  // A move by keys: column 0, row 4, and keypad 9 (up-right) over (1, 3)
  // into (2, 2). The keypad key comes as the page reports it with the
  // host's Num Lock off ("PageUp" on Numpad9): our Num Lock gives the digit.
  await page.keyboard.press("0");
  await page.keyboard.press("4");
  await waitFor("the direction prompt", async () => (await count(page, 0, 126, 200, 134, WHITE)) > 50);
  const cdp = await page.context().newCDPSession(page);
  for (const type of ["rawKeyDown", "keyUp"])
    await cdp.send("Input.dispatchKeyEvent", { type, key: "PageUp", code: "Numpad9", windowsVirtualKeyCode: 33 });
  await waitFor("the typed move", async () => (await emptyAt(page, 0, 4)) && (await pegAt(page, 2, 2)));
  check("a keyed move with keypad 9 jumped (0, 4) over (1, 3) into (2, 2)", await emptyAt(page, 1, 3));

  // Quit: the rating for thirteen pegs, "No comment...", in red in a white
  // box, and the play-again dialog over the board.
  await page.keyboard.press("q");
  await waitFor("the play-again dialog", async () => (await count(page, 150, 215, 560, 262, LIGHTBLUE)) > 300);
  check("the play-again dialog is drawn in light blue", true);
  await sameAsNative(page, "dialog.png", "the rating and the play-again dialog");
  const ratingRed = await count(page, 125, 345, 512, 402, RED);
  const ratingWhite = await count(page, 125, 345, 512, 402, WHITE);
  check("the rating text is red on the white box below the middle", ratingRed > 150 && ratingWhite > ratingRed,
        `${ratingRed} red, ${ratingWhite} white pixels`);
  check("the rating text is centred on x = 319",
        Math.abs((await count(page, 125, 345, 318, 402, RED)) - (await count(page, 320, 345, 512, 402, RED))) < ratingRed / 4);
  check("the pointer is shown at the dialog", (await cursor()) !== "none", await cursor());

  // "[Y]es": a second game, its starting hole by a click, then Solve and
  // the replay of the solver's solutions, ended by the replay's Quit button.
  await page.keyboard.press("y");
  await waitFor("the second starting-hole screen", async () => (await pegs(page)) === 15 &&
                (await count(page, 0, 66, 220, 74, WHITE)) > 50);
  check("[Y]es starts a new game on a full board", true);
  await click(page, hole(4, 0).x, hole(4, 0).y);
  await waitFor("the second game's first turn", async () => (await count(page, 420, 114, 610, 126, GREEN)) > 30);
  check("a click chose the starting hole (4, 0)", (await emptyAt(page, 4, 0)) && (await pegs(page)) === 14);
  await page.keyboard.press("s");
  // "see next move." (the second line of the replay's prompt) at (10, 80).
  await waitFor("the replay", async () => (await count(page, 10, 77, 130, 84, WHITE)) > 20);
  const face = await pixel(page, 40, 45), beside = await pixel(page, 150, 45);
  const outline = await count(page, 0, 10, 90, 56, LIGHTBLUE);
  check("the replay shows only its Quit button", face === WHITE && outline > 50 && beside === BLACK,
        `face ${hex(face)}, ${outline} light blue pixels, ${hex(beside)} beside it`);
  check("the replay starts from the position asked about", (await pegs(page)) === 14);
  await page.keyboard.press("Space");
  await waitFor("the first jump of the replay", async () => (await pegs(page)) === 13);
  let red = 0;
  for (let i = 0; i < 40 && red === 0; i++) {
    for (let y = 0; y < 5; y++)
      for (let x = 4 - y; x <= 4 + y; x += 2)
        if ((await pixel(page, hole(x, y).x, hole(x, y).y - 20)) === RED) red++;
    await sleep(5);
  }
  check("one landed peg blinks red after the jump", red === 1, `${red} red pegs`);
  await click(page, 40, 40);
  await waitFor("the dialog after the replay", async () => (await count(page, 150, 215, 560, 262, LIGHTBLUE)) > 300);
  check("the replay's Quit button leads to the play-again dialog", true);

  // "[N]o" ends the program; the page offers to start again.
  await page.keyboard.press("Shift");
  await page.keyboard.press("n");
  const keys = await page.evaluate(() => keysSeen);
  const browsers = ["Shift", "Tab", "F5"];
  const kept = keys.filter(([key]) => !browsers.includes(key)).every(([, , prevented]) => prevented);
  check("the game's keys are kept from the browser (no scrolling, no shortcuts)", kept && keys.length >= 7,
        JSON.stringify(keys));
  check("keys the game does not use are left to the browser",
        keys.some(([key, , prevented]) => key === "Shift" && !prevented) &&
        keys.filter(([key]) => key === "Tab" || key === "F5").length === 5 &&
        keys.filter(([key]) => key === "Tab" || key === "F5").every(([, , prevented]) => !prevented),
        JSON.stringify(keys));
  await waitFor("the end of the program", () => page.locator("#ended").isVisible());
  check("after [N]o the screen is cleared", (await count(page, 0, 0, 639, 479, BLACK)) === 640 * 480);
  await page.locator("#again").click();
  await page.waitForURL(url);
  await waitFor("the title again", async () => (await count(page, 200, 90, 440, 150, WHITE)) > 100);
  check("\"Play again\" starts the game anew", true);

}

// Clicks made while the game reads no mouse do nothing: a double click on
// the hole (4, 2) during the title chooses no starting hole, and two clicks
// on the landing hole at the Y prompt after a typed X play no move.
async function lost_clicks(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  try {
    await page.goto(url);
    await waitFor("the title", async () => (await count(page, 200, 90, 440, 150, WHITE)) > 100);
    const box = await page.locator("#screen").boundingBox();
    const at = (x, y) => ({ x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 });
    const centre = at(hole(4, 2).x, hole(4, 2).y);
    await page.mouse.click(centre.x, centre.y, { clickCount: 2, delay: 60 });
    await waitFor("the starting-hole screen", async () => (await pixel(page, 319, 300)) === BLUE, 10000);
    await sleep(500);
    check("a double click during the title chooses no starting hole", (await pegs(page)) === 15 &&
          (await count(page, 0, 66, 220, 74, WHITE)) > 50, `${await pegs(page)} pegs`);
    await page.keyboard.press("4");
    await page.keyboard.press("0");
    await waitFor("the first turn", async () => (await count(page, 420, 114, 610, 126, GREEN)) > 30);

    await page.keyboard.press("2");
    await sleep(300);
    const landing = at(hole(4, 0).x, hole(4, 0).y);
    for (let i = 0; i < 2; i++) {
      await page.mouse.click(landing.x, landing.y, { delay: 40 });
      await sleep(60);
    }
    await page.keyboard.press("2");
    await waitFor("the direction prompt", async () => (await count(page, 0, 126, 200, 134, WHITE)) > 50);
    await sleep(500);
    check("clicks at the Y prompt play no move", (await emptyAt(page, 4, 0)) && (await pegAt(page, 2, 2)));
    await page.keyboard.press("9");
    await waitFor("the typed move", async () => (await emptyAt(page, 2, 2)) && (await pegAt(page, 4, 0)));
    check("the typed direction then plays the move", true);
  } catch (err) {
    check("the lost clicks played through", false, err.message);
  } finally {
    await page.close();
  }
}

// One press is one click, however long the button is held: Hint plays one
// jump, Solve on the left half of its button (where the replay's Quit lies)
// leaves the replay at its first prompt, [Y]es leaves the starting-hole
// screen with all fifteen pegs; and a tap (touch) on Hint plays one jump.
async function held_clicks(browser, url) {
  const context = await browser.newContext({ hasTouch: true, viewport: { width: 1400, height: 1100 } });
  const page = await context.newPage();
  try {
    await page.goto(url);
    const at = async (x, y) => {
      const box = await page.locator("#screen").boundingBox();
      return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
    };
    const held = async (x, y, ms) => {
      const p = await at(x, y);
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
      await sleep(ms);
      await page.mouse.up();
      await sleep(400);
    };
    const replayPrompt = async () => (await pixel(page, 95, 50)) === BLACK &&
      (await pixel(page, 40, 45)) === WHITE && (await count(page, 10, 77, 130, 84, WHITE)) > 20;
    const startScreen = async () => (await pixel(page, 40, 45)) === BLACK &&
      (await count(page, 0, 66, 220, 74, WHITE)) > 50 && (await pegs(page)) === 15;
    const firstTurn = async () => (await count(page, 420, 114, 610, 126, GREEN)) > 30;
    const dialog = async () => (await count(page, 150, 215, 560, 262, LIGHTBLUE)) > 300;

    await waitFor("the starting-hole screen", async () => (await pixel(page, 319, 300)) === BLUE, 10000);
    await waitFor("all fifteen pegs", startScreen);
    await page.keyboard.press("4");
    await page.keyboard.press("0");
    await waitFor("the first turn", firstTurn);

    await held(150, 38, 400);
    await waitFor("the hint", async () => (await pegs(page)) <= 13);
    await sleep(300);
    check("a held click on [H]int plays one jump", (await pegs(page)) === 13, `${await pegs(page)} pegs`);

    await held(50, 38, 400);
    await waitFor("the replay", replayPrompt);
    await sleep(300);
    check("a held click on [S]olve's left half leaves the replay at its first prompt",
          (await replayPrompt()) && (await pegs(page)) === 13, `${await pegs(page)} pegs`);

    await page.keyboard.press("q");
    await waitFor("the dialog", dialog);
    await held(420, 240, 400);
    await waitFor("the starting-hole screen after [Y]es", startScreen);
    await sleep(300);
    check("a held click on [Y]es leaves the starting-hole screen waiting with fifteen pegs",
          await startScreen());

    await page.keyboard.press("4");
    await page.keyboard.press("0");
    await waitFor("the next game's first turn", firstTurn);
    const hint = await at(150, 38);
    await page.touchscreen.tap(hint.x, hint.y);
    await waitFor("the tapped hint", async () => (await pegs(page)) <= 13);
    await sleep(400);
    check("a tap on [H]int plays one jump", (await pegs(page)) === 13, `${await pegs(page)} pegs`);
  } catch (err) {
    check("the held clicks played through", false, err.message);
  } finally {
    await context.close();
  }
}

// The focus ring around the screen: "none", or the frame's outline style
// and colour.
async function frameRing(page) {
  return page.evaluate(() => {
    const s = getComputedStyle(document.getElementById("frame"));
    return s.outlineStyle === "none" || parseFloat(s.outlineWidth) === 0 ? "none" : `${s.outlineStyle} ${s.outlineColor}`;
  });
}

// A hash of the whole canvas.
async function screenHash(page) {
  return page.evaluate(readScreen, [0, 0, 640, 480, "hash"]);
}

// "Save picture" downloads the screen as an indexed 16-colour PNG named by
// the time, the same pixels as the canvas shows while nothing blinks.
async function savePicture(page) {
  const [download] = await Promise.all([page.waitForEvent("download", { timeout: 5000 }),
                                        page.locator("#picture").click()]);
  const name = download.suggestedFilename();
  check("\"Save picture\" offers zarnel-YYYYMMDD-HHMMSS.png", /^zarnel-\d{8}-\d{6}\.png$/.test(name), name);
  const file = await download.path();
  const png = readFileSync(file);
  const ihdr = png.subarray(12, 16).toString() === "IHDR";
  check("it is a 640 x 480 PNG, 8-bit indexed, with a 16-colour palette",
        ihdr && png.readUInt32BE(16) === 640 && png.readUInt32BE(20) === 480 && png[24] === 8 && png[25] === 3 &&
        png.subarray(37, 41).toString() === "PLTE" && png.readUInt32BE(33) === 48,
        png.subarray(0, 48).toString("hex"));
  check("the picture is small", png.length < 30000, `${png.length} bytes`);
  const diff = await compareWith(page, file);
  check("the picture has the canvas's pixels", diff.n === 0, `${diff.n} pixels differ`);
  check("the canvas keeps the focus after the button", await page.evaluate(() => document.activeElement.id === "screen"));
}

// The text on the page where "Loading…" was.
async function notice(page) {
  return page.evaluate(() => [...document.querySelectorAll(".notice")]
    .filter((e) => e.offsetParent !== null && getComputedStyle(e).display !== "none")
    .map((e) => e.textContent).join(" | "));
}

// Failures in plain words: opened as a file, the wasm or the script
// missing, JavaScript off.
async function failures_shown(browser, url) {
  const copy = mkdtempSync(join(tmpdir(), "zarnel-page-"));
  try {
    cpSync(pageDir, copy, { recursive: true });
    const wasm = readdirSync(copy).find((f) => f.endsWith(".wasm"));
    const script = readdirSync(copy).find((f) => /^zarnel\..*\.js$/.test(f));

    const page = await browser.newPage();
    await page.goto(pathToFileURL(join(copy, "index.html")).href);
    await waitFor("the file: message", async () => /scripts\/serve-web/.test(await notice(page)), 5000).catch(() => {});
    const text = await notice(page);
    check("opened as a file: says to serve the folder", /served?/i.test(text) && /scripts\/serve-web/.test(text) &&
          /python3 -m http.server/.test(text) && !/Loading/.test(text), text);
    await page.close();

    // Each case spoils one file of the copy, and what the page must say.
    const cases = [
      [wasm, "the wasm missing", null, /could not be loaded.*HTTP 404/],
      [script, "the script missing", null, /could not be loaded.*HTTP 404/],
      [wasm, "the wasm damaged", "not a WebAssembly file", /not a program this browser can run/],
    ];
    for (const [file, what, contents, said] of cases) {
      if (contents === null) rmSync(join(copy, file));
      else writeFileSync(join(copy, file), contents);
      const { server, url: copyUrl } = await serve(copy);
      const p = await browser.newPage();
      const errors = [];
      p.on("pageerror", (e) => errors.push(e.message));
      await p.goto(copyUrl);
      await waitFor(`the message for ${what}`, async () => /could not/.test(await notice(p)), 5000).catch(() => {});
      const shown = await notice(p);
      check(`${what}: the page names the file once and says what went wrong`,
            shown.includes(file) && said.test(shown) && !/Loading/.test(shown) && shown.split(file).length === 2,
            shown);
      if (what === "the wasm missing") await p.screenshot({ path: join(here, "web-no-wasm.actual.png") }).catch(() => {});
      check(`${what}: no error thrown on the page`, errors.length === 0, errors.join("; "));
      await p.close();
      server.close();
      cpSync(pageDir, copy, { recursive: true });
    }
  } finally {
    rmSync(copy, { recursive: true, force: true });
  }

  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(url);
  const text = await notice(page);
  check("JavaScript off: the page says to turn it on", /turn on JavaScript/.test(text) && !/Loading/.test(text), text);
  await context.close();
}

// The how-to line and the buttons fit one line at 1280 px.
async function header_line(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(url);
  const [height, line] = await page.evaluate(() => {
    const p = document.getElementById("howto");
    return [p.getBoundingClientRect().height, parseFloat(getComputedStyle(p).lineHeight)];
  });
  check("the how-to line is one line at 1280 px", height < 1.5 * line, `${height} px high, lines of ${line} px`);
  await page.screenshot({ path: join(here, "web-1280.actual.png") }).catch(() => {});
  await page.close();
}

// Installed by its first visit, the page plays with the server gone; a new
// build on the server replaces it on the next visit.
async function offline(browser) {
  const copy = mkdtempSync(join(tmpdir(), "zarnel-page-"));
  cpSync(pageDir, copy, { recursive: true });
  let { server, url } = await serve(copy);
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const page = await context.newPage();
    await page.goto(url);
    const active = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      return !!r.active;
    });
    check("the first visit installs the service worker", active);
    const manifest = await page.evaluate(async () => {
      const m = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      const sizes = [];
      for (const icon of m.icons) {
        const img = new Image();
        img.src = new URL(icon.src, location.href);
        await img.decode();
        sizes.push(`${img.naturalWidth}x${img.naturalHeight}` === icon.sizes);
      }
      return { display: m.display, orientation: m.orientation, name: m.name, icons: m.icons.length,
               sized: sizes.every(Boolean) };
    });
    check("the manifest: name, standalone, no orientation locked, icons of their stated sizes",
          manifest.name === "Zarnel Game" && manifest.display === "standalone" &&
          manifest.orientation === undefined && manifest.icons >= 2 && manifest.sized, JSON.stringify(manifest));
    const cdp = await context.newCDPSession(page);
    // (Playwright's contexts are private windows, where nothing installs.)
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    const { errors } = await cdp.send("Page.getAppManifest");
    const blocking = installabilityErrors.filter((e) => e.errorId !== "in-incognito");
    check("Chromium reads the manifest without a complaint and finds the page installable",
          errors.length === 0 && blocking.length === 0, JSON.stringify([errors, blocking]));
    await page.close();

    // The server gone: its port closed, every connection cut.
    server.closeAllConnections();
    await new Promise((ok) => server.close(ok));
    const offlinePage = await context.newPage();
    await offlinePage.goto(url);
    await waitFor("the title offline", async () => (await count(offlinePage, 200, 90, 440, 150, WHITE)) > 100);
    await waitFor("the starting-hole screen offline", async () => (await pixel(offlinePage, 319, 300)) === BLUE, 10000);
    await offlinePage.keyboard.press("4");
    await offlinePage.keyboard.press("0");
    await waitFor("the first turn offline", async () => (await count(offlinePage, 420, 114, 610, 126, GREEN)) > 30);
    check("with the server gone the page starts and a game is played", await emptyAt(offlinePage, 4, 0));
    await offlinePage.close();

    // A new build: another page and another worker on the same address.
    writeFileSync(join(copy, "index.html"),
                  readFileSync(join(copy, "index.html"), "utf8").replace("<title>", "<title>New build: "));
    writeFileSync(join(copy, "sw.js"),
                  readFileSync(join(copy, "sw.js"), "utf8").replace(/const CACHE = PREFIX \+ "[^"]*"/, 'const CACHE = PREFIX + "new"'));
    ({ server, url } = await serve(copy, Number(new URL(url).port)));
    const newPage = await context.newPage();
    await newPage.goto(url);
    check("the next visit after a new build shows the new page", (await newPage.title()).startsWith("New build"),
          await newPage.title());
    const caches = await waitFor("the old cache to go", () => newPage.evaluate(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === `zarnel ${location.origin}/ new`;
    }), 5000).catch(() => false);
    check("the new build's worker replaces the cached page", caches);
  } finally {
    await context.close();
    server.close();
    rmSync(copy, { recursive: true, force: true });
  }
}

run(main);
