// Server test: tools/serve-web/serve.mjs as scripts/serve-web runs it, as a
// real process on a free 127.0.0.1 port, over a small folder of its own.
//
// Usage: node server_test.mjs   (Node.js only: no browser, no npm packages)
// Checks brotli and gzip by the client's ratings, conditionals (ETag,
// If-Modified-Since), ranges, a file rewritten in place, a file that grows or
// shrinks while it is sent, the redirect of a folder named without its slash,
// the refusals (malformed escapes 400, ".." and symlinks out of the folder
// refused), that readers who take nothing are dropped and free their turn,
// the port check of scripts/serve-web, and that the server's memory stays
// flat under thousands of concurrent requests (bounded: 5,000 requests, as
// many at once as the open-file limit allows, at most 120 s). The headers of
// the page's own files are checked on a real build, by
// operators_table_test.mjs. Ends with "N passed, N failed"; exit status 1 on
// any failure.
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, statSync, symlinkSync, truncateSync, utimesSync,
         writeFileSync, appendFileSync } from "node:fs";
import { request, Agent } from "node:http";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { check, run } from "./harness.mjs";
import { decoded, get } from "./http_files.mjs";
import { parsePort, serve } from "../../tools/serve-web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The banner of a server process once it listens: { banner, url, port }.
function started(proc) {
  return new Promise((ok, fail) => {
    let text = "";
    proc.stdout.on("data", (d) => {
      text += d;
      if (text.includes("Ctrl+C")) {
        const url = text.match(/http:\/\/[^\s]+\//)[0];
        ok({ banner: text, url, port: Number(new URL(url).port) });
      }
    });
    proc.once("exit", (code) => fail(new Error(`the server exited with ${code}`)));
    setTimeout(() => fail(new Error("the server did not start")), 10000);
  });
}

// Connections that send the start of a request and then a byte of a header
// that never ends every half second; stop() ends them. closed() resolves
// to the ms each lasted (null: still open after 20 s).
function slowHeaders(port, n) {
  const begun = Date.now();
  const sockets = Array.from({ length: n }, () => {
    const s = connect(port, "127.0.0.1", () => s.write("GET / HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    s.on("error", () => {});
    s.lasted = new Promise((ok) => {
      s.on("close", () => ok(Date.now() - begun));
      setTimeout(() => ok(null), 20000).unref();
    });
    return s;
  });
  const drip = setInterval(() => sockets.forEach((s) => s.writable && s.write("x")), 500);
  return {
    closed: () => Promise.all(sockets.map((s) => s.lasted)),
    stop: () => {
      clearInterval(drip);
      sockets.forEach((s) => s.destroy());
    },
  };
}

// Requests written as they are, with no client tidying the path; resolves to
// every byte the server sent until it closed (or null after 20 s). Between
// sending and reading, `meanwhile` runs while the socket is not read.
function raw(port, text, meanwhile = null) {
  return new Promise((ok, fail) => {
    const s = connect(port, "127.0.0.1", async () => {
      s.write(text);
      if (meanwhile) {
        s.pause();
        await meanwhile();
      }
      const chunks = [];
      s.on("data", (d) => chunks.push(d));
      s.on("end", () => {
        clearTimeout(timer);
        ok(Buffer.concat(chunks));
      });
      s.resume();
    });
    s.on("error", fail);
    const timer = setTimeout(() => {
      s.destroy();
      ok(null);
    }, 20000);
  });
}

// A reader of one answer that takes `rate` bytes a second of it (0: none
// at all), until it is destroyed.
function reader(port, path, rate) {
  const s = connect(port, "127.0.0.1", () => s.write(line(path)));
  if (rate === 0) s.pause();
  s.on("data", (d) => {
    s.pause();
    setTimeout(() => s.resume(), (d.length / rate) * 1000);
  });
  s.on("error", () => {});
  return s;
}

const line = (path, close = true) => `GET ${path} HTTP/1.1\r\nHost: x\r\n${close ? "Connection: close\r\n" : ""}\r\n`;
const statusOf = (bytes) => (bytes ? Number(bytes.toString("latin1").split(" ")[1]) : NaN);

// The first answer of a byte stream: { status, headers, body, rest } with
// body exactly its Content-Length (or what came of it) and rest what follows.
function firstAnswer(bytes) {
  const end = bytes.indexOf("\r\n\r\n");
  const head = bytes.subarray(0, end).toString("latin1").split("\r\n");
  const headers = Object.fromEntries(head.slice(1).map((h) => {
    const at = h.indexOf(":");
    return [h.slice(0, at).toLowerCase(), h.slice(at + 1).trim()];
  }));
  const length = Number(headers["content-length"]);
  const after = bytes.subarray(end + 4);
  return { status: Number(head[0].split(" ")[1]), headers, length, body: after.subarray(0, length),
           rest: after.subarray(length) };
}

function rssKb(pid, field) {
  const m = readFileSync(`/proc/${pid}/status`, "utf8").match(new RegExp(`^${field}:\\s+(\\d+)`, "m"));
  return m ? Number(m[1]) : NaN;
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), "zarnel-serve-"));
  const site = join(work, "site");
  mkdirSync(join(site, "sub"), { recursive: true });
  const page = "<!DOCTYPE html><title>t</title>" + "<p>peg</p>".repeat(2000);
  writeFileSync(join(site, "index.html"), page);
  const hourAgo = new Date(Date.now() - 3600000);
  utimesSync(join(site, "index.html"), hourAgo, hourAgo);
  writeFileSync(join(site, "sub", "inner.txt"), "inside\n");
  // A program-sized file, kept in memory and shared by every request.
  const program = Buffer.alloc(256 << 10, 3);
  writeFileSync(join(site, "program.wasm"), program);
  // A file too large to be kept in memory: it is streamed.
  const big = Buffer.alloc(4 << 20, 7);
  writeFileSync(join(site, "big.bin"), big);
  // Larger than the socket buffers take from a client that does not read,
  // so its sending is still going on when the test acts.
  const hugeSize = 16 << 20;
  writeFileSync(join(site, "huge.bin"), Buffer.alloc(hugeSize, 7));
  writeFileSync(join(work, "secret.txt"), "outside\n");
  // A folder beside the site whose name starts with the site's.
  mkdirSync(join(work, "site-secret"));
  writeFileSync(join(work, "site-secret", "secret.txt"), "outside\n");
  symlinkSync(join(work, "secret.txt"), join(site, "out.txt"));
  symlinkSync(work, join(site, "outdir"));
  symlinkSync("../site-secret", join(site, "beside"));
  symlinkSync(join(site, "sub", "inner.txt"), join(site, "in.txt"));

  const server = spawn("node", [join(root, "tools/serve-web/serve.mjs"), site, "0"], { stdio: ["ignore", "pipe", "pipe"] });
  try {
    const { banner, url, port } = await started(server);
    check("it listens on 127.0.0.1 and says so", url.startsWith("http://127.0.0.1:") && /only this machine/i.test(banner),
          banner);

    // ---- Compression by the client's ratings ----
    const plain = await get(url);
    check("the folder's index.html is served whole, with an ETag, Last-Modified and ranges offered",
          plain.status === 200 && plain.body.toString() === page && /^"[^"]+"$/.test(plain.headers.etag || "") &&
          !isNaN(Date.parse(plain.headers["last-modified"])) && plain.headers["accept-ranges"] === "bytes",
          JSON.stringify(plain.headers));
    const codings = [
      ["gzip, deflate, br", "br"], ["gzip", "gzip"], ["BR", "br"], ["br;q=0.5, gzip", "gzip"],
      ["gzip;q=0.2, br;q=0.8", "br"], ["*", "br"], ["*;q=0.5, gzip", "gzip"], ["gzip;q=0, identity", undefined],
      ["br;q=0, gzip;q=0", undefined], ["*;q=0", undefined], ["", undefined],
    ];
    const etags = new Set();
    for (const [accept, want] of codings) {
      const r = await get(url, { "Accept-Encoding": accept });
      const coding = r.headers["content-encoding"];
      etags.add(`${coding}:${r.headers.etag}`);
      check(`Accept-Encoding "${accept}": ${want || "not compressed"}, decoding to the file`,
            coding === want && decoded(r).toString() === page && (!want || r.body.length < page.length / 4),
            `${coding}, ${r.body.length} bytes`);
    }
    check("each coding has its own ETag", new Set([...etags].map((e) => e.split(":")[1])).size === 3, [...etags].join(" "));

    // ---- Conditionals ----
    const brotli = await get(url, { "Accept-Encoding": "br" });
    const modified = Date.parse(plain.headers["last-modified"]);
    const conditionals = [
      [{ "If-None-Match": plain.headers.etag }, 304],
      [{ "If-None-Match": brotli.headers.etag, "Accept-Encoding": "br" }, 304],
      [{ "If-None-Match": brotli.headers.etag }, 200],
      [{ "If-None-Match": '"something-else"' }, 200],
      [{ "If-Modified-Since": plain.headers["last-modified"] }, 304],
      [{ "If-Modified-Since": new Date(modified + 60000).toUTCString() }, 304],
      [{ "If-Modified-Since": new Date(modified - 60000).toUTCString() }, 200],
      [{ "If-Modified-Since": new Date(Date.now() + 86400000).toUTCString() }, 200],
      [{ "If-Modified-Since": "garbage" }, 200],
      [{ "If-Modified-Since": new Date(modified + 60000).toString() }, 200], // not an HTTP date
    ];
    for (const [headers, want] of conditionals) {
      const r = await get(url, headers);
      check(`${JSON.stringify(headers)}: ${want}`, r.status === want && (want === 200) === (r.body.length > 0),
            `${r.status}`);
    }

    // ---- A file rewritten in place: same size, same time, same inode ----
    const sameFile = join(site, "same.txt");
    const second = new Date(Math.floor(Date.now() / 1000 - 60) * 1000);
    writeFileSync(sameFile, "first version\n".repeat(200));
    utimesSync(sameFile, second, second);
    const codingsOf = ["", "gzip", "br"];
    const before = [];
    for (const c of codingsOf) before.push(await get(url + "same.txt", { "Accept-Encoding": c }));
    await sleep(30); // the file's change time moves on
    writeFileSync(sameFile, "other version\n".repeat(200));
    utimesSync(sameFile, second, second);
    const { size, mtimeMs } = statSync(sameFile);
    check("the rewritten file has the same size and time", size === 2800 && mtimeMs === second.getTime());
    for (const [i, c] of codingsOf.entries()) {
      const r = await get(url + "same.txt", { "Accept-Encoding": c, "If-None-Match": before[i].headers.etag });
      check(`a file rewritten in place is served new (${c || "plain"})`,
            r.status === 200 && decoded(r).toString() === "other version\n".repeat(200), `${r.status}`);
    }

    // ---- A file that grows or shrinks while it is sent ----
    // Two requests on one connection: the first answer must carry exactly
    // its Content-Length, or the second is read as part of it.
    const huge = join(site, "huge.bin");
    const grown = await raw(port, line("/huge.bin", false) + line("/sub/inner.txt"), async () => {
      await sleep(300);
      appendFileSync(huge, Buffer.alloc(1 << 20, 8));
    });
    const g = grown && firstAnswer(grown);
    check("a file that grows while it is sent: exactly its Content-Length, then the next answer",
          g && g.status === 200 && g.length === hugeSize && g.body.equals(Buffer.alloc(hugeSize, 7)) &&
          g.rest.toString("latin1").startsWith("HTTP/1.1 200") && g.rest.toString().endsWith("\r\n\r\ninside\n"),
          g ? `${g.length} announced, then ${JSON.stringify(g.rest.subarray(0, 20).toString("latin1"))}` : "no end");
    const shrunk = await raw(port, line("/huge.bin", false) + line("/sub/inner.txt"), async () => {
      await sleep(300);
      truncateSync(huge, 2 << 20);
    });
    const s = shrunk && firstAnswer(shrunk);
    check("a file that shrinks while it is sent: the connection is closed, nothing passes for the rest",
          s && s.body.length < s.length && !s.body.includes("HTTP/1.1"),
          s ? `${s.body.length} of ${s.length}` : "no end");

    // ---- Ranges, of a kept file and of a streamed one ----
    for (const [name, body] of [["program.wasm", program], ["big.bin", big]]) {
      const n = body.length;
      const ranges = [
        ["bytes=0-9", 206, 0, 9], ["bytes=100-", 206, 100, n - 1], ["bytes=-10", 206, n - 10, n - 1],
        [`bytes=${n - 5}-${n + 100}`, 206, n - 5, n - 1], [`bytes=-${n + 5}`, 206, 0, n - 1],
        [`bytes=${n}-`, 416], ["bytes=-0", 416], ["bytes=0-1,5-6", 200], ["bytes=9-0", 200], ["lines=1-2", 200],
      ];
      for (const [range, want, first, last] of ranges) {
        const r = await get(url + name, { Range: range, "Accept-Encoding": "gzip, br" });
        let ok = r.status === want;
        if (want === 206) {
          ok &&= r.headers["content-range"] === `bytes ${first}-${last}/${n}` && !r.headers["content-encoding"] &&
                 r.body.equals(body.subarray(first, last + 1));
        } else if (want === 416) {
          ok &&= r.headers["content-range"] === `bytes */${n}`;
        } else {
          ok &&= decoded(r).equals(body);
        }
        check(`${name} Range ${range}: ${want}`, ok, `${r.status} ${r.headers["content-range"]}`);
      }
      const whole = await get(url + name);
      const current = await get(url + name, { Range: "bytes=0-9", "If-Range": whole.headers.etag });
      const other = await get(url + name, { Range: "bytes=0-9", "If-Range": '"another-version"' });
      check(`${name}: If-Range with its ETag gets the range, with another the whole file`,
            current.status === 206 && other.status === 200 && other.body.equals(body),
            `${current.status} ${other.status}`);
    }

    // ---- Addresses: folders, refusals ----
    const folder = await raw(port, line("/sub?x=1"));
    check("a folder without its slash is redirected to it, query kept",
          statusOf(folder) === 301 && /\r\nLocation: \/sub\/\?x=1\r\n/i.test(folder.toString()),
          folder && folder.toString().split("\r\n\r\n")[0]);
    const doubled = await raw(port, line("//sub"));
    check("and never to another host", statusOf(doubled) === 301 && /\r\nLocation: \/sub\/\r\n/i.test(doubled.toString()),
          doubled && doubled.toString().split("\r\n\r\n")[0]);
    const cases = [
      ["/%", 400], ["/%ZZ", 400], ["/%E0%A4%A", 400], ["/index.html%00", 400],
      ["/../secret.txt", 403], ["/sub/../../secret.txt", 403], ["/%2e%2e/secret.txt", 403],
      ["/..%2Fsecret.txt", 403], ["/out.txt", 403], ["/outdir/secret.txt", 403], ["/beside/secret.txt", 403],
      ["/in.txt", 200], ["/sub/inner.txt", 200], ["/sub/", 404], ["/missing", 404],
    ];
    for (const [path, want] of cases) {
      const status = statusOf(await raw(port, line(path)));
      check(`GET ${path} answers ${want}`, status === want, `${status}`);
    }
    const post = await new Promise((ok) => {
      const req = request(url, { method: "POST" }, (res) => { res.resume(); ok(res.statusCode); });
      req.end();
    });
    check("POST answers 405", post === 405, `${post}`);
    check("the server is still up after all of them", (await get(url)).status === 200);

    // ---- Slow headers ----
    const slow = slowHeaders(port, 1);
    const [lasted] = await slow.closed();
    slow.stop();
    check("a request whose headers come a byte at a time is cut within a few seconds (a generous 9 s)",
          lasted !== null && lasted < 9000, `${lasted} ms`);

    // ---- Memory under many concurrent requests ----
    let limit = 1024;
    try {
      limit = Number(execFileSync("bash", ["-c", "ulimit -n"]).toString().trim()) || 1024;
    } catch {}
    const cap = Number(banner.match(/at most (\d+) connections/)?.[1]);
    check("the banner says how many connections the server takes at once", cap > 0, banner);
    const inFlight = Math.max(50, Math.min(5000, limit - 100, cap || 5000));
    const total = 5000;
    const agent = new Agent({ keepAlive: false, maxSockets: Infinity });
    const rssBefore = rssKb(server.pid, "VmRSS");
    const deadline = Date.now() + 120000;
    let next = 0, done = 0, errors = 0, wrong = 0;
    async function worker() {
      while (next < total && Date.now() < deadline) {
        const i = next++;
        // Half the large, streamed file; half the kept one, some compressed.
        const path = i % 2 ? "big.bin" : "program.wasm";
        const headers = i % 4 === 2 ? { "Accept-Encoding": i % 8 === 2 ? "gzip" : "br" } : {};
        const size = i % 2 ? big.length : i % 4 === 2 ? -1 : program.length;
        try {
          const r = await get(url + path, headers, agent, false);
          if (r.status !== 200 || (size >= 0 && r.length !== size)) wrong++;
        } catch {
          errors++;
        }
        done++;
      }
    }
    await Promise.all(Array.from({ length: inFlight }, worker));
    const peak = rssKb(server.pid, "VmHWM");
    const growth = (peak - rssBefore) / 1024;
    console.log(`     ${done} requests, ${inFlight} at once: server memory ${(rssBefore / 1024).toFixed(0)} MB, ` +
                `peak ${(peak / 1024).toFixed(0)} MB`);
    check("every request was answered whole", done === total && errors === 0 && wrong === 0,
          `${done} of ${total}, ${errors} errors, ${wrong} wrong answers`);
    // Reading the files whole for each request would take gigabytes (the
    // 4 MB one) and over 600 MB (the 256 KB one); the connections alone
    // take some 30 KB each.
    check("the server's memory stays flat (under 300 MB more at its peak)", growth < 300,
          `${growth.toFixed(0)} MB more`);
  } finally {
    server.kill();
  }

  // ---- More connections than the server has descriptors for ----
  // With 200 descriptors, 300 connections that never finish their headers
  // leave room for others: each normal request is answered within 5 s.
  const low = spawn("bash", ["-c", 'ulimit -n 200 && exec node "$0" "$1" 0', join(root, "tools/serve-web/serve.mjs"), site],
                    { stdio: ["ignore", "pipe", "pipe"] });
  try {
    const { port: lowPort, url: lowUrl } = await started(low);
    const flood = slowHeaders(lowPort, 300);
    await sleep(500);
    const answers = [];
    for (let i = 0; i < 20; i++) {
      const r = await Promise.race([get(lowUrl + "sub/inner.txt").catch((e) => ({ status: e.code })),
                                    sleep(5000).then(() => ({ status: "no answer in 5 s" }))]);
      answers.push(r.status);
    }
    flood.stop();
    check("with 300 slow-header connections on 200 descriptors, 20 requests are all answered",
          answers.every((s) => s === 200), answers.join(" "));
  } finally {
    low.kill();
  }

  // ---- Readers that stall, crawl or go on too long ----
  // A server of this process with a short pace window, which notes when it
  // closes each connection (a reader cannot tell at once: what is already
  // in its socket buffers still comes before the end). More readers than
  // the server ever had turns at streaming stall on the largest file; a new
  // client still gets its file while they are connected; then each reader
  // too slow or too long is cut.
  writeFileSync(join(site, "huge.bin"), Buffer.alloc(hugeSize, 7));
  const minRate = 16 << 10;
  const quick = await serve(site, 0, "127.0.0.1", { minRate, rateWindowMs: 3000, answerMaxMs: 6000 });
  const opened = Date.now();
  const closedAt = new Map();
  quick.server.on("connection", (s) => {
    const port = s.remotePort;
    s.on("close", () => closedAt.set(port, Date.now() - opened));
  });
  const readers = [];
  // When the server closed a reader's connection (ms after it started
  // serving), or null when it was still open 20 s after that.
  const cutAt = async (r) => {
    const until = Date.now() + 20000;
    while (!closedAt.has(r.localPort) && Date.now() < until) await sleep(50);
    return closedAt.get(r.localPort) ?? null;
  };
  try {
    const quickPort = Number(new URL(quick.url).port);
    const stalled = Array.from({ length: 40 }, () => reader(quickPort, "/huge.bin", 0));
    readers.push(...stalled);
    await sleep(300);
    const newcomer = await Promise.race([get(quick.url + "big.bin"), sleep(15000).then(() => null)]);
    const stillOpen = stalled.filter((r) => !closedAt.has(r.localPort)).length;
    check("with 40 readers stalled on a file, a new client gets its file while they are still connected",
          newcomer && newcomer.status === 200 && newcomer.body.equals(big) && stillOpen === 40,
          newcomer ? `${newcomer.status}, ${stillOpen} stalled still connected` : "still waiting after 15 s");
    const cuts = await Promise.all(stalled.map(cutAt));
    check("readers that take nothing are cut within the pace window (a generous 12 s)",
          cuts.every((t) => t !== null && t < 12000), JSON.stringify(cuts));
    // [reader, bytes a second it reads at, when it must be cut (ms after it asked)]
    const paced = [
      ["a reader below the minimum rate", minRate / 4, (t) => t < 10000],
      ["a reader at 1 MB/s, for longer than an answer may last", 1 << 20,
       (t) => t > 5000 && t < 15000],
    ];
    const since = Date.now() - opened;
    const times = await Promise.all(paced.map(([, rate]) => {
      const r = reader(quickPort, "/huge.bin", rate);
      readers.push(r);
      return cutAt(r);
    }));
    for (const [i, [what, , when]] of paced.entries())
      check(`${what} is cut`, times[i] !== null && when(times[i] - since), `${times[i] && times[i] - since} ms`);
  } finally {
    readers.forEach((r) => r.destroy());
    quick.server.close();
    quick.server.closeAllConnections();
  }

  // ---- scripts/serve-web's port ----
  const ports = [["0", 0], ["1", 1], ["8080", 8080], ["65535", 65535], ["65536", null], ["99999", null],
                 ["", null], ["1e3", null], [" 80", null], ["080", 80]];
  const misread = ports.filter(([text, want]) => parsePort(text) !== want);
  check("the port's edges: 0 to 65535 taken, the rest refused", misread.length === 0,
        misread.map(([text]) => `'${text}' read as ${parsePort(text)}`).join(", "));
  // (Or, when another program holds that port, says it cannot listen there.)
  const top = spawn("node", [join(root, "tools/serve-web/serve.mjs"), site, "65535"], { stdio: ["ignore", "pipe", "pipe"] });
  let topErr = "";
  top.stderr.on("data", (d) => (topErr += d));
  const atTop = await started(top).then(({ port }) => port, (err) => `${err.message}: ${topErr}`);
  top.kill();
  check("the server started on port 65535 serves there", atTop === 65535 || /cannot listen on 127.0.0.1 port 65535:/.test(atTop),
        `${atTop}`);
  for (const bad of ["abc", "70000", "65536", "-1", "8080x"]) {
    const r = spawnSync(join(root, "scripts/serve-web"), [bad], { encoding: "utf8" });
    check(`scripts/serve-web ${bad}: exit 2 and which ports are valid`,
          r.status === 2 && /1 to 65535/.test(r.stderr) && !/NaN/.test(r.stderr), `${r.status} ${r.stderr}`);
  }
  rmSync(work, { recursive: true, force: true });
}

run(main);
