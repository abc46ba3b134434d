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
import { touchKeys } from "./touch_keys.mjs";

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
    await pointerMapping(browser, url);
    await touchKeys(browser, url);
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

// The boxes of everything the page shows, in CSS pixels; "view" marks what
// must be in view without scrolling: the picture, what asks now and the keys.
async function boxes(page) {
  return page.evaluate(() => {
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden" &&
      e.getBoundingClientRect().height > 0;
    const items = [...document.querySelectorAll("h1, #goal, #howto, button, #screen, #prompt, #status, #tap, #screen-text")]
      .filter(shown);
    return items.map((e) => {
      // Text in what asks now counts where that box shows it (it may scroll).
      let r = e.getBoundingClientRect();
      const now = e.closest("#now");
      if (now) {
        const b = now.getBoundingClientRect();
        const top = Math.max(r.top, b.top), bottom = Math.min(r.bottom, b.bottom);
        r = { x: r.x, y: top, width: r.width, height: Math.max(0, bottom - top) };
      }
      return { what: e.id || e.textContent.trim(), tag: e.tagName, x: r.x, y: r.y, w: r.width, h: r.height,
               view: !!e.closest("#stage, #now, #touch") };
    });
  });
}

// Whether the element's text is all in view: inside the viewport and its
// box, and on top where it is.
const inView = (target, selector) => target.evaluate((selector) => {
  const e = document.querySelector(selector), r = e.getBoundingClientRect();
  const box = e.parentElement.getBoundingClientRect();
  const top = document.elementFromPoint(r.left + Math.min(r.width, 20) / 2, r.top + r.height / 2);
  return e.textContent.length > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight + 0.5 &&
    r.right <= innerWidth + 0.5 && r.bottom <= box.bottom + 0.5 && (top === e || e.contains(top));
}, selector);

// Counts the layout shifts of the page from its first frame.
function countShifts() {
  window.layoutShift = 0;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.layoutShift += e.value;
  }).observe({ type: "layout-shift", buffered: true });
}

