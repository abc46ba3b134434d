// Browser checks of the screen as text (#screen-text) and of reduced motion,
// called by play_test.mjs.
//
// screenText plays a whole game by keys and, at each prompt, compares the
// page's text with the lines that screen shows (written out below), checks
// that every text it names is drawn on the canvas where it says and that
// nothing drawn in the prompt column is missing from it, that it reads in
// Chromium's accessibility tree, is at least 16 CSS px and overlaps nothing,
// and that a blinking peg sends nothing. reducedMotion checks that with
// prefers-reduced-motion the picked peg stays red through many blink phases,
// and blinks again when the preference goes.
import { check } from "./harness.mjs";
import { BLACK, BLUE, RED, pixel, readScreen } from "./screen.mjs";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The whole screen as 0xRRGGBB numbers, row after row (the canvas may hold
// it enlarged by a whole number).
async function canvas(page) {
  return Uint32Array.from(await page.evaluate(readScreen, [0, 0, 640, 480, "pixels"]));
}

async function until(what, test, ms = 15000) {
  const end = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(25);
  }
}

// What the page shows as text, and the last screen the game published.
const shown = (page) => page.evaluate(() => {
  const events = window.screenEvents || [];
  return { lines: [...document.querySelectorAll("#screen-text p")].map((p) => p.textContent), last: events.at(-1),
           events: events.length };
});

// The lines of the screens of the game, in reading order, without the
// board's axis labels and the buttons (the keys say what a wait takes), the
// keypad in words, the board's words last.
const KEYPAD = "7 up-left, 9 up-right, 4 left, 6 right, 1 down-left, 3 down-right";
const STILL = "Still more solutions...";
// A hole's column and row are kept together on one line (a no-break space).
const holes = (line) => line.replace(/(\d) (\d)/g, "$1\u00a0$2");
const shape = (pegs, empty) =>
  `Board: ${pegs} pegs and ${["no empty hole", "1 empty hole"][empty] ?? `${empty} empty holes`}, in 5 rows of 1 to 5 holes.`;
const ROWS = ["Row 0: 4 0 peg.", "Row 1: 3 1 peg, 5 1 peg.", "Row 2: 2 2 peg, 4 2 peg, 6 2 peg.",
  "Row 3: 1 3 peg, 3 3 peg, 5 3 peg, 7 3 peg.", "Row 4: 0 4 peg, 2 4 peg, 4 4 peg, 6 4 peg, 8 4 peg."].map(holes);
const FULL = [shape(15, 0), ...ROWS];
const FIRST = [shape(14, 1), holes("Row 0: 4 0 empty."), ...ROWS.slice(1)];
const PICKED = [...FIRST.slice(0, 3), holes("Row 2: 2 2 red peg, 4 2 peg, 6 2 peg."), ...FIRST.slice(4)];
const second = (landed) => [shape(13, 2), holes(`Row 0: 4 0 ${landed}.`), holes("Row 1: 3 1 empty, 5 1 peg."),
  holes("Row 2: 2 2 empty, 4 2 peg, 6 2 peg."), ...ROWS.slice(3)];
const startScreen = (x) => ["Input X Coordinate of empty", "hole to start at:" + (x ?? ""),
  ...(x ? ["Input Y Coordinate of empty", "hole to start at:"] : []), ...FULL];
