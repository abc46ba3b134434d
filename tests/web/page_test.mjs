// Browser test of the page around the game: its layout on phones and in
// small frames, the touch keys, an embedding page, the focus ring, the
// offline copy with a hanging or stalling server and beside another build,
// the bytes of a first visit, and axe-core.
//
// Usage: node page_test.mjs [page folder]   (default: ../../web-dist)
// Ends with "N passed, N failed"; exit status 1 on any failure.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer as createHttpServer } from "node:http";
import { createServer as createTcpServer } from "node:net";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { check, launchChromium, run } from "./harness.mjs";
import { BLUE, GREEN, LIGHTBLUE, WHITE, count, emptyAt, hole, pegs, pixel, readScreen, sleep, waitFor } from "./screen.mjs";
import { serve } from "../../tools/serve-web/serve.mjs";
import { firstVisit } from "./first_visit.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.argv[2] || join(here, "../../web-dist"));
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const title = async (page) => (await count(page, 200, 90, 440, 150, WHITE)) > 100;
const startScreen = async (page) => (await pixel(page, 319, 300)) === BLUE &&
  (await count(page, 0, 66, 220, 74, WHITE)) > 50 && (await pegs(page)) === 15;
const turn = async (page) => (await count(page, 420, 114, 610, 126, GREEN)) > 30;
const dialog = async (page) => (await count(page, 150, 215, 560, 262, LIGHTBLUE)) > 300;

async function main() {
  const { server, url } = await serve(pageDir);
  const browser = await launchChromium();
  try {
    await layouts(browser, url);
    await evenStrokes(browser, url);
    await touchGame(browser, url);
    await embedded(browser, url);
    await focusRing(browser, url);
    await accessible(browser, url);
    await installable(browser, url);
    await hangingServer(browser);
    await firstVisitBytes(browser);
    await twoScopes(browser);
  } finally {
    await browser.close();
    server.close();
  }
}

// A phone's context: touch, a phone's viewport.
const phone = (width, height) => ({ viewport: { width, height }, hasTouch: true, isMobile: true });

// The screen's texts, as the page hears of them ("zarnel-screen"): sent by
// the test itself where the page has no text mirror of its own.
async function screenTexts(page, texts, always = false) {
  if (!always && (await page.evaluate(() => !!document.getElementById("screen-text")))) return;
  await page.evaluate((texts) => window.dispatchEvent(new CustomEvent("zarnel-screen", {
    detail: { texts: texts.map((text) => ({ text, x: 0, y: 0 })), board: "" },
  })), texts);
}
const TURN = ["[S]olve", "[H]int", "[Q]uit", "[U]ndo", "Still more solutions...", "Input X Coordinate:"];
const REPLAY = ["[Q]uit", "Click or hit a key to", "see next move."];
const DIALOG = ["[S]olve", "[H]int", "[Q]uit", "[U]ndo", "No comment...", "Play again?", "[Y]es", "[N]o"];

// The boxes of everything the page shows, in CSS pixels.
async function boxes(page) {
  return page.evaluate(() => {
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
    const side = document.getElementById("side");
    const items = [...document.querySelectorAll("h1, #goal, #howto, button, #screen, #screen-text")].filter(shown);
    return items.map((e) => {
      const r = e.getBoundingClientRect();
      return { what: e.id || e.textContent.trim(), tag: e.tagName, x: r.x, y: r.y, w: r.width, h: r.height,
               scrolled: !!e.closest("#side") && side.scrollHeight > side.clientHeight };
    });
  });
}

