// A first visit to the page in a fresh browser context, with every byte the
// server sent for it counted: the status lines, headers and bodies of every
// answer, the service worker's own requests included (what goes over the
// wire above TCP). Shared by the browser test and bench/web/wire_bytes.mjs.
import { serve } from "../../tools/serve-web/serve.mjs";
import { WHITE, count, sleep, waitFor } from "./screen.mjs";

// Serves dir, visits it once and returns { total, answers: [{ url, status,
// bytes }] }. With worker false the page's service worker is blocked, so
// the count is what the page itself needs; with it, the visit lasts until
// the worker is active and then a second more, for anything it fetches late.
export async function firstVisit(browser, dir, { worker = true, viewport = { width: 1000, height: 800 } } = {}) {
  const { server, url } = await serve(dir);
  const answers = [];
  server.on("request", (req, res) => {
    const socket = req.socket, before = socket.bytesWritten;
    res.on("finish", () => answers.push({ url: req.url, status: res.statusCode, bytes: socket.bytesWritten - before }));
  });
  const context = await browser.newContext({ viewport, serviceWorkers: worker ? "allow" : "block" });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await waitFor("the title", async () => (await count(page, 200, 90, 440, 150, WHITE)) > 100, 15000);
    if (worker) await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(1000);
  } finally {
    await context.close();
    server.closeAllConnections();
    await new Promise((ok) => server.close(ok));
  }
  return { total: answers.reduce((sum, a) => sum + a.bytes, 0), answers };
}