const turn = (board, ...prompts) => [...prompts, STILL, ...board];
const direction = (x, y, board, ...after) => [KEYPAD, "Input X Coordinate:" + x, "Input Y Coordinate:" + y,
  STILL, "Input direction to move:", ...after, ...board];

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// Waits for the screen, then checks the page's text against it and against
// what the game published, and the published texts against the canvas. Every text the page names must be drawn: the box from its
// top left as wide as it would be in the 8-pixel font and 32 pixels high
// (the bold font's letters start lower in their cells) holds more than one
// colour. And every pixel drawn in the prompt column (left of the board,
// where only texts are drawn) must lie in a text the page names.
async function atPrompt(page, what, lines, { strays = true } = {}) {
  let got;
  await until(what, async () => {
    got = await shown(page);
    return same(got.lines, lines);
  }, 10000).catch(() => {});
  check(`${what}: the page's text is the screen's, as the game publishes it`,
        same(got.lines, lines) && same(got.last?.lines, lines), JSON.stringify({ page: got.lines, published: got.last?.lines, expected: lines }));
  await sleep(100);  // the picture of the same moment
  const px = await canvas(page);
  const texts = got.last?.texts || [];
  const boxOf = (t, h = 8) => ({ x0: t.x, y0: t.y, x1: Math.min(639, t.x + 8 * t.text.length - 1),
                                  y1: Math.min(479, t.y + h - 1) });
  const undrawn = texts.filter((t) => {
    const b = boxOf(t, 32), colours = new Set();
    for (let y = b.y0; y <= b.y1; y++) for (let x = b.x0; x <= b.x1; x++) colours.add(px[y * 640 + x]);
    return colours.size < 2;
  });
  check(`${what}: every text named is drawn where it is said to be`, undrawn.length === 0 && texts.length > 0,
        JSON.stringify(undrawn));
  const boxes = texts.map(boxOf);
  let stray = null;
  for (let y = 56; y <= 140 && strays && !stray; y++)
    for (let x = 0; x <= 230 && !stray; x++) {
      const c = px[y * 640 + x];
      if (c !== BLACK && c !== BLUE && !boxes.some((b) => x >= b.x0 && x <= b.x1 + 1 && y >= b.y0 && y <= b.y1))
        stray = { x, y, colour: c.toString(16) };
    }
  if (strays) check(`${what}: nothing drawn among the prompts is missing from the text`, !stray, JSON.stringify(stray));
  return got;
}

// The text block: a polite live region, at least 16 CSS px, clear of the
// picture, and in view (on a phone it lies beneath the game, and what asks
// now is in view instead).
async function readable(page, where, { view = true } = {}) {
  const region = await page.evaluate(() => {
    const e = document.getElementById("screen-text");
    const fonts = [...e.querySelectorAll("p")].map((p) => parseFloat(getComputedStyle(p).fontSize));
    const r = e.getBoundingClientRect(), c = document.getElementById("screen").getBoundingClientRect();
    const overlap = r.left < c.right && c.left < r.right && r.top < c.bottom && c.top < r.bottom;
    const inView = r.top >= 0 && r.bottom <= innerHeight + 1 && r.height > 0;
    return { live: e.getAttribute("aria-live"), smallest: Math.min(...fonts), overlap, inView };
  });
  check(`${where} the screen's text is a polite live region`, region.live === "polite", region.live);
  check(`${where} the screen's text is at least 16 CSS px`, region.smallest >= 16, `${region.smallest} px`);
  check(`${where} the screen's text is ${view ? "in view and " : ""}clear of the picture`,
        (region.inView || !view) && !region.overlap, JSON.stringify(region));
}