// At each size nothing overlaps and everything lies inside the viewport; on
// a phone the touch keys and tools are at least 44 px; sideways the picture
// takes the whole height.
async function layouts(browser, url) {
  const sizes = [[360, 640], [320, 480], [640, 360], [320, 300], [280, 200], [1280, 720]];
  for (const [w, h] of sizes) {
    const context = await browser.newContext(phone(w, h));
    const page = await context.newPage();
    try {
      await page.goto(url);
      await waitFor("the starting-hole screen", () => startScreen(page));
      await screenTexts(page, TURN, true);
      await page.locator("#touch button").first().waitFor();
      await sleep(100);  // the next frame's arrangement
      const all = await boxes(page);
      const overlaps = [];
      for (let i = 0; i < all.length; i++)
        for (let j = i + 1; j < all.length; j++) {
          const a = all[i], b = all[j];
          if (a.x < b.x + b.w - 0.5 && b.x < a.x + a.w - 0.5 && a.y < b.y + b.h - 0.5 && b.y < a.y + a.h - 0.5)
            overlaps.push(`${a.what} / ${b.what}`);
        }
      // What the side holds may lie beyond the window where the side scrolls.
      const outside = all.filter((a) => !a.scrolled &&
                                        (a.x < -0.5 || a.y < -0.5 || a.x + a.w > w + 0.5 || a.y + a.h > h + 0.5));
      check(`${w} x ${h}: nothing overlaps, nothing lies outside the window (or the side, which scrolls)`,
            overlaps.length === 0 && outside.length === 0,
            `overlapping ${overlaps.join(", ")}; outside ${outside.map((a) => a.what).join(", ")}`);
      const small = all.filter((a) => a.tag === "BUTTON" && (a.w < 44 || a.h < 44));
      check(`${w} x ${h}: every button is at least 44 x 44 px`, small.length === 0,
            small.map((a) => `${a.what} ${a.w} x ${a.h}`).join(", "));
      const screen = all.find((a) => a.what === "screen");
      check(`${w} x ${h}: the picture keeps 4:3 and is no smaller than the room allows`,
            Math.abs(screen.w / screen.h - 4 / 3) < 0.02 && screen.w >= Math.min(w, (h * 4) / 3) * 0.45,
            `${screen.w} x ${screen.h}`);
      if (w === 640) check("640 x 360: the picture takes the whole height", screen.h >= h - 10, `${screen.h} px high`);
      if (h >= 480 && h > w)
        check(`${w} x ${h}: the picture takes the whole width`, screen.w >= w - 10, `${screen.w} px wide`);
      if (w === 360) {
        const [h1, goal, line] = await page.evaluate(() => [
          document.querySelector("h1").getBoundingClientRect().toJSON(),
          document.getElementById("goal").getBoundingClientRect().toJSON(),
          parseFloat(getComputedStyle(document.getElementById("goal")).lineHeight)]);
        check("360 x 640: the header is one line, the name and the goal side by side",
              goal.height < 1.5 * line && Math.abs(h1.top + h1.height / 2 - (goal.top + goal.height / 2)) < 4,
              `goal ${goal.height} px high in lines of ${line} px, beside the name: ${JSON.stringify([h1.top, goal.top])}`);
        await page.screenshot({ path: join(here, "web-360x640.actual.png") }).catch(() => {});
      }
    } catch (err) {
      check(`${w} x ${h}: the page laid out`, false, err.message);
    } finally {
      await context.close();
    }
  }
}

// Between whole-number scales (1280 x 720 shows the screen at 1.306) every
// stroke of the text keeps its width: each run of lit device columns across
// the prompt carries the ink of the screen pixels it shows, scale squared
// for each. Plain enlarged pixels would show some strokes a device pixel
// wider than others (a quarter more ink, or less).
async function evenStrokes(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  try {
    await page.goto(url);
    await waitFor("the starting-hole screen", () => startScreen(page));
    const box = await page.locator("#screen").boundingBox();
    const clip = { x: Math.floor(box.x), y: Math.floor(box.y), width: Math.ceil(box.width), height: Math.ceil(box.height) };
    const shot = (await page.screenshot({ clip })).toString("base64");
    const screen = await page.evaluate(readScreen, [0, 0, 640, 480, "pixels"]);
    const { scale, runs, worst } = await page.evaluate(async ([shot, box, clip, screen]) => {
      const img = new Image();
      img.src = "data:image/png;base64," + shot;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height).getContext("2d");
      c.drawImage(img, 0, 0);
      const d = c.getImageData(0, 0, img.width, img.height).data;
      const s = box.width / 640, left = box.x - clip.x;
      // Screen rows 60..79 hold the prompt's first line, on black.
      const ink = [];
      for (let x = 0; x < img.width; x++) {
        let t = 0;
        for (let y = Math.floor(60 * s); y < Math.ceil(80 * s); y++) {
          const i = (y * img.width + x) * 4;
          t += (d[i] + d[i + 1] + d[i + 2]) / 765;
        }
        ink.push(t);
      }
      let worst = 0, runs = 0;
      for (let x = 0; x < Math.floor(230 * s);) {
        if (ink[x] < 0.02) {
          x++;
          continue;
        }
        let end = x, total = 0;
        while (end < ink.length && ink[end] >= 0.02) total += ink[end++];
        let lit = 0;
        for (let sx = Math.floor((x - left) / s); sx <= Math.floor((end - left) / s); sx++)
          for (let sy = 60; sy < 80; sy++) lit += screen[sy * 640 + sx] === 0xffffff ? 1 : 0;
        worst = Math.max(worst, Math.abs(total / (s * s) - lit) / lit);
        runs++;
        x = end;
      }
      return { scale: s, runs, worst };
    }, [shot, box, clip, screen]);
    check(`at ${scale.toFixed(3)}x every stroke of the prompt keeps its width`, runs > 10 && worst < 0.15,
          `${runs} strokes, the worst off by ${(worst * 100).toFixed(0)} %`);
  } catch (err) {
    check("the strokes at 1280 x 720", false, err.message);
  } finally {
    await page.close();
  }
}

