// A small static web server for the built page, on localhost.
//
// Usage: node serve.mjs [folder] [port]   (defaults: web-dist, 8080; port 0 picks a free one)
// Also imported by the browser tests, which serve the page on a free port.
//
// Fit to be left running: only files inside the folder are served (a path is
// resolved to its real path, symlinks included, and refused when that leaves
// the folder); a malformed address is answered 400, a folder named without
// its slash is redirected to it. Every answer carries an ETag and
// Last-Modified; a matching If-None-Match, or an If-Modified-Since that is a
// real date, not in the future and not before the last change, is answered
// 304. One byte range is answered 206 (several get the whole file). A client
// that accepts brotli or gzip gets compressible files compressed, by the
// coding it rates higher. Files of up to 1 MB are read once and kept (32 MB
// at most, their compressed forms beside them, checked against the file's
// size, times and inode at every request), so any number of requests for
// them share one copy; larger files are streamed from the disk in small
// pieces, exactly the bytes the answer announced whatever happens to the
// file meanwhile.
//
// No client can keep others waiting: every answer is sent as fast as its
// client takes it, none waits for another; an answer that falls below
// 8 KB/s over 30 s, takes nothing for 30 s or lasts 5 minutes is cut; a
// request's headers must arrive within 5 s (checked every second). The
// connections are capped below the open-file limit, so the server always
// has descriptors left for its files; a connection over the cap takes the
// place of the oldest one that has no request in progress (still sending
// its headers, or idle between requests), or is refused when every one has.
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { open, readFile, realpath, stat } from "node:fs/promises";
import { extname, join, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { promisify } from "node:util";
import { brotliCompress, constants as zlib, gzip } from "node:zlib";

// What the page's files are served as: the types a browser insists on (a
// service worker must be JavaScript, and WebAssembly compiles while it
// downloads only as application/wasm), with the character set of every text.
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".css": "text/css; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml; charset=utf-8",
  ".ico": "image/x-icon",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
};
const COMPRESSIBLE = new Set([".html", ".js", ".mjs", ".wasm", ".css", ".svg", ".json", ".webmanifest", ".txt"]);
const COMPRESS = {
  br: promisify(brotliCompress),
  gzip: promisify(gzip),
};

const KEEP_FILE_MAX = 1 << 20;
const KEEP_TOTAL_MAX = 32 << 20;
// A streamed file is read this much at a time: a client that stops reading
// holds about twice this in memory.
const STREAM_PIECE = 16 << 10;
const SEND_TIMEOUT_MS = 30000;
// The slowest an answer may be sent, averaged over a window, and the
// longest it may take. The window is long because what the server sees of
// a client's reading comes in bursts: the system's socket buffers hold
// megabytes, and take more only once the client has read a good part.
const MIN_RATE = 8 << 10;
const RATE_WINDOW_MS = 30000;
const ANSWER_MAX_MS = 5 * 60000;
const HEADERS_TIMEOUT_MS = 5000;
const CHECK_INTERVAL_MS = 1000;
// Connections at once, at most: each may hold a socket and a file open, and
// some descriptors are kept for the server itself; and a bound on memory
// (some 50 KB each) whatever the open-file limit.
const CONNECTIONS_MAX = 8192;
const DESCRIPTORS_KEPT = 64;

// Names that carry their content's hash (zarnel.0123abcd4567.wasm) never
// change: a browser may keep them. Everything else is checked every time
// (cheaply, with a 304).
const HASHED = /\.[0-9a-f]{8,}\.[a-z0-9]+$/;
const CACHE_HASHED = "public, max-age=31536000, immutable";
const CACHE_OTHER = "no-cache";

// The only date form clients send today (the one Last-Modified is written
// in); a conditional in any other form is ignored, which is always safe.
const HTTP_DATE = /^[A-Z][a-z]{2}, \d{2} [A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} GMT$/;

export const PORT_USAGE = "a whole number from 1 to 65535, or 0 for any free port";

// The port of a command line, or null when it is not one.
export function parsePort(text) {
  if (!/^[0-9]{1,5}$/.test(text)) return null;
  const port = Number(text);
  return port <= 65535 ? port : null;
}

// The process's open-file limit (its soft limit), or 1024 where it cannot
// be read.
function openFileLimit() {
  try {
    const m = /^Max open files\s+(\d+)/m.exec(readFileSync("/proc/self/limits", "utf8"));
    if (m) return Number(m[1]);
  } catch {}
  return 1024;
}

// How many connections a server may hold at once under an open-file limit.
export function connectionCap(limit = openFileLimit()) {
  return Math.max(1, Math.min(CONNECTIONS_MAX, Math.floor((limit - DESCRIPTORS_KEPT) / 2)));
}

