// Benchmark: the page's bytes on the wire as scripts/serve-web sends them,
// file by file, unencoded, with gzip and with brotli (bodies only, headers
// left out).
//
// Usage: node bench/web/wire_bytes.mjs [folder]   (default web-dist, from scripts/build-web)
import { readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { serve } from "../../tools/serve-web/serve.mjs";

const dir = process.argv[2] || "web-dist";
const files = [];
(function walk(folder) {
  for (const name of readdirSync(folder).sort()) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) walk(path);
    else files.push(relative(dir, path));
  }
})(dir);

const codings = { identity: "identity", gzip: "gzip", br: "br" };
// The icons are fetched only to install the page; the rest on every first visit.
const totals = { page: {}, all: {} };
const { server, url } = await serve(dir);
console.log(["file", ...Object.keys(codings)].map((s, i) => (i ? s.padStart(9) : s.padEnd(36))).join(""));
for (const file of files) {
  const row = [];
  for (const [name, accept] of Object.entries(codings)) {
    const res = await fetch(url + file, { method: "HEAD", headers: { "Accept-Encoding": accept } });
    const bytes = Number(res.headers.get("content-length"));
    row.push(bytes);
    for (const set of file.startsWith("icons/") ? ["all"] : ["page", "all"]) totals[set][name] = (totals[set][name] || 0) + bytes;
  }
  console.log(file.padEnd(36) + row.map((n) => String(n).padStart(9)).join(""));
}
for (const [set, label] of [["page", "the page (no icons)"], ["all", "every file"]]) {
  console.log(label.padEnd(36) + Object.keys(codings).map((c) => String(totals[set][c]).padStart(9)).join(""));
}
server.close();