// A whole game on a 360 x 640 touch screen with taps alone: the starting
// hole and a move by taps on holes, then by touch keys, which offer what the
// screen offers, a hint, the solver's replay (a jump, Quit) and [N]o.
async function touchGame(browser, url) {
  const context = await browser.newContext(phone(360, 640));
  const page = await context.newPage();
  const tap = async (x, y) => {
    const box = await page.locator("#screen").boundingBox();
    await page.touchscreen.tap(box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480);
  };
  const keys = () => page.evaluate(() => [...document.querySelectorAll("#touch button")].map((b) => b.textContent));
  const press = (name) => page.locator("#touch button", { hasText: new RegExp(`^${name}$`) }).tap();
  try {
    await page.goto(url);
    await waitFor("the starting-hole screen", () => startScreen(page));
    await tap(hole(4, 0).x, hole(4, 0).y);
    await waitFor("the first turn", () => turn(page));
    await tap(hole(2, 2).x, hole(2, 2).y);
    await sleep(300);
    await tap(hole(4, 0).x, hole(4, 0).y);
    await waitFor("the tapped move", async () => (await emptyAt(page, 2, 2)) && (await pegs(page)) === 13);
    check("a move by taps on the peg and its landing hole", await emptyAt(page, 3, 1));
    await waitFor("the next turn", () => turn(page));
    await screenTexts(page, TURN);
    await waitFor("the touch keys", async () => (await keys()).length > 0);
    check("at a turn the touch keys are the turn's commands", (await keys()).join() === "Hint,Solve,Undo,Quit",
          (await keys()).join());
    await press("Hint");
    await waitFor("the hint", async () => (await pegs(page)) === 12);
    check("the Hint key plays one jump", true);
    await waitFor("the turn after the hint", () => turn(page));
    await screenTexts(page, TURN);
    await press("Solve");
    await waitFor("the replay", async () => (await count(page, 10, 77, 130, 84, WHITE)) > 20);
    await screenTexts(page, REPLAY);
    await waitFor("the replay's keys", async () => (await keys()).join() === "Next,Quit");
    await press("Next");
    await waitFor("the replay's first jump", async () => (await pegs(page)) === 11);
    check("in the replay the keys are Next and Quit, and Next shows the next jump", true);
    await press("Quit");
    await waitFor("the play-again dialog", () => dialog(page));
    await screenTexts(page, DIALOG);
    await waitFor("the dialog's keys", async () => (await keys()).join() === "Yes,No");
    check("at the dialog the touch keys are only Yes and No", true);
    await press("No");
    await waitFor("the end of the program", () => page.locator("#ended").isVisible());
    check("the No key ends the program; no touch keys are left", (await keys()).length === 0, (await keys()).join());
  } catch (err) {
    check("a whole game by touch", false, err.message);
    await page.screenshot({ path: join(here, "web-touch.actual.png") }).catch(() => {});
  } finally {
    await context.close();
  }
}