// At each size (one of them a 320 x 300 frame in another page): a cold load
// shifts nothing; at the direction prompt (the most keys) nothing overlaps,
// the picture, what asks now and the keys are in view, every button is at
// least 44 x 44 px, and the picture keeps 4:3 and fills its room one way.
async function layouts(browser, url) {
  const sizes = [[360, 640], [320, 480], [640, 360], [320, 300, "frame"], [280, 200], [1280, 720]];
  const host = createHttpServer((req, res) => {
    res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    res.end(`<!DOCTYPE html><title>Host</title><style>body{margin:0}iframe{border:0;display:block}</style>
             <iframe src="${url}" width="320" height="300"></iframe>`);
  });
  await new Promise((ok) => host.listen(0, "127.0.0.1", ok));
  for (const [w, h, frame] of sizes) {
    const name = `${w} x ${h}${frame ? " in a frame" : ""}`;
    const context = await browser.newContext(phone(frame ? 400 : w, frame ? 400 : h));
    const page = await context.newPage();
    await page.addInitScript(countShifts);
    try {
      await page.goto(frame ? `http://127.0.0.1:${host.address().port}/` : url);
      const target = frame ? await (await page.waitForSelector("iframe")).contentFrame() : page;
      await waitFor("the starting-hole screen", () => target.evaluate(() => window.zarnelLastScreen?.offer === "start-hole"),
                    30000);
      await sleep(300);
      const shift = await target.evaluate(() => window.layoutShift);
      check(`${name}: a cold load shifts nothing`, shift === 0, `layout shift ${shift}`);
      const tap = async (x, y) => {
        const box = await target.locator("#screen").boundingBox();
        await page.touchscreen.tap(box.x + ((hole(x, y).x + 0.5) * box.width) / 640,
                                   box.y + ((hole(x, y).y + 0.5) * box.height) / 480);
      };
      await tap(4, 0);
      await waitFor("the first turn", () => target.evaluate(() => window.zarnelLastScreen?.offer === "move"));
      await tap(2, 2);
      await waitFor("the direction prompt", () => target.evaluate(() => window.zarnelLastScreen?.offer === "direction"));
      await sleep(100);
      const all = (await boxes(target)).filter((a) => a.h > 0);
      const overlaps = [];
      for (let i = 0; i < all.length; i++)
        for (let j = i + 1; j < all.length; j++) {
          const a = all[i], b = all[j];
          if (a.x < b.x + b.w - 0.5 && b.x < a.x + a.w - 0.5 && a.y < b.y + b.h - 0.5 && b.y < a.y + a.h - 0.5)
            overlaps.push(`${a.what} / ${b.what}`);
        }
      // What lies beneath the game (the screen's text, the tools) may be
      // scrolled to.
      const outside = all.filter((a) => a.x < -0.5 || a.x + a.w > w + 0.5 || a.y < -0.5 ||
                                        (a.view && a.y + a.h > h + 0.5));
      check(`${name}: nothing overlaps; the picture, what asks now and the keys are in view`,
            overlaps.length === 0 && outside.length === 0 && all.filter((a) => a.tag === "BUTTON" && a.view).length === 9,
            `overlapping ${overlaps.join(", ")}; outside ${outside.map((a) => a.what).join(", ")}`);
      const small = all.filter((a) => a.tag === "BUTTON" && (a.w < 44 || a.h < 44));
      check(`${name}: every button is at least 44 x 44 px`, small.length === 0,
            small.map((a) => `${a.what} ${a.w} x ${a.h}`).join(", "));
      check(`${name}: the prompt and the verdict are in view`,
            (await inView(target, "#prompt")) && (await inView(target, "#status")),
            JSON.stringify(all.filter((a) => a.what === "prompt" || a.what === "status")));
      const [screen, stage] = await target.evaluate(() => ["screen", "stage"].map((id) =>
        document.getElementById(id).getBoundingClientRect().toJSON()));
      check(`${name}: the picture keeps 4:3 and fills its room one way`,
            Math.abs(screen.width / screen.height - 4 / 3) < 0.02 &&
            (screen.width >= stage.width - 9 || screen.height >= stage.height - 9),
            `${screen.width} x ${screen.height} in ${stage.width} x ${stage.height}`);
      if (w === 640) check("640 x 360: the picture takes the whole height", screen.height >= h - 10, `${screen.height} px high`);
      if (w === 360) {
        check("360 x 640: the picture takes the whole width", screen.width >= w - 10, `${screen.width} px wide`);
        const [h1, goal, line] = await page.evaluate(() => [
          document.querySelector("h1").getBoundingClientRect().toJSON(),
          document.getElementById("goal").getBoundingClientRect().toJSON(),
          parseFloat(getComputedStyle(document.getElementById("goal")).lineHeight)]);
        check("360 x 640: the header is one line, the name and the goal side by side",
              goal.height < 1.5 * line && Math.abs(h1.top + h1.height / 2 - (goal.top + goal.height / 2)) < 4,
              `goal ${goal.height} px high in lines of ${line} px, beside the name: ${JSON.stringify([h1.top, goal.top])}`);
      }
      await page.screenshot({ path: join(here, `web-${w}x${h}.actual.png`) }).catch(() => {});
    } catch (err) {
      check(`${name}: the page laid out`, false, err.message);
    } finally {
      await context.close();
    }
  }
  host.close();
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

// A pointer lands on the screen pixel under it, at a scale between whole
// numbers, at a whole-number one (the box set by a transform) and on a
// dense screen: the play-again question's Yes lies strictly right of x = 370
// and below y = 210, so a pointer half a pixel right of the edge of pixel
// 370, or below that of row 210, must not answer it, and one just inside
// pixel (371, 211) must.
async function pointerMapping(browser, url) {
  for (const [w, h, ratio] of [[1280, 720, 1], [1400, 1300, 1], [800, 600, 2]]) {
    const what = `${w} x ${h} at ${ratio}x`;
    const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: ratio });
    const page = await context.newPage();
    const offer = () => page.evaluate(() => window.zarnelLastScreen?.offer);
    try {
      await page.goto(url);
      await waitFor("the starting-hole screen", async () => (await offer()) === "start-hole", 30000);
      for (const k of ["4", "0", "q"]) await page.keyboard.press(k);
      await waitFor("the play-again question", async () => (await offer()) === "dialog");
      const box = await page.locator("#screen").boundingBox();
      const at = (x, y) => page.mouse.click(box.x + (x * box.width) / 640, box.y + (y * box.height) / 480);
      await at(370.75, 240);
      await at(420, 210.75);
      await sleep(400);
      const unanswered = (await offer()) === "dialog";
      await at(371.25, 211.25);
      const answered = await waitFor("the answer", async () => (await offer()) === "start-hole", 3000).catch(() => false);
      check(`${what}: a pointer maps to the screen pixel under it`, unanswered && answered,
            `${unanswered ? "" : "answered from outside Yes; "}${answered ? "" : "not answered from inside"}, box ${JSON.stringify(box)}`);
    } catch (err) {
      check(`${what}: the pointer's pixel`, false, err.message);
    } finally {
      await context.close();
    }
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
    await page.locator("#screen-text").focus();
    await page.keyboard.press("Shift+Tab");
    check("after Shift+Tab: the ring", (await focused()) === "screen" && (await ring()) !== null, await ring());
    await page.mouse.click(5, 5);  // the header, away from the screen
    await page.emulateMedia({ forcedColors: "active" });
    await page.locator("#screen-text").focus();
    await page.keyboard.press("Shift+Tab");
    const [forced, background] = [await ring(), await page.evaluate(() => getComputedStyle(document.body).backgroundColor)];
    check("forced colours: the ring still shows, in a colour other than the page's", forced !== null && forced !== background,
          `ring ${forced} on ${background}`);
  } catch (err) {
    check("the focus ring", false, err.message);
  } finally {
    await context.close();
  }
}