// What identifies one version of a file: it changes when the file is
// rewritten, even in place at the same size with its time set back (ctime),
// or replaced by another (inode).
function version(info) {
  const us = (ms) => Math.round(ms * 1000).toString(36);
  return `${info.size.toString(36)}-${us(info.mtimeMs)}-${us(info.ctimeMs)}-${info.ino.toString(36)}`;
}

// The files kept in memory, by real path; the oldest are dropped first.
class Kept {
  constructor() {
    this.files = new Map();
    this.total = 0;
  }
  async get(file, key, size) {
    let entry = this.files.get(file);
    if (entry && entry.key !== key) {
      this.drop(file);
      entry = null;
    }
    if (!entry) {
      entry = { key, body: readFile(file), coded: {}, size, extra: 0, dropped: false };
      this.files.set(file, entry);
      this.total += size;
      while (this.total > KEEP_TOTAL_MAX && this.files.size > 1) this.drop(this.files.keys().next().value);
    }
    try {
      return { entry, body: await entry.body };
    } catch (err) {
      if (this.files.get(file) === entry) this.drop(file);
      throw err;
    }
  }
  // The body in a coding, compressed once (off the main thread) and shared.
  coded(entry, coding, body) {
    if (!entry.coded[coding]) {
      entry.coded[coding] = COMPRESS[coding](body, coding === "br" ? {
        params: { [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length },
      } : { level: 9 }).then((out) => {
        if (!entry.dropped) {
          entry.extra += out.length;
          this.total += out.length;
        }
        return out;
      });
    }
    return entry.coded[coding];
  }
  drop(file) {
    const entry = this.files.get(file);
    if (!entry) return;
    entry.dropped = true;
    this.total -= entry.size + entry.extra;
    this.files.delete(file);
  }
}

function plain(res, status, text, extra = {}) {
  res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "Content-Length": Buffer.byteLength(text),
                          ...extra });
  res.end(text);
}

// The coding to answer an Accept-Encoding header with: "br" or "gzip",
// whichever the client rates higher (brotli, the smaller, on a tie), or null
// when it takes neither. A coding it does not name takes the rating of "*".
export function chooseCoding(header) {
  const rating = new Map();
  for (const item of (header || "").split(",")) {
    const [coding, ...params] = item.split(";").map((p) => p.trim().toLowerCase());
    if (!coding) continue;
    const q = params.find((p) => p.startsWith("q="));
    const value = q ? Number(q.slice(2)) : 1;
    rating.set(coding, Number.isFinite(value) ? value : 0);
  }
  const rate = (coding) => rating.get(coding) ?? rating.get("*") ?? 0;
  const br = rate("br"), gz = rate("gzip");
  if (br <= 0 && gz <= 0) return null;
  return br >= gz ? "br" : "gzip";
}

// The one byte range a Range header asks of size bytes, as { start, end }
// (end included), or "unsatisfiable"; null when the header is to be ignored
// (malformed, or several ranges: those get the whole file).
export function parseRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/i.exec(header.trim());
  if (!m || (m[1] === "" && m[2] === "")) return null;
  if (m[1] === "") {
    const suffix = Number(m[2]);
    if (suffix === 0 || size === 0) return "unsatisfiable";
    return { start: Math.max(0, size - suffix), end: size - 1 };
  }
  const start = Number(m[1]);
  const last = m[2] === "" ? Infinity : Number(m[2]);
  if (last < start) return null;
  if (start >= size) return "unsatisfiable";
  return { start, end: Math.min(last, size - 1) };
}

