// A small static web server for the built page, on localhost.
//
// Usage: node serve.mjs [folder] [port]   (defaults: web-dist, 8080; port 0 picks a free one)
// Also imported by the browser tests, which serve the page on a free port.
//
// Fit to be left running: only files inside the folder are served (a path is
// resolved to its real path, symlinks included, and refused when that leaves
// the folder); a malformed address is answered 400; every answer carries an
// ETag and Last-Modified, and a matching If-None-Match or If-Modified-Since
// is answered 304; a client that accepts gzip gets compressible files
// compressed. Files of up to 1 MB are read once and kept (32 MB at most, the
// gzip form beside them, checked against the file's size, time and inode at
// every request), so any number of requests for them share one copy; larger
// files are streamed from the disk.
import { createServer } from "node:http";
import { createReadStream } from "node:fs";
import { readFile, realpath, stat } from "node:fs/promises";
import { extname, join, resolve, sep } from "node:path";
import { pipeline } from "node:stream";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", // needed for streaming compilation
  ".css": "text/css; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};
const COMPRESSIBLE = new Set([".html", ".js", ".mjs", ".wasm", ".css", ".svg", ".json", ".webmanifest", ".txt"]);

const KEEP_FILE_MAX = 1 << 20;
const KEEP_TOTAL_MAX = 32 << 20;
// Files streamed from the disk at once (64 KB in memory each); further
// requests for large files wait their turn.
const STREAMS_MAX = 32;

// Names that carry their content's hash (zarnel.0123abcd4567.wasm) never
// change: a browser may keep them. Everything else is checked every time
// (cheaply, with a 304).
const HASHED = /\.[0-9a-f]{8,}\.[a-z0-9]+$/;

export const PORT_USAGE = "a whole number from 1 to 65535, or 0 for any free port";

// The port of a command line, or null when it is not one.
export function parsePort(text) {
  if (!/^[0-9]{1,5}$/.test(text)) return null;
  const port = Number(text);
  return port <= 65535 ? port : null;
}

// The files kept in memory, by real path; the oldest are dropped first.
class Kept {
  constructor() {
    this.files = new Map();
    this.total = 0;
  }
  async get(file, info) {
    const key = `${info.size}:${info.mtimeMs}:${info.ino}`;
    let entry = this.files.get(file);
    if (entry && entry.key !== key) {
      this.drop(file);
      entry = null;
    }
    if (!entry) {
      entry = { key, body: readFile(file), gzip: null, size: info.size };
      this.files.set(file, entry);
      this.total += info.size;
      while (this.total > KEEP_TOTAL_MAX && this.files.size > 1) this.drop(this.files.keys().next().value);
    }
    try {
      return { entry, body: await entry.body };
    } catch (err) {
      this.drop(file);
      throw err;
    }
  }
  gzip(entry, body) {
    if (!entry.gzip) {
      entry.gzip = gzipSync(body, { level: 9 });
      this.total += entry.gzip.length;
    }
    return entry.gzip;
  }
  drop(file) {
    const entry = this.files.get(file);
    if (!entry) return;
    this.total -= entry.size + (entry.gzip ? entry.gzip.length : 0);
    this.files.delete(file);
  }
}

function plain(res, status, text, extra = {}) {
  res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "Content-Length": Buffer.byteLength(text),
                          ...extra });
  res.end(text);
}

// True when an Accept-Encoding header takes gzip (named, or "*", with a
// quality above 0).
function acceptsGzip(header) {
  return (header || "").split(",").some((item) => {
    const [coding, ...params] = item.split(";").map((p) => p.trim().toLowerCase());
    if (coding !== "gzip" && coding !== "*") return false;
    const q = params.find((p) => p.startsWith("q="));
    return !q || Number(q.slice(2)) > 0;
  });
}

