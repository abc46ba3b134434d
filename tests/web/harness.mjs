// What the web tests and the benchmark share: the checks they count and
// report, and Debian's Chromium driven by Playwright.
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";

let passed = 0, failed = 0;

// Counts and prints one check; returns ok.
export function check(what, ok, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : ": " + detail}`);
  return ok;
}

export const anyFailed = () => failed > 0;

// Runs main, then prints "N passed, N failed" and exits 1 on any failure
// (an exception counts as one).
export function run(main) {
  main().then(
    () => {
      console.log(`${passed} passed, ${failed} failed`);
      process.exit(failed ? 1 : 0);
    },
    (err) => {
      failed++;
      console.log(`FAIL ${err.stack || err.message}`);
      console.log(`${passed} passed, ${failed} failed`);
      process.exit(1);
    });
}

function findOnPath(name) {
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    try {
      accessSync(join(dir, name), constants.X_OK);
      return join(dir, name);
    } catch {}
  }
  return null;
}

// Headless Chromium: $ZARNEL_CHROMIUM or the chromium on PATH (scripts/setup
// --web installs Debian's), never a browser of Playwright's own; without its
// sandbox only when running as root, where it cannot start one. Playwright
// is loaded only here, so the tests that need no browser run without it.
export async function launchChromium() {
  const { chromium } = await import("playwright-core");
  const executablePath = process.env.ZARNEL_CHROMIUM || findOnPath("chromium");
  if (!executablePath) throw new Error("chromium not found on PATH (scripts/setup --web installs it)");
  return chromium.launch({
    executablePath,
    chromiumSandbox: process.getuid?.() !== 0,
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
}
