// Browser checks of the touch keys, called by page_test.mjs: on every
// screen the keys are the commands the game publishes, and those are what
// that screen's wait accepts; a whole game by taps alone; at "Invalid move!"
// one key, Continue; and a double tap never answers the question its first
// tap brought up (Next at the last "Next solution set.", Hint when the hint
// ends the game, Quit during the replay).
import { check } from "./harness.mjs";
import { LIGHTBLUE, count, emptyAt, hole, pegs, sleep, waitFor } from "./screen.mjs";

const phone = { viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true };
const DIRECTIONS = ["up-left", "up-right", "left", "right", "down-left", "down-right"];
// What each wait accepts while the solver still finds a way.
const ACCEPTS = {
  "start-hole": [], move: ["Hint", "Solve", "Undo", "Quit"], row: ["Hint", "Solve", "Quit"],
  direction: ["Hint", "Solve", "Quit", ...DIRECTIONS], continue: ["Continue"], replay: ["Next", "Quit"],
  "next-set": ["Next"], dialog: ["Yes", "No"],
};
// The first moves of a game won down to one peg from (4, 0) empty, typed.
const WINNING = ["229", "624", "403", "139", "737", "447", "311", "049", "647", "511", "223", "246"];

const published = (page) => page.evaluate(() => window.zarnelLastScreen || {});
const offerIs = (page, offer) => waitFor(`the ${offer} wait`, async () => (await published(page)).offer === offer, 30000);
const dialog = async (page) => (await count(page, 150, 215, 560, 262, LIGHTBLUE)) > 300;

// The keys shown: each one's key and its label (a direction key's is the
// start of its accessible name, "up-left, 7").
const shownKeys = (page) => page.evaluate(() => [...document.querySelectorAll("#touch button")]
  .filter((b) => b.getClientRects().length > 0)
  .map((b) => ({ key: b.dataset.key, label: b.getAttribute("aria-label")?.split(",")[0] ?? b.textContent })));

// The keys equal the commands published, and those are what the wait
// accepts.
async function keysAt(page, what) {
  const screen = await published(page);
  const keys = await shownKeys(page);
  const commands = (screen.commands || []).map((c) => ({ key: c.key, label: c.label }));
  const labels = commands.map((c) => c.label);
  check(`${what}: the keys are the commands the game publishes, and those are what the ${screen.offer} wait takes`,
        JSON.stringify(keys) === JSON.stringify(commands) &&
        JSON.stringify(labels) === JSON.stringify(ACCEPTS[screen.offer]),
        `keys ${JSON.stringify(keys)}, published ${JSON.stringify(commands)}`);
}

// A tap on the key with that label, once it has been shown long enough.
async function press(page, label) {
  await sleep(450);
  const key = page.locator("#touch button").filter({ hasText: new RegExp(`^${label}$`) });
  await (label.includes("-") || /^(left|right)$/.test(label)
    ? page.locator(`#touch button[aria-label^="${label},"]`) : key).tap();
}

async function tapHole(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  const h = hole(x, y);
  await page.touchscreen.tap(box.x + ((h.x + 0.5) * box.width) / 640, box.y + ((h.y + 0.5) * box.height) / 480);
}

// Types the first n moves of the winning game, each once its turn is up.
async function playMoves(page, n) {
  const turns = () => page.evaluate(() => window.turnsSeen);
  for (const move of WINNING.slice(0, n)) {
    const before = await turns();
    for (const k of move) await page.keyboard.press(k);
    await waitFor("the next turn", async () => (await turns()) > before);
  }
}

async function newGame(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.turnsSeen = 0;
    window.screensSeen = 0;
    addEventListener("zarnel-screen", (e) => {
      screensSeen++;
      if (e.detail.offer === "move" && e.detail.prompt === "Input X Coordinate:") turnsSeen++;
    });
  });
  await page.goto(url);
  await offerIs(page, "start-hole");
  return { context, page };
}

