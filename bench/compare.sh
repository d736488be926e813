#!/bin/bash
# Measures every figure that has a yardstick beside that yardstick, the two in turn, for a
# number of rounds, and prints one row of ratios per round and their medians as a Markdown
# table; the raw figures of each round go to standard error.
#
#   bench/compare.sh [rounds]          (from the project root, after building into build/)
#
# BUILD (default build), PHYSREF (the lower-bound program's source), PEER_SPRITES (the peer's
# sprite script folder) and DUSK_PEER (the peer engine, default /usr/bin/love) say where
# things are. Needs an X display or xvfb-run, and llvmpipe for the drawing rows.
set -euo pipefail

ROUNDS=${1:-5}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
PHYSREF=${PHYSREF:-$ROOT/../shared/bench/physref/physref.cpp}
PEER_SPRITES=${PEER_SPRITES:-$ROOT/../shared/bench/love-sprites}
PEER=${DUSK_PEER:-/usr/bin/love}
SPRITE_SECONDS=${SPRITE_SECONDS:-5}

export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=${LP_NUM_THREADS:-4} ALSOFT_DRIVERS=null
export DUSK_BENCH_PAIRS=${DUSK_BENCH_PAIRS:-5}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++17 "$PHYSREF" -o "$work/physref"

# The value of key=number on the first line matching pattern.
field() { grep -E "$2" | head -1 | sed -E "s/.*[ ]$1=([0-9.eE+-]+)[a-zA-Z/]*.*/\1/"; }
# The CPU column (in the unit given) of the first benchmark line matching pattern.
cpu_us() {
  grep -E "$1" | head -1 | awk '{ v = $4; u = $5; if (u == "ms") v *= 1000; else if (u == "ns") v /= 1000; print v }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A all
rows=(phys500 phys5000 binding first cpu peak sprite1000 sprite10000 sprite50000 map)
header="| round | physics 500 | physics 5,000 | binding call | first frame | start CPU | peak memory | sprites 1k | sprites 10k | sprites 50k | big map, ms |"
echo "$header"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for round in $(seq 1 "$ROUNDS"); do
  declare -A r=()
  # Physics: the lower bound, then the benchmark, CPU per sub-step.
  ref=$("$work/physref" 5 500 5000)
  # Medians of three, as the lower bound gives a median: a run's first repetition is often slow.
  ours=$("$BUILD/bench/physics/bench_physics" --benchmark_filter='SubStep/500$|Growth/5000$' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null)
  ours500=$(echo "$ours" | cpu_us '^SubStep/500_median') ref500=$(echo "$ref" | field cpu_us_per_substep_median 'N=500 ')
  ours5000=$(echo "$ours" | cpu_us '^Growth/5000_median') ref5000=$(echo "$ref" | field cpu_us_per_substep_median 'N=5000 ')
  r[phys500]=$(ratio "$ours500" "$ref500")
  r[phys5000]=$(ratio "$ours5000" "$ref5000")
  echo "round $round: physics us per sub-step, ours/lower bound: $ours500/$ref500 (500), $ours5000/$ref5000 (5,000)" >&2
  # One binding call against a plain LuaJIT C call, in the same program, taking turns.
  calls=$("$BUILD/bench/scripting/bench_scripting" --benchmark_filter='^(BindingCall|PlainCFunctionCall)$' \
    --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true 2>/dev/null)
  binding=$(echo "$calls" | cpu_us '^BindingCall_median') plain=$(echo "$calls" | cpu_us '^PlainCFunctionCall_median')
  r[binding]=$(ratio "$binding" "$plain")
  echo "round $round: us per 1,000 calls, binding/plain: $binding/$plain" >&2
  # Start-up: the benchmark starts the game and the peer in turn and gives the ratios.
  start=$("$BUILD/bench/game/bench_startup" --benchmark_filter=StartAgainstPeer 2>/dev/null)
  r[first]=$(ratio "$(echo "$start" | field first_ms StartAgainstPeer)" "$(echo "$start" | field peer_first_ms StartAgainstPeer)")
  r[cpu]=$(ratio "$(echo "$start" | field cpu_ms StartAgainstPeer)" "$(echo "$start" | field peer_cpu_ms StartAgainstPeer)")
  r[peak]=$(ratio "$(echo "$start" | field peak_MiB StartAgainstPeer)" "$(echo "$start" | field peer_peak_MiB StartAgainstPeer)")
  for k in first_ms cpu_ms peak_MiB; do
    echo "round $round: start $k, ours/peer: $(echo "$start" | field $k StartAgainstPeer)/$(echo "$start" | field peer_$k StartAgainstPeer)" >&2
  done
  # Sprite frames: our frame time over the peer's, that is the peer's fps over ours.
  for n in 1000 10000 50000; do
    peer=$(cd "$PEER_SPRITES" && SPRITES=$n SECONDS_RUN=$SPRITE_SECONDS "$PEER" . 2>/dev/null | field fps 'sprites=')
    game=$("$BUILD/bench/render/bench_render" --benchmark_filter="^BM_SpriteFrame/$n/" \
      --benchmark_min_time="$SPRITE_SECONDS" 2>/dev/null | field fps "BM_SpriteFrame/$n/")
    r[sprite$n]=$(ratio "$peer" "$game")
    echo "round $round: $n sprites, fps ours/peer: $game/$peer" >&2
  done
  # The big map three steps out: main-thread CPU per frame (a goal in ms, no yardstick).
  r[map]=$("$BUILD/bench/ui/bench_map" --benchmark_filter='^BM_MapScreensDrawn/3$' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null | cpu_us '_median' | awk '{ printf "%.2f", $1 / 1000 }')
  line="| $round"
  for row in "${rows[@]}"; do
    line="$line | ${r[$row]}"
    all[$row]="${all[$row]:-} ${r[$row]}"
  done
  echo "$line |"
done
line="| median"
for row in "${rows[@]}"; do line="$line | $(echo "${all[$row]}" | median)"; done
echo "$line |"
echo "| goal | ≤ 2 | ≤ 2.5 | ≤ 1.5 | ≤ 1.0 | ≤ 1.2 | ≤ 1.0 | ≤ 0.8 | ≤ 0.8 | ≤ 0.8 | ≤ 4 |"
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores."
