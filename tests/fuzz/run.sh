#!/usr/bin/env bash
# Runs every fuzz target of BUILD-DIR for SECONDS, all at once.
#   tests/fuzz/run.sh BUILD-DIR SECONDS
# Each target starts from its seed corpus (written by fuzz_seeds) and keeps
# what it learns in BUILD-DIR/corpus/TARGET. Any crash, leak, timeout or
# sanitizer report fails the run; the input behind it stays in
# BUILD-DIR/findings/TARGET/ and the target's log in BUILD-DIR/logs/TARGET.log.
# Reproduce with: BUILD-DIR/tests/fuzz/fuzz_TARGET FILE
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=$2
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
bin=$build/tests/fuzz

rm -rf "$build/seeds" "$build/logs"
mkdir -p "$build/seeds" "$build/logs" "$build/findings"
"$bin/fuzz_seeds" "$source_tree" "$build/seeds" || exit 1

targets=()
for program in "$bin"/fuzz_*; do
  name=${program##*/fuzz_}
  [ "$name" = seeds ] && continue
  targets+=("$name")
done

pids=()
for name in "${targets[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/findings/$name" "$build/seeds/$name"
  # The whole fuzzing work of a target runs in a scratch folder of its own.
  (cd "$build/findings/$name" &&
    exec "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
      -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$build/findings/$name/" \
      "$build/corpus/$name" "$build/seeds/$name") >"$build/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$')
    printf 'fuzz: %-14s clean (%s runs)\n' "$name" "${runs:-?}"
  else
    failed=1
    printf 'fuzz: %-14s FAILED, see %s\n' "$name" "$build/logs/$name.log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|artifact_prefix|Test unit written)' "$build/logs/$name.log" | head -5 | sed 's/^/      /'
  fi
done
[ $failed -eq 0 ] && echo "fuzz: every target ran ${seconds}s without a finding"
exit $failed
