#!/usr/bin/env bash
# Runs the benchmarks behind the performance table and prints every ratio of it, for an X11
# window (under Xvfb when DISPLAY is not set) and for the offscreen driver, each ratio's two
# figures from the same run, with the load average before and after.
#
#   bench/table.sh [--build DIR] [--reps N] [--only x11|offscreen] [--keep DIR]
#
# DIR is the build folder holding bench/ and the game (default: build). N repetitions per
# benchmark, medians reported (default 5). --keep keeps the raw JSON there. Needs python3 and,
# without DISPLAY, Xvfb (scripts/deps installs it). Takes a few minutes; run it on a quiet machine.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
reps=5
only=""
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --reps) reps="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) echo "table.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
for b in bench_menu bench_world; do
  [ -x "$build/bench/$b" ] || { echo "table.sh: $build/bench/$b is missing (build with BADMINTON_BENCH=ON)" >&2; exit 1; }
done
command -v python3 >/dev/null || { echo "table.sh: needs python3" >&2; exit 1; }

out=$(mktemp -d /tmp/bm-table.XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "$keep" ]; then mkdir -p "$keep" && cp "$out"/*.json "$out"/log.txt "$keep"/ 2>/dev/null || true; fi
  rm -rf "$out"
}
trap cleanup EXIT

x11_display="${DISPLAY:-}"
start_xvfb() {
  command -v Xvfb >/dev/null || { echo "table.sh: no DISPLAY and no Xvfb: skipping the X11 rows" >&2; return 1; }
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    x11_display=":$n"
    return 0
  done
  return 1
}

load() { cut -d' ' -f1-3 /proc/loadavg; }

run() {  # run MODE BENCH FILTER [REPETITIONS [TAG]]
  local mode=$1 bench=$2 filter=$3 n=${4:-$reps} json="$out/$1-$2${5:-}.json"
  local args=(--benchmark_filter="$filter" --benchmark_repetitions="$n" --benchmark_report_aggregates_only=true
              --benchmark_out="$json" --benchmark_out_format=json)
  echo "  $bench ($mode), load $(load)" >&2
  if [ "$mode" = x11 ]; then
    env -u SDL_VIDEODRIVER DISPLAY="$x11_display" SDL_AUDIODRIVER=dummy "$build/bench/$bench" "${args[@]}" \
      >>"$out/log.txt" 2>&1
  else
    env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bench/$bench" "${args[@]}" >>"$out/log.txt" 2>&1
  fi || { echo "table.sh: $bench failed; its output:" >&2; tail -20 "$out/log.txt" >&2; exit 1; }
}

modes=()
[ "$only" != x11 ] && modes+=(offscreen)
if [ "$only" != offscreen ]; then
  if [ -n "$x11_display" ] || start_xvfb; then modes+=(x11); fi
fi

before=$(load)
for m in "${modes[@]}"; do
  echo "running the $m benchmarks ($reps repetitions each):" >&2
  # Processes spawned by a bench run first, each in a bench process of its own that has drawn
  # nothing yet, so that the spawns time a start on an idle machine (their peak memory is read
  # from the child's own VmHWM, which a grown bench no longer inflates).
  run "$m" bench_menu 'BM_ColdStart' "$reps" -cold
  run "$m" bench_menu 'BM_SessionPeakRss' 1 -session  # three whole sessions: once is enough
  run "$m" bench_menu 'BM_EmptyGlFrame|BM_MenuRenderedFrame/0/1/0/'
  run "$m" bench_world 'BM_EmptyGlFrame|BM_MatchFrame/layer:1/'  # smoothing off, MSAA, edge filter
done
after=$(load)

python3 - "$out" "$before" "$after" "${modes[@]}" <<'EOF'
import json, os, re, sys
out, before, after, modes = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]

def medians(path):
    if not os.path.exists(path):
        return {}
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median" or (b.get("run_type") == "iteration" and b["run_name"] not in runs):
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
            name = re.sub(r"/(manual_time|iterations:\d+)", "", b["run_name"])
            runs[name] = dict(b, ms=b["real_time"] * scale)
    return runs

rows = []
def row(figure, num, den, target, key="ms", unit="ms"):
    if num is None or den is None:
        rows.append((figure, "not measured", "", target))
        return
    a, b = num.get(key), den.get(key)
    if a is None or b is None or b == 0:
        rows.append((figure, "not measured", "", target))
        return
    rows.append((figure, f"{a:.1f} / {b:.1f} {unit}", f"{a / b:.2f}x", target))

for m in modes:
    menu = medians(os.path.join(out, f"{m}-bench_menu.json"))
    for tag in ("-cold", "-session"):
        menu.update(medians(os.path.join(out, f"{m}-bench_menu{tag}.json")))
    world = medians(os.path.join(out, f"{m}-bench_world.json"))
    w = "X11 window" if m == "x11" else "offscreen"
    g = menu.get
    rows.append((f"-- {w} --", "", "", ""))
    session = g("BM_SessionPeakRss")
    bare = g("BM_ColdStartBareWindow")
    if session and bare:
        rows.append((f"peak RSS, session (menu, match, menu), {w}",
                     f"{session['peakRSS_MB']:.1f} MB; bare window {bare['peakRSS_MB']:.1f} MB", "", "<= 120 MB"))
    row(f"cold start to the first menu frame / bare window, {w}", g("BM_ColdStartGame"), bare, "<= 1.5x")
    cold = g("BM_ColdStartGame")
    if cold and "exit_ms" in cold:
        rows.append((f"exit after quit, {w}", f"{cold['exit_ms']:.1f} ms", "", ""))
    row(f"menu full frame / empty frame, {w} 1280x720", g("BM_MenuRenderedFrame/0/1/0/720"),
        g("BM_EmptyGlFrame/720"), "<= 2x")
    row(f"menu full frame / empty frame, {w} 1920x1080", g("BM_MenuRenderedFrame/0/1/0/1080"),
        g("BM_EmptyGlFrame/1080"), "<= 2x")
    row(f"match full frame / empty frame, {w} 1280x720", world.get("BM_MatchFrame/layer:1/aa:0"),
        world.get("BM_EmptyGlFrame"), "<= 2.5x")
    for aa, name in ((1, "MSAA 4x"), (2, "edge filter")):
        row(f"  the same with {name} (smoothing, counted apart)", world.get(f"BM_MatchFrame/layer:1/aa:{aa}"),
            world.get("BM_EmptyGlFrame"), "")

width = max(len(r[0]) for r in rows)
print(f"load average before: {before}; after: {after}; medians of the repetitions")
for f, figs, ratio, target in rows:
    print(f"{f:<{width}}  {figs:<40} {ratio:>7}  {target}")
print("(the rally's disk waits are not a benchmark: see the README's Benchmarks section)")
EOF
