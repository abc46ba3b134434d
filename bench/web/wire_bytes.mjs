// Benchmark: the page's bytes on the wire as scripts/serve-web sends them.
// First each file's body (headers left out), unencoded, with gzip and with
// brotli; then a first visit in Chromium, every answer counted whole
// (status line, headers and body, as the server wrote them), once with the
// service worker blocked (what the page needs) and once as a visitor has it
// (the worker's own requests included).
//
// Usage: node bench/web/wire_bytes.mjs [folder]   (default web-dist, from scripts/build-web;
//        the visit needs tests/web's packages: scripts/test-web installs them)
import { serve } from "../../tools/serve-web/serve.mjs";
import { launchChromium } from "../../tests/web/harness.mjs";
import { firstVisit } from "../../tests/web/first_visit.mjs";
import { filesIn } from "../../tests/web/http_files.mjs";

const dir = process.argv[2] || "web-dist";
const files = filesIn(dir);

const codings = { identity: "identity", gzip: "gzip", br: "br" };
// The icons and screenshots are fetched only to install the page.
const installOnly = (file) => file.startsWith("icons/") || file.startsWith("screenshots/");
const totals = { page: {}, all: {} };
const { server, url } = await serve(dir);
console.log(["file", ...Object.keys(codings)].map((s, i) => (i ? s.padStart(9) : s.padEnd(36))).join(""));
for (const file of files) {
  const row = [];
  for (const [name, accept] of Object.entries(codings)) {
    const res = await fetch(url + file, { method: "HEAD", headers: { "Accept-Encoding": accept } });
    const bytes = Number(res.headers.get("content-length"));
    row.push(bytes);
    for (const set of installOnly(file) ? ["all"] : ["page", "all"]) totals[set][name] = (totals[set][name] || 0) + bytes;
  }
  console.log(file.padEnd(36) + row.map((n) => String(n).padStart(9)).join(""));
}
for (const [set, label] of [["page", "the page (no icons, screenshots)"], ["all", "every file"]]) {
  console.log(label.padEnd(36) + Object.keys(codings).map((c) => String(totals[set][c]).padStart(9)).join(""));
}
server.close();

const browser = await launchChromium();
try {
  const needed = await firstVisit(browser, dir, { worker: false });
  const visit = await firstVisit(browser, dir, { worker: true });
  for (const [label, v] of [["the page alone (service worker blocked)", needed], ["a first visit", visit]]) {
    console.log(`\n${label}: ${v.total} bytes in ${v.answers.length} answers`);
    for (const a of v.answers) console.log(`  ${String(a.status).padEnd(4)} ${a.url.padEnd(34)} ${String(a.bytes).padStart(7)}`);
  }
  console.log(`\na first visit moves ${(visit.total / needed.total).toFixed(2)} x the bytes the page needs`);
} finally {
  await browser.close();
}