// True when one of the If-None-Match tags is etag ("*" matches anything).
function matches(ifNoneMatch, etag) {
  return ifNoneMatch.split(",").some((t) => {
    t = t.trim();
    return t === "*" || t.replace(/^W\//, "") === etag;
  });
}

// Takes turns at streaming: at most STREAMS_MAX at once, the rest in order.
// A turn resolves to false for a client that left while it waited.
class Turns {
  constructor() {
    this.running = 0;
    this.waiting = [];
  }
  turn(res) {
    if (this.running < STREAMS_MAX) {
      this.running++;
      return Promise.resolve(true);
    }
    return new Promise((ok) => this.waiting.push({ res, ok }));
  }
  done() {
    this.running--;
    while (this.waiting.length && this.running < STREAMS_MAX) {
      const { res, ok } = this.waiting.shift();
      if (res.destroyed) {
        ok(false);
        continue;
      }
      this.running++;
      ok(true);
    }
  }
}

// Starts serving root; resolves to { server, url } once listening.
export async function serve(root, port = 0, host = "127.0.0.1") {
  const base = await realpath(resolve(root));
  const kept = new Kept();
  const streams = new Turns();

  // The real path of the file an address names, or an HTTP status.
  async function locate(pathname) {
    let path;
    try {
      path = decodeURIComponent(pathname);
    } catch {
      return 400;
    }
    if (path.includes("\0") || !path.startsWith("/")) return 400;
    if (path.split(/[/\\]/).includes("..")) return 403;
    if (path.endsWith("/")) path += "index.html";
    let real;
    try {
      real = await realpath(join(base, path));
    } catch (err) {
      return err.code === "ENOENT" || err.code === "ENOTDIR" ? 404 : 403;
    }
    if (real !== base && !real.startsWith(base + sep)) return 403;
    return real;
  }

  async function answer(req, res) {
    if (req.method !== "GET" && req.method !== "HEAD") {
      plain(res, 405, "only GET and HEAD\n", { Allow: "GET, HEAD" });
      return;
    }
    const target = req.url || "";
    if (!target.startsWith("/")) {
      plain(res, 400, "bad request\n");
      return;
    }
    const pathname = target.split("?")[0].split("#")[0];
    const file = await locate(pathname);
    if (typeof file === "number") {
      const text = { 400: "bad request: malformed address\n", 403: "forbidden\n", 404: "not found\n" }[file];
      plain(res, file, text);
      return;
    }
    const info = await stat(file);
    if (!info.isFile()) {
      plain(res, 404, "not found\n");
      return;
    }
    const ext = extname(file).toLowerCase();
    const gzip = COMPRESSIBLE.has(ext) && info.size <= KEEP_FILE_MAX && acceptsGzip(req.headers["accept-encoding"]);
    const tag = `${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}`;
    const etag = gzip ? `"${tag}-gzip"` : `"${tag}"`;
    const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
    const headers = {
      "Content-Type": TYPES[ext] || "application/octet-stream",
      "ETag": etag,
      "Last-Modified": modified.toUTCString(),
      "Cache-Control": HASHED.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      "X-Content-Type-Options": "nosniff",
    };
    if (COMPRESSIBLE.has(ext)) headers["Vary"] = "Accept-Encoding";
    const inm = req.headers["if-none-match"];
    const ims = Date.parse(req.headers["if-modified-since"] || "");
    if (inm ? matches(inm, etag) : ims >= modified.getTime()) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    if (info.size > KEEP_FILE_MAX) {
      headers["Content-Length"] = info.size;
      if (req.method === "HEAD") {
        res.writeHead(200, headers);
        res.end();
        return;
      }
      if (!(await streams.turn(res))) return;
      if (res.destroyed) {
        streams.done();
        return;
      }
      res.writeHead(200, headers);
      pipeline(createReadStream(file), res, () => streams.done());
      return;
    }
    const { entry, body: raw } = await kept.get(file, info);
    const body = gzip ? kept.gzip(entry, raw) : raw;
    if (gzip) headers["Content-Encoding"] = "gzip";
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  }

  const server = createServer((req, res) => {
    answer(req, res).catch((err) => {
      console.error(`serve: ${req.url}: ${err.message}`);
      if (!res.headersSent) plain(res, err.code === "EACCES" ? 403 : 500, "internal error\n");
      else res.destroy();
    });
  });
  // A client that stops reading is dropped rather than kept waiting for.
  server.requestTimeout = 30000;
  server.headersTimeout = 10000;
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen({ port, host, backlog: 4096 }, () => {
      const { port: actual } = server.address();
      ok({ server, url: `http://${host}:${actual}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || "").href) {
  const args = process.argv.slice(2);
  if (args.length > 2) {
    console.error("usage: node serve.mjs [folder] [port]");
    process.exit(2);
  }
  const root = args[0] || "web-dist";
  const port = parsePort(args[1] ?? "8080");
  if (port === null) {
    console.error(`serve: the port must be ${PORT_USAGE}, not '${args[1]}'`);
    process.exit(2);
  }
  const info = await stat(join(root, "index.html")).catch(() => null);
  if (!info) {
    console.error(`serve: ${root}/index.html not found (build the page first: scripts/build-web)`);
    process.exit(1);
  }
  const { url } = await serve(root, port).catch((err) => {
    console.error(`serve: cannot listen on 127.0.0.1 port ${port}: ${err.message}`);
    process.exit(1);
  });
  console.log(`Serving ${resolve(root)} at ${url}`);
  console.log("Only this machine can connect (the server listens on 127.0.0.1). Ctrl+C stops.");
}
