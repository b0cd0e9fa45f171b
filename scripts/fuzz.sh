#!/usr/bin/env bash
# Runs the libFuzzer harnesses of a build made with -DSKEW_FUZZ=ON over their seed corpora.
#   bash scripts/fuzz.sh BUILD_DIR             bounded: a fixed number of runs per harness (the test command)
#   bash scripts/fuzz.sh BUILD_DIR SECONDS     each harness for that long, in parallel, keeping what it finds
#                                              (SKEW_FUZZ_JOBS=N: N processes per harness)
# Seeds: every shipped level and the printouts under fuzz/corpus/level (the first byte picks the game),
# the scripts under fuzz/corpus/script and content/solutions, the boot replies under fuzz/corpus/boot. New finds of long runs go to build/fuzz-corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-}
work="$build/fuzz-corpus"
mkdir -p "$work/level" "$work/script" "$work/boot" "$build/fuzz-seeds/level" "$build/fuzz-seeds/script" \
  "$build/fuzz-seeds/boot"

game=0
for levels in content/levels/skewpoise1.txt content/levels/skewpoise2.txt content/levels/skewpoise3.txt; do
  n=0
  while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    { printf "\\x0$game"; printf '%s' "$line"; } > "$build/fuzz-seeds/level/g$game-$n"
  done < "$levels"
  game=$((game + 1))
done
cp fuzz/corpus/level/* "$build/fuzz-seeds/level/"
# Copies, as for the other two: libFuzzer writes what it finds into the first corpus it is given.
cp fuzz/corpus/boot/* "$build/fuzz-seeds/boot/"
cp fuzz/corpus/script/* "$build/fuzz-seeds/script/"
if [ -d content/solutions ]; then
  find content/solutions -type f -name '*.script' -exec cp {} "$build/fuzz-seeds/script/" \; 2>/dev/null || true
fi

# name, seed directory, bounded runs (about a minute in all on a small machine), longest input
harnesses=(
  "LevelLoaderFuzzer $build/fuzz-seeds/level ${SKEW_FUZZ_RUNS_LEVEL:-20000} 2048"
  "ScriptReaderFuzzer $build/fuzz-seeds/script ${SKEW_FUZZ_RUNS_SCRIPT:-200000} 1024"
  "BootReplyFuzzer $build/fuzz-seeds/boot ${SKEW_FUZZ_RUNS_BOOT:-500000} 256"
)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=()
for entry in "${harnesses[@]}"; do
  read -r name seeds runs maxlen <<< "$entry"
  case $name in LevelLoader*) dir=level ;; ScriptReader*) dir=script ;; *) dir=boot ;; esac
  log="$build/fuzz-$name.log"
  if [ -z "$seconds" ]; then
    # Bounded and repeatable: fixed seed and runs; only the seeds are read, nothing is written back.
    if ! "$build/$name" -seed=1 -runs="$runs" -max_len="$maxlen" -timeout=10 -rss_limit_mb=4096 \
         -max_total_time=60 "$seeds" > "$log" 2>&1; then
      tail -40 "$log"; echo "fuzz.sh: $name FAILED (log $log)"; exit 1
    fi
    echo "fuzz.sh: $name ok: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
  else
    # SKEW_FUZZ_JOBS=N runs N processes per harness over one corpus (libFuzzer's -jobs and
    # -workers); each writes its log as fuzz-<job>.log in $build/jobs-<harness>/
    jobs=()
    [ "${SKEW_FUZZ_JOBS:-1}" -gt 1 ] && jobs=(-jobs="$SKEW_FUZZ_JOBS" -workers="$SKEW_FUZZ_JOBS")
    mkdir -p "$build/jobs-$name"
    rm -f "$build/jobs-$name"/fuzz-*.log
    bin=$(realpath "$build/$name") corpus=$(realpath "$work/$dir") seeds=$(realpath "$seeds")
    (cd "$build/jobs-$name" && exec "$bin" -max_len="$maxlen" -timeout=10 -rss_limit_mb=4096 \
      -max_total_time="$seconds" "${jobs[@]}" -print_final_stats=1 "$corpus" "$seeds") > "$log" 2>&1 &
    pids+=($!)
  fi
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
if [ -n "$seconds" ]; then
  for entry in "${harnesses[@]}"; do
    read -r name _ <<< "$entry"
    logs=("$build/fuzz-$name.log")
    [ "${SKEW_FUZZ_JOBS:-1}" -gt 1 ] && logs=("$build/jobs-$name"/fuzz-*.log)
    runs=$(cat "${logs[@]}" | awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}')
    rate=$(cat "${logs[@]}" | awk '/stat::average_exec_per_sec/ {n += $2} END {print n + 0}')
    echo "$name: $runs runs in all, $rate runs a second in all (${#logs[@]} processes)"
  done
fi
exit $status
