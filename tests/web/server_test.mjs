// Server test: tools/serve-web/serve.mjs as scripts/serve-web runs it, as a
// real process on a free 127.0.0.1 port, over a small folder of its own.
//
// Usage: node server_test.mjs
// Checks the answers' headers (gzip, ETag, Last-Modified, 304), the refusals
// (malformed escapes 400, ".." and symlinks out of the folder refused), the
// port check of scripts/serve-web, and that the server's memory stays flat
// under thousands of concurrent requests (bounded: 5,000 requests, as many
// at once as the open-file limit allows, at most 120 s). Ends with
// "N passed, N failed"; exit status 1 on any failure.
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { request, Agent } from "node:http";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gunzipSync } from "node:zlib";
import { check, run } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");


// One request; resolves to { status, headers, body }.
function get(url, headers = {}, agent = undefined) {
  return new Promise((ok, fail) => {
    const req = request(url, { headers, agent }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on("error", fail);
    });
    req.on("error", fail);
    req.end();
  });
}

// A request line sent as it is, with no client tidying the path.
function raw(port, path) {
  return new Promise((ok, fail) => {
    const s = connect(port, "127.0.0.1", () => s.write(`GET ${path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`));
    let text = "";
    s.on("data", (d) => (text += d));
    s.on("end", () => ok(Number(text.split(" ")[1])));
    s.on("error", fail);
  });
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
  writeFileSync(join(site, "app.0123456789ab.js"), "console.log(1);\n".repeat(500));
  writeFileSync(join(site, "sub", "inner.txt"), "inside\n");
  // A program-sized file, kept in memory and shared by every request.
  const program = Buffer.alloc(256 << 10, 3);
  writeFileSync(join(site, "program.wasm"), program);
  // A file too large to be kept in memory: it is streamed.
  const big = Buffer.alloc(4 << 20, 7);
  writeFileSync(join(site, "big.bin"), big);
  writeFileSync(join(work, "secret.txt"), "outside\n");
  symlinkSync(join(work, "secret.txt"), join(site, "out.txt"));
  symlinkSync(work, join(site, "outdir"));
  symlinkSync(join(site, "sub", "inner.txt"), join(site, "in.txt"));

  const server = spawn("node", [join(root, "tools/serve-web/serve.mjs"), site, "0"], { stdio: ["ignore", "pipe", "pipe"] });
  try {
    const banner = await new Promise((ok, fail) => {
      let text = "";
      server.stdout.on("data", (d) => {
        text += d;
        if (text.includes("Ctrl+C")) ok(text);
      });
      server.once("exit", (code) => fail(new Error(`the server exited with ${code}`)));
      setTimeout(() => fail(new Error("the server did not start")), 10000);
    });
    const url = banner.match(/http:\/\/[^\s]+\//)[0];
    const port = Number(new URL(url).port);
    check("it listens on 127.0.0.1 and says so", url.startsWith("http://127.0.0.1:") && /only this machine/i.test(banner),
          banner);

    // ---- Headers ----
    const plain = await get(url);
    check("the folder's index.html is served", plain.status === 200 && plain.body.toString() === page);
    check("with an ETag, Last-Modified and no-cache", /^"[^"]+"$/.test(plain.headers.etag || "") &&
          !isNaN(Date.parse(plain.headers["last-modified"])) && plain.headers["cache-control"] === "no-cache",
          JSON.stringify(plain.headers));
    const zipped = await get(url, { "Accept-Encoding": "gzip, deflate, br" });
    check("gzip when the client takes it, with its own ETag and Vary",
          zipped.headers["content-encoding"] === "gzip" && zipped.body.length < page.length / 4 &&
          gunzipSync(zipped.body).toString() === page && zipped.headers.etag !== plain.headers.etag &&
          /accept-encoding/i.test(zipped.headers.vary || ""), JSON.stringify(zipped.headers));
    const refused = await get(url, { "Accept-Encoding": "gzip;q=0, identity" });
    check("no gzip when the client gives it quality 0", !refused.headers["content-encoding"]);
    const again = await get(url, { "If-None-Match": plain.headers.etag });
    check("If-None-Match with the ETag: 304 and no body", again.status === 304 && again.body.length === 0,
          `${again.status}`);
    const againZipped = await get(url, { "If-None-Match": zipped.headers.etag, "Accept-Encoding": "gzip" });
    check("the gzip ETag revalidates the gzip answer", againZipped.status === 304, `${againZipped.status}`);
    const since = await get(url, { "If-Modified-Since": plain.headers["last-modified"] });
    check("If-Modified-Since the last change: 304", since.status === 304, `${since.status}`);
    const stale = await get(url, { "If-None-Match": '"something-else"' });
    check("another ETag: the whole file again", stale.status === 200 && stale.body.length === page.length);
    const hashed = await get(url + "app.0123456789ab.js");
    check("a file whose name carries a hash may be kept by the browser",
          /immutable/.test(hashed.headers["cache-control"] || ""), hashed.headers["cache-control"]);
    const streamed = await get(url + "big.bin");
    check("a large file arrives whole", streamed.status === 200 && streamed.body.equals(big) &&
          Number(streamed.headers["content-length"]) === big.length);

    // ---- Refusals ----
    const cases = [
      ["/%", 400], ["/%ZZ", 400], ["/%E0%A4%A", 400], ["/index.html%00", 400],
      ["/../secret.txt", 403], ["/sub/../../secret.txt", 403], ["/%2e%2e/secret.txt", 403],
      ["/..%2Fsecret.txt", 403], ["/out.txt", 403], ["/outdir/secret.txt", 403],
      ["/in.txt", 200], ["/sub/inner.txt", 200], ["/missing", 404],
    ];
    for (const [path, want] of cases) {
      const status = await raw(port, path);
      check(`GET ${path} answers ${want}`, status === want, `${status}`);
    }
    const post = await new Promise((ok) => {
      const req = request(url, { method: "POST" }, (res) => { res.resume(); ok(res.statusCode); });
      req.end();
    });
    check("POST answers 405", post === 405, `${post}`);
    check("the server is still up after all of them", (await get(url)).status === 200);

    // ---- Memory under many concurrent requests ----
    let limit = 1024;
    try {
      limit = Number(execFileSync("bash", ["-c", "ulimit -n"]).toString().trim()) || 1024;
    } catch {}
    const inFlight = Math.max(50, Math.min(5000, limit - 100));
    const total = 5000;
    const agent = new Agent({ keepAlive: false, maxSockets: Infinity });
    const before = rssKb(server.pid, "VmRSS");
    const deadline = Date.now() + 120000;
    let next = 0, done = 0, errors = 0, wrong = 0;
    async function worker() {
      while (next < total && Date.now() < deadline) {
        const i = next++;
        // Half the large, streamed file; half the kept one, some gzipped.
        const path = i % 2 ? "big.bin" : "program.wasm";
        const headers = i % 4 === 2 ? { "Accept-Encoding": "gzip" } : {};
        const size = i % 2 ? big.length : i % 4 === 2 ? -1 : program.length;
        try {
          const r = await get(url + path, headers, agent);
          if (r.status !== 200 || (size >= 0 && r.body.length !== size)) wrong++;
        } catch {
          errors++;
        }
        done++;
      }
    }
    await Promise.all(Array.from({ length: inFlight }, worker));
    const peak = rssKb(server.pid, "VmHWM");
    const growth = (peak - before) / 1024;
    console.log(`     ${done} requests, ${inFlight} at once: server memory ${(before / 1024).toFixed(0)} MB, ` +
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
    rmSync(work, { recursive: true, force: true });
  }

  // ---- scripts/serve-web's port ----
  for (const bad of ["abc", "70000", "-1", "8080x"]) {
    const r = spawnSync(join(root, "scripts/serve-web"), [bad], { encoding: "utf8" });
    check(`scripts/serve-web ${bad}: exit 2 and which ports are valid`,
          r.status === 2 && /1 to 65535/.test(r.stderr) && !/NaN/.test(r.stderr), `${r.status} ${r.stderr}`);
  }
}

run(main);
