// Helpers of the server and page-file checks: the files of a build folder,
// one HTTP request, and a response's body decoded.
import { readdirSync, statSync } from "node:fs";
import { request } from "node:http";
import { join, relative } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

// Every file under dir, as paths relative to it, in a stable order.
export function filesIn(dir) {
  const files = [];
  (function walk(folder) {
    for (const name of readdirSync(folder).sort()) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) walk(path);
      else files.push(relative(dir, path));
    }
  })(dir);
  return files;
}

// One request; resolves to { status, headers, body, length }. With keep
// false the body is only counted (length), not kept.
export function get(url, headers = {}, agent = undefined, keep = true) {
  return new Promise((ok, fail) => {
    const req = request(url, { headers, agent }, (res) => {
      const chunks = [];
      let length = 0;
      res.on("data", (c) => {
        length += c.length;
        if (keep) chunks.push(c);
      });
      res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks), length }));
      res.on("error", fail);
    });
    req.on("error", fail);
    req.end();
  });
}

// The body as the server meant it, whatever its Content-Encoding.
export function decoded(r) {
  const coding = r.headers["content-encoding"];
  return coding === "br" ? brotliDecompressSync(r.body) : coding === "gzip" ? gunzipSync(r.body) : r.body;
}
