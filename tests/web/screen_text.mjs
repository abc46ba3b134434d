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

// What the page shows as text: the screen's lines, then the board's.
const shown = (page) => page.evaluate(() => {
  const lines = (sel) => [...document.querySelectorAll(`#screen-text ${sel} p`)].map((p) => p.textContent);
  const events = window.screenEvents || [];
  return { lines: lines(".screen-lines"), board: lines(".screen-board"), last: events.at(-1), events: events.length };
});

// The lines of the screens of the game, in reading order, without the
// board's axis labels (the board's words name the holes instead).
const SOLVABLE = "[S]olve [H]int [Q]uit [U]ndo";
const startScreen = (x) => ["Input X Coordinate of empty", "hole to start at:" + (x ?? ""),
  ...(x ? ["Input Y Coordinate of empty", "hole to start at:"] : [])];
const turn = (status, ...prompts) => [SOLVABLE, ...prompts, status];
const STILL = "Still more solutions...";
const direction = (x, y, ...after) => [SOLVABLE, "7 9", "\\ /", "4 - - 6", "Input X Coordinate:" + x,
  "/ \\", "1 3", "Input Y Coordinate:" + y, STILL, "Input direction to move:", ...after];
// The board's words: its shape and counts, then each row's holes left to
// right, the two digits of a hole joined by a no-break space.
const ROWS = [[4], [3, 5], [2, 4, 6], [1, 3, 5, 7], [0, 2, 4, 6, 8]];
function boardLines(empty, red) {
  const pegs = 15 - empty.length;
  const holes = empty.length === 0 ? "no empty hole" : `${empty.length} empty ${empty.length === 1 ? "hole" : "holes"}`;
  return [`Board: ${pegs} ${pegs === 1 ? "peg" : "pegs"} and ${holes}, in 5 rows of 1 to 5 holes.`,
    ...ROWS.map((xs, y) => `Row ${y}: ` + xs.map((x) => `${x}\u00a0${y} ` +
      (empty.includes(`${x} ${y}`) ? "empty" : red === `${x} ${y}` ? "red peg" : "peg")).join(", ") + ".")];
}
const FULL = boardLines([]);
const FIRST = boardLines(["4 0"]);
const SECOND = boardLines(["3 1", "2 2"]);

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// Waits for the screen, then checks the page's text against it and against
// the canvas. Every text the page names must be drawn: the box from its
// top left as wide as it would be in the 8-pixel font and 32 pixels high
// (the bold font's letters start lower in their cells) holds more than one
// colour. And every pixel drawn in the prompt column (left of the board,
// where only texts are drawn) must lie in a text the page names.
async function atPrompt(page, what, lines, board, { strays = true } = {}) {
  let got;
  await until(what, async () => {
    got = await shown(page);
    return same(got.lines, lines) && same(got.board, board);
  }, 10000).catch(() => {});
  check(`${what}: the page's text is the screen's`, same(got.lines, lines) && same(got.board, board),
        JSON.stringify({ lines: got.lines, board: got.board }));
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

// The text block: a polite live region, at least 16 CSS px, in view and
// clear of the picture.
async function readable(page, where) {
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
  check(`${where} the screen's text is in view and does not overlap the picture`, region.inView && !region.overlap,
        JSON.stringify(region));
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
    await atPrompt(page, "the title", ["Zarnel Game"], [], { strays: false });
    await atPrompt(page, "the starting hole's column", startScreen(), FULL);
    await key("4");
    await atPrompt(page, "the starting hole's row", startScreen("4"), FULL);
    await key("0");
    await atPrompt(page, "the first turn", turn(STILL, "Input X Coordinate:"), FIRST);
    await key("2");
    await atPrompt(page, "the row of the peg", turn(STILL, "Input X Coordinate:2", "Input Y Coordinate:"), FIRST);
    await key("2");
    const picked = await atPrompt(page, "the direction", direction("2", "2"),
                                  boardLines(["4 0"], "2 2"));

    // The live region and what a screen reader is given.
    await readable(page, "at 1280 x 1000");
    await page.setViewportSize({ width: 360, height: 640 });
    await sleep(300);
    await readable(page, "at 360 x 640");
    await page.setViewportSize({ width: 1280, height: 1000 });
    const tree = await page.locator("#screen-text").ariaSnapshot();
    const heard = ["Input direction to move:", STILL, "red peg", FIRST[0]];
    check("the accessibility tree reads the prompts and the board", heard.every((t) => tree.includes(t)), tree);

    // A blinking peg is no news.
    await sleep(600);
    check("the blinking peg sends no change", (await shown(page)).events === picked.events);

    await key("Numpad9");  // (2, 2) over (3, 1) into (4, 0)
    await atPrompt(page, "the second turn", turn(STILL, "Input X Coordinate:"), boardLines(["3 1", "2 2"], "4 0"));
    await key("9");
    await key("9");
    await key("Numpad5");
    await atPrompt(page, "an invalid move", [SOLVABLE, "7 9", "\\ /", "4 - - 6", "Input X Coordinate:9",
      "/ \\", "1 3", "Input Y Coordinate:9", STILL, "Input direction to move:", "Invalid move!",
      "Press a key to continue..."], SECOND);
    await key("Space");
    await atPrompt(page, "the turn after it", turn(STILL, "Input X Coordinate:"), SECOND);
    await key("q");
    await atPrompt(page, "the rating and the question",
                   [SOLVABLE, "Play again? [Y]es [N]o", "No comment..."], SECOND);
    await key("y");
    await atPrompt(page, "the next game's starting hole", startScreen(), FULL);
    await key("4");
    await key("0");
    await atPrompt(page, "the next game's first turn", turn(STILL, "Input X Coordinate:"), FIRST);
    await key("s");
    const replay = ["[Q]uit", "Click or hit a key to", "see next move."];
    await atPrompt(page, "the replay", replay, FIRST);
    await key("Space");
    let jumped;
    await until("the replay's jump", async () => / 13 pegs and /.test((jumped = await shown(page)).board[0] || ""));
    await atPrompt(page, "the replay's first jump", replay, jumped.board);
    check("the replay's jump leaves 13 pegs and one red peg", / 13 pegs and /.test(jumped.board[0] || "") &&
          jumped.board.join().split("red peg").length === 2, JSON.stringify(jumped.board));
    await key("q");
    // The prompt stays, dimmed, under the question.
    await atPrompt(page, "the question after the replay", ["[Q]uit", "Click or hit a key to",
      "see next move.", "Play again? [Y]es [N]o"], jumped.board);
    await key("n");
    await until("the end", () => page.locator("#ended").isVisible());
    const end = await shown(page);
    check("after [N]o the screen's text is empty", end.lines.length === 0 && end.board.length === 0,
          JSON.stringify(end));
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
