// Benchmark: whether serve-web starves anyone, in three scenarios, against
// a server process on 127.0.0.1 serving a scratch folder with a 64 MB file:
//   stalled  100 clients ask for the 64 MB file and never read; a new
//            client asks for it 1 s later: its bytes after 10, 30 and 60 s
//   slow     40 clients read it at 20 KB/s; 8 new clients ask for it 1 s
//            later: how many have had a byte within 10 and 60 s
//   headers  the server limited to 1,024 descriptors; 1,500 connections
//            send headers a byte a second; 171 normal requests, one every
//            200 ms: how many fail (no answer within 5 s, or an error) and
//            when the slow ones are cut
// Every scenario is bounded (at most about 70 s); it measures and prints.
//
// Usage: node bench/web/server_fairness.mjs [serve.mjs [stalled|slow|headers]]
//        (default: tools/serve-web/serve.mjs, every scenario)
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const script = resolve(process.argv[2] || join(here, "../../tools/serve-web/serve.mjs"));
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const site = mkdtempSync(join(tmpdir(), "zarnel-fair-"));
writeFileSync(join(site, "index.html"), "<!DOCTYPE html><title>t</title>");
writeFileSync(join(site, "big.bin"), "");
truncateSync(join(site, "big.bin"), 64 << 20);

// The server as a process of its own, with an open-file limit of `limit`
// (or the one this process has).
function start(limit = null) {
  const proc = spawn("bash", ["-c", `${limit ? `ulimit -n ${limit} && ` : ""}exec node "$0" "$1" 0`, script, site],
                     { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((ok, fail) => {
    let text = "";
    proc.stdout.on("data", (d) => {
      text += d;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) ok({ proc, port: Number(m[1]) });
    });
    proc.once("exit", (code) => fail(new Error(`server exited with ${code}`)));
  });
}

// A client of /big.bin reading `rate` bytes a second (0: none, Infinity: all
// it can); .got is the body and headers received so far.
function client(port, rate) {
  const s = connect(port, "127.0.0.1", () => s.write("GET /big.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
  s.got = 0;
  s.closedAt = null;
  if (rate === 0) s.pause();
  s.on("data", (d) => {
    s.got += d.length;
    if (rate > 0 && rate !== Infinity) {
      s.pause();
      setTimeout(() => s.resume(), (d.length / rate) * 1000);
    }
  });
  s.on("close", () => (s.closedAt = Date.now()));
  s.on("error", () => {});
  return s;
}

async function stalled() {
  const { proc, port } = await start();
  const sockets = Array.from({ length: 100 }, () => client(port, 0));
  await sleep(1000);
  const late = client(port, Infinity);
  const t0 = Date.now();
  const marks = [];
  for (const at of [10, 30, 60]) {
    await sleep(t0 + at * 1000 - Date.now());
    marks.push(`${at} s: ${(late.got / 1048576).toFixed(1)} MB`);
  }
  // A paused reader cannot see its end: read what is left, and count the
  // readers that never had the whole file.
  sockets.forEach((s) => s.resume());
  const end = Date.now() + 20000;
  while (sockets.some((s) => !s.closedAt) && Date.now() < end) await sleep(100);
  const cut = sockets.filter((s) => s.got < 64 << 20).length;
  console.log(`stalled: the new client had ${marks.join(", ")}; ${cut} of 100 stalled readers were cut`);
  [...sockets, late].forEach((s) => s.destroy());
  proc.kill();
}

async function slow() {
  const { proc, port } = await start();
  const sockets = Array.from({ length: 40 }, () => client(port, 20 << 10));
  await sleep(1000);
  const late = Array.from({ length: 8 }, () => client(port, Infinity));
  const served = () => late.filter((s) => s.got > 0).length;
  await sleep(10000);
  const at10 = served();
  await sleep(50000);
  console.log(`slow: of 8 new clients, ${at10} had a byte within 10 s, ${served()} within 60 s; ` +
              `${sockets.filter((s) => s.closedAt).length} of 40 slow readers cut`);
  [...sockets, ...late].forEach((s) => s.destroy());
  proc.kill();
}

async function headers() {
  const { proc, port } = await start(1024);
  const t0 = Date.now();
  const slowOnes = Array.from({ length: 1500 }, () => {
    const s = connect(port, "127.0.0.1", () => s.write("GET / HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    s.closedAt = null;
    s.on("close", () => (s.closedAt = Date.now()));
    s.on("error", () => {});
    return s;
  });
  const drip = setInterval(() => slowOnes.forEach((s) => s.writable && s.write("x")), 1000);
  let failed = 0;
  const asked = [];
  for (let i = 0; i < 171; i++) {
    asked.push(new Promise((ok) => {
      const req = request(`http://127.0.0.1:${port}/index.html`, { agent: false }, (res) => {
        res.resume();
        res.on("end", () => ok(res.statusCode === 200));
      });
      req.on("error", () => ok(false));
      req.setTimeout(5000, () => {
        req.destroy();
        ok(false);
      });
      req.end();
    }).then((good) => good || failed++));
    await sleep(200);
  }
  await Promise.all(asked);
  clearInterval(drip);
  const cut = slowOnes.filter((s) => s.closedAt).map((s) => s.closedAt - t0).sort((a, b) => a - b);
  console.log(`headers: ${failed} of 171 normal requests failed; ${cut.length} of 1500 slow-header connections ` +
              `closed by the server within ${((Date.now() - t0) / 1000).toFixed(0)} s` +
              (cut.length ? ` (median ${cut[cut.length >> 1]} ms)` : ""));
  slowOnes.forEach((s) => s.destroy());
  proc.kill();
}

console.log(`serving with ${script}`);
try {
  for (const scenario of process.argv[3] ? [process.argv[3]] : ["stalled", "slow", "headers"])
    await { stalled, slow, headers }[scenario]();
} finally {
  rmSync(site, { recursive: true, force: true });
}
