// The table for operators in docs/web.md against a real build: every file
// scripts/build-web put into web-dist/ has exactly one row, every row names
// some file, and the page's server (tools/serve-web/serve.mjs, as
// scripts/serve-web runs it) sends each file with its row's Content-Type,
// Cache-Control and compression.
//
// Usage: node operators_table_test.mjs WEB_DIST   (Node.js only: no browser, no npm packages)
// Ends with "N passed, N failed"; exit status 1 on any failure.
import { readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { check, run } from "./harness.mjs";
import { decoded, filesIn, get } from "./http_files.mjs";
import { serve } from "../../tools/serve-web/serve.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// The rows of the table: { name, pattern, type, cache, compressed }, the
// name's placeholders (<hash>, <size>, <name>) read as what a build puts there.
function operatorsTable() {
  const text = readFileSync(join(root, "docs/web.md"), "utf8");
  const start = text.indexOf("### Serving the page from another web server");
  const section = start < 0 ? "" : text.slice(start).split(/\n#{2,3} /)[0];
  const rows = [];
  for (const line of section.split("\n")) {
    const cells = line.split("|").slice(1, -1).map((c) => c.trim().replace(/^`|`$/g, ""));
    if (cells.length !== 4 || !line.includes("| `")) continue;
    const [name, type, cache, compressed] = cells;
    const pattern = new RegExp("^" + name.replace(/[.*+?^${}()[\]\\/]/g, "\\$&")
      .replace("<hash>", "[0-9a-f]{8,}").replace("<size>", "[0-9]+").replace("<name>", "[a-z0-9-]+") + "$");
    rows.push({ name, pattern, type, cache, compressed: compressed === "yes" });
  }
  return rows;
}

async function main() {
  if (!process.argv[2]) throw new Error("usage: node operators_table_test.mjs WEB_DIST");
  const dir = resolve(process.argv[2]);
  const rows = operatorsTable();
  const files = filesIn(dir);
  check("docs/web.md has the table for operators", rows.length > 0);
  check("the build made the page", files.includes("index.html") && files.includes("sw.js"), files.join(" "));

  const rowOf = new Map();
  for (const file of files) {
    const matching = rows.filter((r) => r.pattern.test(file));
    check(`${file} has one row in the table`, matching.length === 1, matching.map((r) => r.name).join(", ") || "none");
    if (matching.length === 1) rowOf.set(file, matching[0]);
  }
  for (const row of rows) {
    check(`the row ${row.name} names a file of the build`, files.some((f) => row.pattern.test(f)));
  }

  const { server, url } = await serve(dir);
  try {
    for (const [file, row] of rowOf) {
      const r = await get(url + file, { "Accept-Encoding": "gzip, br" });
      const want = { type: row.type, cache: row.cache, coding: row.compressed ? "br" : undefined };
      const got = { type: r.headers["content-type"], cache: r.headers["cache-control"],
                    coding: r.headers["content-encoding"] };
      const vary = !row.compressed || /accept-encoding/i.test(r.headers.vary || "");
      check(`${file} is served as its row says`, r.status === 200 && JSON.stringify(got) === JSON.stringify(want) &&
            vary && decoded(r).equals(readFileSync(join(dir, file))), `${r.status} ${JSON.stringify(got)}`);
    }
  } finally {
    server.close();
  }
}

run(main);