// A whole game on a phone by taps, the row and the direction prompts
// reached by keys too, and every screen's keys looked at.
async function wholeGame(browser, url) {
  const { context, page } = await newGame(browser, url);
  try {
    await keysAt(page, "the starting hole");
    const tapHint = await page.locator("#tap").textContent();
    check("the starting hole: a line says what a tap does", /tap the hole that starts empty/i.test(tapHint) &&
          (await page.locator("#tap").isVisible()), tapHint);
    await tapHole(page, 4, 0);
    await offerIs(page, "move");
    await keysAt(page, "a turn");
    await page.keyboard.press("2");
    await offerIs(page, "row");
    await keysAt(page, "the row prompt");
    await page.keyboard.press("2");
    await offerIs(page, "direction");
    await keysAt(page, "the direction prompt");
    await press(page, "up-right");
    await waitFor("the keyed jump", async () => (await emptyAt(page, 2, 2)) && (await pegs(page)) === 13);
    check("a direction key makes its jump", await emptyAt(page, 3, 1));

    // A tapped peg, then a direction that leaves the board.
    await offerIs(page, "move");
    await tapHole(page, 0, 4);
    await offerIs(page, "direction");
    await keysAt(page, "the direction prompt after a tapped peg");
    // A tap 50 ms after a key appeared (made in the page, so that it comes
    // that soon however busy the machine is) does nothing.
    await page.evaluate(() => addEventListener("zarnel-screen", function early(e) {
      if (e.detail.offer !== "continue") return;
      removeEventListener("zarnel-screen", early);
      setTimeout(() => {
        const b = document.querySelector("#touch button");
        const touch = { bubbles: true, pointerType: "touch", isPrimary: true };
        b.dispatchEvent(new PointerEvent("pointerdown", touch));
        b.dispatchEvent(new PointerEvent("pointerup", touch));
        b.dispatchEvent(new MouseEvent("click", { bubbles: true, detail: 1 }));
      }, 50);
    }));
    await press(page, "down-left");
    await offerIs(page, "continue");
    await sleep(600);
    check("a key tapped 50 ms after it appeared does nothing", (await published(page)).offer === "continue");
    await keysAt(page, "\"Invalid move!\"");
    await press(page, "Continue");
    await offerIs(page, "move");
    check("Continue goes back to the turn, the board as it was", (await pegs(page)) === 13);

    await press(page, "Hint");
    await waitFor("the hint", async () => (await pegs(page)) === 12);
    await offerIs(page, "move");
    await press(page, "Solve");
    await offerIs(page, "replay");
    await keysAt(page, "the replay");
    // A kept key answers at once: the replay steps as fast as it is tapped.
    const next = await page.locator("#touch button", { hasText: /^Next$/ }).boundingBox();
    for (let i = 0; i < 40 && (await published(page)).offer !== "next-set"; i++) {
      await page.touchscreen.tap(next.x + next.width / 2, next.y + next.height / 2);
      await sleep(60);
    }
    await offerIs(page, "next-set");
    await keysAt(page, "\"Next solution set.\"");
    await press(page, "Next");
    await offerIs(page, "replay");
    await press(page, "Quit");
    await offerIs(page, "dialog");
    await keysAt(page, "the play-again question");
    await press(page, "No");
    await waitFor("the end of the program", () => page.locator("#ended").isVisible());
    const end = await page.evaluate(() => [document.querySelectorAll("#touch button").length,
      document.getElementById("prompt").textContent, document.getElementById("screen-text").textContent]);
    check("after No: no keys, and the page says the game has ended", end[0] === 0 &&
          end[1] === "The game has ended." && end[2] === "The game has ended.", JSON.stringify(end));
  } catch (err) {
    check("a whole game by touch", false, err.message);
    await page.screenshot({ path: "web-touch.actual.png" }).catch(() => {});
  } finally {
    await context.close();
  }
}

// Two taps 120 ms apart on the key that brings up the play-again question
// leave the question open; a tap on Yes once it has been seen answers it.
async function doubleTaps(browser, url) {
  const cases = [
    ["Next twice at the last \"Next solution set.\"", 11, async (page) => {
      await page.keyboard.press("s");
      await offerIs(page, "replay");
      // One set of two jumps: a wait before each and one after the last.
      for (let i = 0; i < 3; i++) {
        const seen = await page.evaluate(() => window.screensSeen);
        await press(page, "Next");
        await waitFor("the next step", async () => (await page.evaluate(() => window.screensSeen)) > seen);
      }
      await offerIs(page, "next-set");
      return "Next";
    }],
    ["Hint twice when the hint ends the game", 12, async () => "Hint"],
    ["Quit twice during the replay", 11, async (page) => {
      await page.keyboard.press("s");
      await offerIs(page, "replay");
      await press(page, "Next");
      return "Quit";
    }],
  ];
  for (const [what, moves, setUp] of cases) {
    const { context, page } = await newGame(browser, url);
    try {
      await page.keyboard.press("4");
      await page.keyboard.press("0");
      await offerIs(page, "move");
      await playMoves(page, moves);
      const label = await setUp(page);
      await sleep(450);
      const boxes = () => page.evaluate(() => [...document.querySelectorAll("#touch button")].map((b) => b.getBoundingClientRect().toJSON()));
      const before = await boxes();
      const box = await page.locator("#touch button", { hasText: new RegExp(`^${label}$`) }).boundingBox();
      for (let i = 0; i < 2; i++) {
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await sleep(120);
      }
      await offerIs(page, "dialog");
      const over = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      const answers = await boxes();
      check(`${what}: Yes and No are where no key before them was`, answers.length === 2 &&
            answers.every((a) => before.every((b) => !over(a, b))), JSON.stringify({ before, answers }));
      await sleep(1000);
      check(`${what}: the play-again question stays open`, (await published(page)).offer === "dialog" &&
            (await dialog(page)) && !(await page.locator("#ended").isVisible()), JSON.stringify(await published(page)));
      await press(page, "Yes");
      await offerIs(page, "start-hole");
    } catch (err) {
      check(what, false, err.message);
    } finally {
      await context.close();
    }
  }
}

export async function touchKeys(browser, url) {
  await wholeGame(browser, url);
  await doubleTaps(browser, url);
}