// Embedded in another site's page, the game leaves the keyboard with the
// host's text box, and Full screen shows only where the frame may use it.
async function embedded(browser, url) {
  const host = createHttpServer((req, res) => {
    const allow = req.url.includes("allow") ? ' allow="fullscreen"' : "";
    res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    res.end(`<!DOCTYPE html><title>Host</title><input id="box" autofocus>
             <iframe src="${url}" width="640" height="520"${allow}></iframe>`);
  });
  await new Promise((ok) => host.listen(0, "127.0.0.1", ok));
  const hostUrl = `http://127.0.0.1:${host.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 800, height: 700 } });
  const page = await context.newPage();
  try {
    await page.goto(hostUrl);
    await page.locator("#box").focus();
    const frame = page.frames().find((f) => f !== page.mainFrame());
    await waitFor("the game's starting-hole screen in the frame", () => startScreen(frame));
    await sleep(500);
    await page.keyboard.type("4 0q");
    const typed = await page.locator("#box").inputValue();
    check("embedded: the host's text box keeps the focus and gets what is typed", typed === "4 0q" &&
          (await page.evaluate(() => document.activeElement.id)) === "box", JSON.stringify(typed));
    check("embedded: the game saw none of it", await startScreen(frame));
    check("embedded without allow=\"fullscreen\": no Full screen button", !(await frame.locator("#full").isVisible()));
    await page.goto(hostUrl + "allow");
    const allowed = page.frames().find((f) => f !== page.mainFrame());
    await allowed.locator("#screen").waitFor();
    check("embedded with allow=\"fullscreen\": the Full screen button shows", await allowed.locator("#full").isVisible());
  } catch (err) {
    check("the embedded page played", false, err.message);
  } finally {
    await context.close();
    host.close();
  }
}

// The ring around the screen shows for the keyboard's focus only, and as an
// outline that forced colours keep.
async function focusRing(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  const ring = () => page.evaluate(() => {
    const s = getComputedStyle(document.getElementById("frame"));
    return s.outlineStyle === "none" || parseFloat(s.outlineWidth) === 0 ? null : s.outlineColor;
  });
  try {
    await page.goto(url);
    await waitFor("the starting-hole screen", () => startScreen(page));
    const focused = () => page.evaluate(() => document.activeElement.id);
    check("at the top level the game has the keyboard from the start, with no ring",
          (await focused()) === "screen" && (await ring()) === null, `${await focused()}, ring ${await ring()}`);
    await page.locator("#screen").click({ position: { x: 5, y: 5 } });
    check("after a click: no ring", (await ring()) === null, await ring());
    await page.locator("#full").focus();
    await page.keyboard.press("Tab");
    check("after Tab: the ring", (await focused()) === "screen" && (await ring()) !== null, await ring());
    await page.mouse.click(5, 5);  // the header, away from the screen
    await page.emulateMedia({ forcedColors: "active" });
    await page.locator("#full").focus();
    await page.keyboard.press("Tab");
    const [forced, background] = [await ring(), await page.evaluate(() => getComputedStyle(document.body).backgroundColor)];
    check("forced colours: the ring still shows, in a colour other than the page's", forced !== null && forced !== background,
          `ring ${forced} on ${background}`);
  } catch (err) {
    check("the focus ring", false, err.message);
  } finally {
    await context.close();
  }
}

// axe-core finds nothing to fault, wide and on a phone with the how-to open.
async function accessible(browser, url) {
  for (const [what, options] of [["1280 x 800", { viewport: { width: 1280, height: 800 } }],
                                 ["360 x 640 with the how-to open", phone(360, 640)]]) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    try {
      await page.goto(url);
      await waitFor("the starting-hole screen", () => startScreen(page));
      if (what.includes("how-to")) await page.locator("#howto-toggle").tap();
      await page.addScriptTag({ content: axeSource });
      const violations = await page.evaluate(async () =>
        (await axe.run(document)).violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target).join(" ")})`));
      check(`axe-core at ${what}: no violations`, violations.length === 0, violations.join("; "));
    } finally {
      await context.close();
    }
  }
}

// What an installing browser reads: the manifest's id and categories, a
// maskable icon, the screenshots, and the 180 px home-screen icon, each
// image of the size it is said to be.
async function installable(browser, url) {
  const page = await browser.newPage();
  try {
    await page.goto(url);
    const found = await page.evaluate(async () => {
      const size = async (src) => {
        const img = new Image();
        img.src = new URL(src, location.href);
        await img.decode().catch(() => {});
        return `${img.naturalWidth}x${img.naturalHeight}`;
      };
      const m = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      const images = [...m.icons, ...(m.screenshots || [])];
      const wrong = [];
      for (const i of images) if ((await size(i.src)) !== i.sizes) wrong.push(i.src);
      return { id: m.id, categories: m.categories, wrong, screenshots: (m.screenshots || []).length,
               maskable: m.icons.filter((i) => i.purpose === "maskable").map((i) => i.sizes),
               apple: await size(document.querySelector('link[rel="apple-touch-icon"]').href) };
    });
    check("the manifest: an id, the games category, a maskable icon, screenshots; images of their stated sizes",
          found.id === "./" && found.categories?.includes("games") && found.maskable.includes("512x512") &&
          found.screenshots >= 2 && found.wrong.length === 0, JSON.stringify(found));
    check("the home-screen icon is 180 px", found.apple === "180x180", found.apple);
  } finally {
    await page.close();
  }
}

