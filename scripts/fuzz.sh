#!/usr/bin/env bash
# Fuzzes Lumora's readers with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) for a given time each, in parallel where
# there are cores, and saves every crash input under fuzz/crashes/TARGET/,
# where the suite's replay tests pick it up.
#
#   scripts/fuzz.sh [-j JOBS] [SECONDS] [TARGET...]
#
# SECONDS: per target (default 600).  TARGET: chr_font images script psf
# picture dos_path terminal_input terminal_screen
# (default all).  JOBS: targets run at once (default: half the cores, at
# most the number of targets; more jobs than targets share the targets out,
# each its own fuzzers on one corpus).  fuzz/TARGET.dict, where there is
# one, is the target's dictionary.  The growing corpora stay in
# build/fuzz/corpus/TARGET; logs in build/fuzz/logs/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
all_targets=(chr_font images script psf picture dos_path terminal_input terminal_screen)
jobs=""
if [ "${1:-}" = "-j" ]; then jobs=$2; shift 2; fi
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a number" >&2; exit 2 ;; esac
for t in "${targets[@]}"; do
  case " ${all_targets[*]} " in *" $t "*) ;; *) echo "fuzz.sh: no target $t (${all_targets[*]})" >&2; exit 2 ;; esac
done
if [ -z "$jobs" ]; then
  jobs=$(( $(nproc) / 2 ))
  [ "$jobs" -ge 1 ] || jobs=1
fi
# More jobs than targets: each target gets several fuzzers on its corpus.
workers=1
if [ "$jobs" -gt ${#targets[@]} ]; then workers=$(( jobs / ${#targets[@]} )); jobs=${#targets[@]}; fi

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (scripts/install-deps.sh installs it)" >&2; exit 1; }
build="$here/build/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMORA_SANITIZE=ON -DLUMORA_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_targets -j 8 >/dev/null

declare -A max_len=([chr_font]=70000 [images]=20000 [script]=4096 [psf]=65536 [picture]=1024 [dos_path]=1024 [terminal_input]=4096 [terminal_screen]=8192)
mkdir -p "$build/logs" "$here/fuzz/crashes"

# One fuzzer of a target for its time; after a crash it starts again on
# what is left.  Prints the number of crashes.
fuzz_worker() {
  local t=$1 end=$2 log=$3 corpus="$build/corpus/$1" crashes="$here/fuzz/crashes/$1" found=0
  while :; do
    local left=$(( end - $(date +%s) ))
    [ "$left" -gt 0 ] || break
    local dict=()
    [ ! -f "$here/fuzz/$t.dict" ] || dict=(-dict="$here/fuzz/$t.dict")
    if "$build/fuzz/fuzz_$t" -max_total_time="$left" -timeout=30 -rss_limit_mb=4096 "${dict[@]}" \
        -max_len="${max_len[$t]}" -print_final_stats=1 -artifact_prefix="$crashes/" \
        "$corpus" "$build/fuzz/seeds/$t" >>"$log" 2>&1; then
      :
    else
      found=$(( found + 1 ))
    fi
  done
  echo "$found"
}

# A target's fuzzers, then its figures.
fuzz_one() {
  local t=$1 end=$(( $(date +%s) + seconds ))
  local logs=() i
  mkdir -p "$build/corpus/$t" "$here/fuzz/crashes/$t"
  for (( i = 0; i < workers; i++ )); do
    local log="$build/logs/$t.log"
    [ "$workers" -eq 1 ] || log="$build/logs/$t.$i.log"
    : > "$log"
    logs+=("$log")
    fuzz_worker "$t" "$end" "$log" > "$build/logs/$t.$i.found" &
  done
  wait
  local runs found
  runs=$(cat "${logs[@]}" | awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}')
  found=$(cat "$build/logs/$t".*.found | awk '{n += $1} END {print n + 0}')
  rm -f "$build/logs/$t".*.found
  echo "$t: $seconds s on $workers core(s), $runs inputs run, $found crash(es) found," \
       "corpus $(ls "$build/corpus/$t" | wc -l) inputs; logs ${logs[*]}"
}
before=$(find "$here/fuzz/crashes" -type f ! -name '*.md' 2>/dev/null | sort)
echo "fuzzing ${targets[*]} for $seconds s each, $jobs at a time, $workers fuzzer(s) each"
running=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$(( running + 1 ))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$(( running - 1 )); fi
done
wait
after=$(find "$here/fuzz/crashes" -type f ! -name '*.md' 2>/dev/null | sort)
new=$(comm -13 <(echo "$before") <(echo "$after") | sed '/^$/d')
if [ -n "$new" ]; then
  echo "new crash inputs (replayed by ./test.sh from now on; commit them with the fix):"
  echo "$new"
  exit 1
fi
echo "no crash found"
