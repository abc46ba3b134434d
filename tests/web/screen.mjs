// What the browser tests read off the game's canvas: the palette, the holes,
// pixels and counts of them as the screen shows them, and waiting for one.

// The 16-colour palette as 0xRRGGBB, as the canvas shows it.
export const BLACK = 0x000000, BLUE = 0x0000aa, GREEN = 0x00aa00, RED = 0xaa0000;
export const LIGHTBLUE = 0x5555ff, WHITE = 0xffffff;
export const hex = (c) => "#" + c.toString(16).padStart(6, "0");

// Hole centre of cell (x, y) on the 640 x 480 screen.
export const hole = (x, y) => ({ x: 319 + 62 * (x - 4), y: 50 + 100 * y });

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The screen's pixels in the rectangle (x0, y0, w, h) of the 640 x 480
// screen, as the canvas shows them: the canvas may hold the picture enlarged
// a whole number of times, and each screen pixel is read at the centre of
// its block. Runs in the page; op is "pixels" (0xRRGGBB numbers), "count"
// (of the colour arg) or "hash".
export function readScreen([x0, y0, w, h, op, arg]) {
  const canvas = document.getElementById("screen");
  const k = canvas.width / 640;
  const d = canvas.getContext("2d").getImageData(x0 * k, y0 * k, w * k, h * k).data;
  const out = new Array(w * h);
  const half = Math.floor(k / 2);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      const i = ((y * k + half) * w * k + x * k + half) * 4;
      out[y * w + x] = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    }
  if (op === "count") return out.filter((c) => c === arg).length;
  if (op === "hash") return out.reduce((h, c) => (h * 31 + c) | 0, 0);
  return out;
}

export async function pixel(page, x, y) {
  return (await page.evaluate(readScreen, [x, y, 1, 1, "pixels"]))[0];
}

// How many pixels of the rectangle (inclusive corners) have the colour.
export async function count(page, x0, y0, x1, y1, colour) {
  return page.evaluate(readScreen, [x0, y0, x1 - x0 + 1, y1 - y0 + 1, "count", colour]);
}

export async function waitFor(what, test, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await test()) return true;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(25);
  }
}

// A peg stands in its hole when the point of its body, just above the hole
// centre, has a colour that is neither the hole's black nor the board's blue.
export async function pegAt(page, x, y) {
  const c = await pixel(page, hole(x, y).x, hole(x, y).y - 5);
  return c !== BLACK && c !== BLUE;
}
export async function pegs(page) {
  let n = 0;
  for (let y = 0; y < 5; y++) for (let x = 4 - y; x <= 4 + y; x += 2) if (await pegAt(page, x, y)) n++;
  return n;
}
export async function emptyAt(page, x, y) {
  return (await pixel(page, hole(x, y).x, hole(x, y).y - 5)) === BLACK;
}

// A click at screen pixel (x, y), through the canvas's on-page box.
export async function click(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  await page.mouse.click(box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480);
}