// axe-core finds nothing to fault, wide, and on a phone at the direction
// prompt (the most keys) with the how-to open, which is then in view.
async function accessible(browser, url) {
  for (const [what, options] of [["1280 x 800", { viewport: { width: 1280, height: 800 } }],
                                 ["360 x 640 at the direction prompt with the how-to open", phone(360, 640)]]) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    try {
      await page.goto(url);
      await waitFor("the starting-hole screen", () => startScreen(page));
      if (what.includes("how-to")) {
        for (const k of ["4", "0", "2", "2"]) await page.keyboard.press(k);
        await waitFor("the direction prompt", () => page.evaluate(() => window.zarnelLastScreen?.offer === "direction"));
        await page.locator("#howto-toggle").tap();
        await sleep(500);
        const shown = await page.evaluate(() => {
          const r = document.getElementById("howto").getBoundingClientRect();
          return { ok: r.height > 0 && r.top >= -0.5 && r.bottom <= innerHeight + 0.5, top: r.top, bottom: r.bottom };
        });
        check("360 x 640: the how-to, opened, is scrolled into view", shown.ok, JSON.stringify(shown));
      }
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
      const narrow = (m.screenshots || []).filter((i) => i.form_factor === "narrow")
        .map((i) => i.sizes.split("x").map(Number));
      return { id: m.id, categories: m.categories, wrong, screenshots: (m.screenshots || []).length,
               narrow: narrow.length > 0 && narrow.every(([w, h]) => h > w && h <= 2.3 * w),
               maskable: m.icons.filter((i) => i.purpose === "maskable").map((i) => i.sizes),
               apple: await size(document.querySelector('link[rel="apple-touch-icon"]').href) };
    });
    check("the manifest: an id, the games category, a maskable icon, screenshots (upright ones for phones); " +
          "images of their stated sizes",
          found.id === "./" && found.categories?.includes("games") && found.maskable.includes("512x512") &&
          found.screenshots >= 2 && found.narrow && found.wrong.length === 0, JSON.stringify(found));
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
