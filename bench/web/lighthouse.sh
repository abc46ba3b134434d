#!/usr/bin/env bash
# Benchmark: Lighthouse's scores for the built page (web-dist/, from
# scripts/build-web) with its mobile and desktop presets, each run N times
# (default 3) in Debian's Chromium. Lighthouse is not one of the project's
# dependencies: it is installed on first use into build-lighthouse/.
# Prints, for each run, the four category scores, the layout shift (CLS),
# the largest contentful paint and the total blocking time; asserts nothing.
#
# Usage: bench/web/lighthouse.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-3}"
if [[ ! -d web-dist ]]; then
  echo "bench/web/lighthouse.sh: no web-dist/ (scripts/build-web builds it)" >&2
  exit 1
fi
dir=build-lighthouse
if [[ ! -x "$dir/node_modules/.bin/lighthouse" ]]; then
  npm install --prefix "$dir" --no-audit --no-fund --loglevel=error lighthouse@12.8.2 >/dev/null
fi
port=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
node tools/serve-web/serve.mjs web-dist "$port" >/dev/null &
server=$!
report="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null; rm -rf "$report"' EXIT
sleep 1
flags="--headless --disable-gpu"
[[ $(id -u) -eq 0 ]] && flags="$flags --no-sandbox"
for preset in mobile desktop; do
  option=()
  [[ $preset == desktop ]] && option=(--preset=desktop)
  for run in $(seq "$runs"); do
    CHROME_PATH="${ZARNEL_CHROMIUM:-$(command -v chromium)}" "$dir/node_modules/.bin/lighthouse" \
      "http://127.0.0.1:$port/" "${option[@]}" --quiet --chrome-flags="$flags" \
      --output=json --output-path="$report/$preset-$run.json" >/dev/null 2>&1 || true
    node -e '
      const r = require(process.argv[1]);
      const c = Object.entries(r.categories).map(([k, v]) => `${k} ${Math.round(v.score * 100)}`).join(", ");
      const a = (id) => r.audits[id].numericValue;
      console.log(`${process.argv[2]} run ${process.argv[3]}: ${c}; CLS ${a("cumulative-layout-shift").toFixed(3)},` +
                  ` LCP ${Math.round(a("largest-contentful-paint"))} ms, TBT ${Math.round(a("total-blocking-time"))} ms`);
    ' "$report/$preset-$run.json" "$preset" "$run" 2>/dev/null || echo "$preset run $run: Lighthouse gave no report"
  done
done