// True when one of the If-None-Match tags is etag ("*" matches anything).
function matches(ifNoneMatch, etag) {
  return ifNoneMatch.split(",").some((t) => {
    t = t.trim();
    return t === "*" || t.replace(/^W\//, "") === etag;
  });
}

// True when the client's copy is current: its ETag matches or, when it sends
// none, its If-Modified-Since is a real date, not in the future, and not
// before the file's last change.
function fresh(req, etag, modified) {
  const inm = req.headers["if-none-match"];
  if (inm) return matches(inm, etag);
  const since = req.headers["if-modified-since"] || "";
  if (!HTTP_DATE.test(since)) return false;
  const time = Date.parse(since);
  return Number.isFinite(time) && time <= Date.now() && time >= modified.getTime();
}

// Cuts an answer that its client takes too slowly: below limits.minRate
// bytes a second over any limits.rateWindowMs, or still going after
// limits.answerMaxMs, counted from when it has the connection to itself (an
// answer queued behind another on the same connection waits for free).
// sent() tells how much of it has left the process.
function pace(res, sent, limits) {
  const watch = () => {
    const started = Date.now();
    const samples = [[started, sent()]];
    const timer = setInterval(() => {
      if (res.destroyed || res.writableFinished) {
        clearInterval(timer);
        return;
      }
      const now = Date.now(), bytes = sent();
      samples.push([now, bytes]);
      while (samples.length > 2 && now - samples[1][0] >= limits.rateWindowMs) samples.shift();
      const [then, before] = samples[0];
      const slow = now - then >= limits.rateWindowMs && bytes - before < (limits.minRate * (now - then)) / 1000;
      if (slow || now - started >= limits.answerMaxMs) res.destroy();
    }, Math.min(CHECK_INTERVAL_MS, limits.rateWindowMs / 4));
    timer.unref();
    res.on("close", () => clearInterval(timer));
  };
  if (res.socket) watch();
  else res.once("socket", watch);
}

// Resolves once res may be written again, or is closed.
function writable(res) {
  return new Promise((ok) => {
    const done = () => {
      res.off("drain", done);
      res.off("close", done);
      ok();
    };
    res.on("drain", done);
    res.on("close", done);
  });
}

// Streams bytes start..end of file as the body: exactly that many, a piece
// at a time, the next read only once the client has taken enough of the
// last. A file that shrank meanwhile cannot fill the announced length, so
// the connection is closed rather than letting the next answer on it pass
// for the rest. Returns how many bytes have left the process.
function stream(res, handle, start, end) {
  let sent = 0;
  res.on("error", () => res.destroy());
  (async () => {
    let position = start;
    // One piece's buffer, used again once the socket has taken what it held.
    let piece = Buffer.allocUnsafe(Math.min(STREAM_PIECE, end - start + 1));
    let taken = true;
    try {
      while (position <= end && !res.destroyed) {
        if (!taken) piece = Buffer.allocUnsafe(piece.length);
        const want = Math.min(piece.length, end - position + 1);
        const { bytesRead } = await handle.read(piece, 0, want, position);
        if (bytesRead === 0 || res.destroyed) break;
        position += bytesRead;
        taken = false;
        const written = res.write(piece.subarray(0, bytesRead), () => {
          sent += bytesRead;
          taken = true;
        });
        if (!written) await writable(res);
      }
    } catch {}
    if (position > end) res.end();
    else res.destroy();
  })().finally(() => handle.close().catch(() => {}));
  return () => sent;
}

// Where a folder named without its slash is sent: the same path with it
// (empty segments dropped, so the answer can never name another host).
function folderLocation(path, query) {
  const segments = path.split("/").filter(Boolean).map(encodeURIComponent);
  const safeQuery = query.replace(/[^\x21-\x7e]/g, (c) => encodeURIComponent(c));
  return "/" + segments.map((s) => s + "/").join("") + safeQuery;
}

// Starts serving root; resolves to { server, url, connectionsMax } once
// listening. The options are for tests: sendTimeoutMs (how long a client
// may take nothing before it is dropped), minRate, rateWindowMs and
// answerMaxMs (the pace every answer must keep) and connectionsMax (in place
// of the cap worked out from the open-file limit).
export async function serve(root, port = 0, host = "127.0.0.1", options = {}) {
  const sendTimeoutMs = options.sendTimeoutMs ?? SEND_TIMEOUT_MS;
  const limits = { minRate: options.minRate ?? MIN_RATE, rateWindowMs: options.rateWindowMs ?? RATE_WINDOW_MS,
                   answerMaxMs: options.answerMaxMs ?? ANSWER_MAX_MS };
  const base = await realpath(resolve(root));
  const kept = new Kept();

  // The decoded path and the real path of the file an address names, or an
  // HTTP status.
  async function locate(pathname) {
    let path;
    try {
      path = decodeURIComponent(pathname);
    } catch {
      return 400;
    }
    if (path.includes("\0") || !path.startsWith("/")) return 400;
    if (path.split(/[/\\]/).includes("..")) return 403;
    const named = path;
    if (path.endsWith("/")) path += "index.html";
    let real;
    try {
      real = await realpath(join(base, path));
    } catch (err) {
      return err.code === "ENOENT" || err.code === "ENOTDIR" ? 404 : 403;
    }
    if (real !== base && !real.startsWith(base + sep)) return 403;
    return { named, real };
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
    const found = await locate(pathname);
    if (typeof found === "number") {
      const text = { 400: "bad request: malformed address\n", 403: "forbidden\n", 404: "not found\n" }[found];
      plain(res, found, text);
      return;
    }
    const file = found.real;
    const info = await stat(file);
    if (info.isDirectory() && !found.named.endsWith("/")) {
      const location = folderLocation(found.named, target.slice(pathname.length).split("#")[0]);
      plain(res, 301, `moved to ${location}\n`, { Location: location });
      return;
    }
    if (!info.isFile()) {
      plain(res, 404, "not found\n");
      return;
    }
    const ext = extname(file).toLowerCase();
    const tag = version(info);
    const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
    // A small file's answer is its kept copy, whose size is the one to
    // announce even when the file changed between the stat and the read.
    const small = info.size <= KEEP_FILE_MAX;
    const copy = small ? await kept.get(file, tag, info.size) : null;
    const size = copy ? copy.body.length : info.size;

    // A range is of the file's own bytes, so it is never compressed; a
    // client whose If-Range names another version gets the whole file.
    let range = req.headers.range ? parseRange(req.headers.range, size) : null;
    const ifRange = req.headers["if-range"];
    if (range && ifRange && ifRange !== `"${tag}"` && ifRange !== modified.toUTCString()) range = null;
    const coding = !range && small && COMPRESSIBLE.has(ext) ? chooseCoding(req.headers["accept-encoding"]) : null;

    const etag = coding ? `"${tag}-${coding}"` : `"${tag}"`;
    const headers = {
      "Content-Type": TYPES[ext] || "application/octet-stream",
      "ETag": etag,
      "Last-Modified": modified.toUTCString(),
      "Cache-Control": HASHED.test(file) ? CACHE_HASHED : CACHE_OTHER,
      "Accept-Ranges": "bytes",
      "X-Content-Type-Options": "nosniff",
    };
    if (COMPRESSIBLE.has(ext)) headers["Vary"] = "Accept-Encoding";
    if (fresh(req, etag, modified)) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    if (range === "unsatisfiable") {
      plain(res, 416, "range not satisfiable\n", { "Content-Range": `bytes */${size}`, "Accept-Ranges": "bytes" });
      return;
    }
    const status = range ? 206 : 200;
    const { start, end } = range || { start: 0, end: size - 1 };
    if (range) headers["Content-Range"] = `bytes ${start}-${end}/${size}`;

    if (copy) {
      let body = copy.body;
      if (coding) {
        body = await kept.coded(copy.entry, coding, body);
        headers["Content-Encoding"] = coding;
      } else if (range) {
        body = body.subarray(start, end + 1);
      }
      headers["Content-Length"] = body.length;
      res.setTimeout(sendTimeoutMs, () => res.destroy());
      res.writeHead(status, headers);
      if (req.method === "HEAD") {
        res.end();
        return;
      }
      res.end(body);
      // What is still queued holds the headers too: a little less than sent.
      pace(res, () => Math.max(0, body.length - res.writableLength), limits);
      return;
    }
    headers["Content-Length"] = end - start + 1;
    if (req.method === "HEAD") {
      res.writeHead(status, headers);
      res.end();
      return;
    }
    const handle = await open(file, "r");
    res.setTimeout(sendTimeoutMs, () => res.destroy());
    res.writeHead(status, headers);
    pace(res, stream(res, handle, start, end), limits);
  }

  // A client that sends its request slowly is dropped rather than waited for.
  const server = createServer({ headersTimeout: HEADERS_TIMEOUT_MS, requestTimeout: 10000,
                                connectionsCheckingInterval: CHECK_INTERVAL_MS }, (req, res) => {
    const socket = req.socket;
    const busy = (change) => {
      if (answering.has(socket)) answering.set(socket, answering.get(socket) + change);
    };
    busy(1);
    res.on("close", () => busy(-1));
    answer(req, res).catch((err) => {
      console.error(`serve: ${req.url}: ${err.message}`);
      if (!res.headersSent) plain(res, err.code === "EACCES" ? 403 : 500, "internal error\n");
      else res.destroy();
    });
  });
  // The open connections, oldest first, with the requests each has in
  // progress. Over the cap, a new connection takes the place of the oldest
  // with none, or is refused.
  const connectionsMax = options.connectionsMax ?? connectionCap();
  const answering = new Map();
  server.on("connection", (socket) => {
    if (answering.size >= connectionsMax) {
      let idle = null;
      for (const [s, n] of answering) {
        if (n === 0) {
          idle = s;
          break;
        }
      }
      if (!idle) {
        socket.destroy();
        return;
      }
      answering.delete(idle);
      idle.destroy();
    }
    answering.set(socket, 0);
    socket.on("close", () => answering.delete(socket));
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen({ port, host, backlog: 4096 }, () => {
      const { port: actual } = server.address();
      ok({ server, url: `http://${host}:${actual}/`, connectionsMax });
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
  const { url, connectionsMax } = await serve(root, port).catch((err) => {
    console.error(`serve: cannot listen on 127.0.0.1 port ${port}: ${err.message}`);
    process.exit(1);
  });
  console.log(`Serving ${resolve(root)} at ${url} (at most ${connectionsMax} connections at once)`);
  console.log("Only this machine can connect (the server listens on 127.0.0.1). Ctrl+C stops.");
}