export async function screenText(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
  try {
    await page.addInitScript(() => {
      window.screenEvents = [];
      window.addEventListener("zarnel-screen", (e) => screenEvents.push(e.detail));
    });
    await page.goto(url);
    const key = (k) => page.keyboard.press(k);

    // (The title's big letters reach into the prompt column.)
    await atPrompt(page, "the title", ["Zarnel Game"], { strays: false });
    await atPrompt(page, "the starting hole's column", startScreen());
    await key("4");
    await atPrompt(page, "the starting hole's row", startScreen("4"));
    await key("0");
    await atPrompt(page, "the first turn", turn(FIRST, "Input X Coordinate:"));

    // A typed digit replaces its own line and adds the next prompt; every
    // other line keeps its node, so a screen reader hears only the change.
    await page.evaluate(() => {
      document.querySelectorAll("#screen-text p").forEach((p) => { p.kept = true; });
      window.linesAdded = [];
      new MutationObserver((records) => records.forEach((r) => r.addedNodes.forEach((n) =>
        linesAdded.push(n.textContent)))).observe(document.getElementById("screen-text"), { childList: true });
    });
    await key("2");
    await atPrompt(page, "the row of the peg", turn(FIRST, "Input X Coordinate:2", "Input Y Coordinate:"));
    const nodes = await page.evaluate(() => ({
      fresh: [...document.querySelectorAll("#screen-text p")].filter((p) => !p.kept).map((p) => p.textContent),
      added: window.linesAdded }));
    check("only the changed lines are new nodes; the unchanged ones are kept",
          same(nodes.fresh, ["Input X Coordinate:2", "Input Y Coordinate:"]) && same(nodes.added, nodes.fresh),
          JSON.stringify(nodes));
    await key("2");
    const picked = await atPrompt(page, "the direction", direction("2", "2", PICKED));

    // The live region and what a screen reader is given.
    await readable(page, "at 1280 x 1000");
    await page.setViewportSize({ width: 360, height: 640 });
    await sleep(300);
    await readable(page, "at 360 x 640", { view: false });
    await page.setViewportSize({ width: 1280, height: 1000 });
    const tree = await page.locator("#screen-text").ariaSnapshot();
    const heard = ["Input direction to move:", STILL, KEYPAD, PICKED[3].replace(/\u00a0/g, " ")];
    check("the accessibility tree reads the prompts, the keypad in words and the board", heard.every((t) => tree.includes(t)),
          tree);
    const game = await page.evaluate(() => {
      const c = document.getElementById("screen");
      return [c.getAttribute("role"), c.getAttribute("aria-label"),
              document.getElementById(c.getAttribute("aria-describedby"))?.textContent || ""];
    });
    check("the game hands the keys through to it (role application) and says how to play",
          game[0] === "application" && game[1] === "Zarnel Game" && /up-left/.test(game[2]) && /hint/.test(game[2]),
          JSON.stringify(game));

    // A blinking peg is no news.
    await sleep(600);
    check("the blinking peg sends no change", (await shown(page)).events === picked.events);

    await key("Numpad9");  // (2, 2) over (3, 1) into (4, 0)
    await atPrompt(page, "the second turn", turn(second("red peg"), "Input X Coordinate:"));
    await key("9");
    await key("9");
    await key("Numpad5");
    await atPrompt(page, "an invalid move", direction("9", "9", second("peg"), "Invalid move!", "Press a key to continue..."));
    await key("Space");
    await atPrompt(page, "the turn after it", turn(second("peg"), "Input X Coordinate:"));
    await key("q");
    await atPrompt(page, "the rating and the question", ["Play again?", "No comment...",
      ...second("peg")]);
    await key("y");
    await atPrompt(page, "the next game's starting hole", startScreen());
    await key("4");
    await key("0");
    await atPrompt(page, "the next game's first turn", turn(FIRST, "Input X Coordinate:"));
    await key("s");
    const replay = ["Click or hit a key to", "see next move."];
    await atPrompt(page, "the replay", [...replay, ...FIRST]);
    await key("Space");
    let jumped;
    await until("the replay's jump", async () => (jumped = await shown(page)).lines.includes(shape(13, 2)));
    const board = jumped.lines.slice(replay.length);
    await atPrompt(page, "the replay's first jump", [...replay, ...board]);
    check("the replay's jump leaves 13 pegs and one red peg", board[0] === shape(13, 2) &&
          board.join(" ").split("red peg").length === 2, JSON.stringify(board));
    await key("q");
    // The prompt stays, dimmed, under the question.
    await atPrompt(page, "the question after the replay", [...replay, "Play again?", ...board]);
    await key("n");
    await until("the end", () => page.locator("#ended").isVisible());
    const end = await shown(page);
    check("after [N]o the screen's text says only that the game has ended", same(end.lines, ["The game has ended."]),
          JSON.stringify(end.lines));
  } catch (err) {
    check("the game played through with its text", false, err.message);
  } finally {
    await page.close();
  }
}

// The picked peg's head, (195, 217) for the peg at (2, 2).
const head = (page) => pixel(page, 195, 217);

export async function reducedMotion(browser, url) {
  const context = await browser.newContext({ reducedMotion: "reduce", viewport: { width: 1000, height: 900 } });
  const page = await context.newPage();
  try {
    await page.goto(url);
    const prompt = (text) => until(text, async () => (await shown(page)).lines.some((l) => l.startsWith(text)));
    await prompt("Input X Coordinate of empty");
    for (const k of ["4", "0"]) await page.keyboard.press(k);
    await prompt("Input X Coordinate:");
    for (const k of ["2", "2"]) await page.keyboard.press(k);
    await prompt("Input direction to move:");
    await sleep(100);
    const colours = new Set();
    for (let i = 0; i < 60; i++) {
      colours.add(await head(page));
      await sleep(5);
    }
    check("with reduced motion the picked peg stays red over many blink phases",
          colours.size === 1 && colours.has(RED), [...colours].map((c) => c.toString(16)).join(" "));
    await page.emulateMedia({ reducedMotion: "no-preference" });
    for (let i = 0; i < 60 && colours.size < 2; i++) {
      colours.add(await head(page));
      await sleep(5);
    }
    check("without it the picked peg blinks again", colours.size === 2 && colours.has(RED),
          [...colours].map((c) => c.toString(16)).join(" "));
  } catch (err) {
    check("the reduced-motion game played", false, err.message);
  } finally {
    await context.close();
  }
}