// Servers that misbehave: one takes connections and never answers, the
// other sends an answer's headers and the first bytes of its body, then
// stalls. Either way the installed page opens from its copy within 5 s.
const BAD_SERVERS = [
  ["a server that never answers", () => {}],
  ["a server that stalls after its headers", (socket) => socket.once("data", () => socket.write(
    "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 100000\r\n" +
    "Cache-Control: no-cache\r\n\r\n<!DOCTYPE html><title>Zarnel Game</title>"))],
];
async function hangingServer(browser) {
  for (const [what, answer] of BAD_SERVERS) {
    let { server, url } = await serve(pageDir);
    const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
    const hanging = [];
    let tcp = null;
    try {
      const page = await context.newPage();
      await page.goto(url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.close();
      server.closeAllConnections();
      await new Promise((ok) => server.close(ok));
      tcp = createTcpServer((socket) => {
        hanging.push(socket);
        answer(socket);
      });
      await new Promise((ok) => tcp.listen(Number(new URL(url).port), "127.0.0.1", ok));
      const started = Date.now();
      const again = await context.newPage();
      await again.goto(url, { timeout: 10000 });
      await waitFor("the title from the kept copy", () => title(again), 10000);
      const took = Date.now() - started;
      check(`${what}: the kept page opens and starts within 5 s`, took < 5000, `${took} ms`);
    } catch (err) {
      check(`${what}: the kept page opens`, false, err.message);
    } finally {
      await context.close();
      hanging.forEach((s) => s.destroy());
      tcp?.close();
      server.close();
    }
  }
}

// A first visit moves little more than the page needs: the service worker
// keeps what the visit has just fetched rather than fetching it again, and
// leaves the icons an installing browser asks for until it does.
async function firstVisitBytes(browser) {
  const needed = await firstVisit(browser, pageDir, { worker: false });
  const visit = await firstVisit(browser, pageDir, { worker: true });
  const list = (v) => v.answers.map((a) => `${a.status} ${a.url} ${a.bytes}`).join(", ");
  check("a first visit moves at most 1.1 x the bytes the page needs", visit.total <= 1.1 * needed.total,
        `${visit.total} bytes (${list(visit)}) for a page of ${needed.total} (${list(needed)})`);
}

// Two builds on one origin, /games/zarnel/ and /games/zarnel-beta/: each
// keeps its own copy, and both play with the server gone.
async function twoScopes(browser) {
  const root = mkdtempSync(join(tmpdir(), "zarnel-scopes-"));
  const dirs = ["games/zarnel", "games/zarnel-beta"];
  for (const d of dirs) cpSync(pageDir, join(root, d), { recursive: true });
  // The beta is another build: another page, another cache version.
  const beta = join(root, dirs[1]);
  writeFileSync(join(beta, "index.html"),
                readFileSync(join(beta, "index.html"), "utf8").replace("<title>", "<title>Beta: "));
  writeFileSync(join(beta, "sw.js"),
                readFileSync(join(beta, "sw.js"), "utf8").replace(/const CACHE = PREFIX \+ "[^"]*"/, 'const CACHE = PREFIX + "beta"'));
  writeFileSync(join(root, "index.html"), "<!DOCTYPE html><title>Games</title>");
  const { server, url } = await serve(root);
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    for (const d of dirs) {
      const page = await context.newPage();
      await page.goto(url + d + "/");
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitFor("the title", () => title(page));
      await page.close();
    }
    server.closeAllConnections();
    await new Promise((ok) => server.close(ok));
    for (const d of dirs) {
      const page = await context.newPage();
      await page.goto(url + d + "/");
      await waitFor(`the starting-hole screen of ${d} offline`, () => startScreen(page), 15000);
      await page.keyboard.press("4");
      await page.keyboard.press("0");
      await waitFor(`the first turn of ${d} offline`, () => turn(page));
      check(`two builds on one origin: ${d} plays offline`, (await page.title()).startsWith(d.endsWith("beta") ? "Beta" : "Zarnel"),
            await page.title());
      if (d === dirs[1]) {
        const names = await page.evaluate(() => caches.keys());
        check("each build keeps one cache of its own", names.length === 2 && names.some((n) => n.includes("/games/zarnel/ ")) &&
              names.some((n) => n.includes("/games/zarnel-beta/ ")), JSON.stringify(names));
      }
      await page.close();
    }
  } catch (err) {
    check("two builds on one origin", false, err.message);
  } finally {
    await context.close();
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
}

run(main);
