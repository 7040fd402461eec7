#!/usr/bin/env bash
# Builds the fuzz targets with clang (every library instrumented for libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/, and runs
# each for a fixed number of inputs grown from its seed corpus in fuzz/corpus.
# The seed is fixed, so a run is repeatable and a finding is a regression to
# look at, not luck. Any crash, sanitizer report or broken property fails the
# script; the input that caused it is kept in build-fuzz/findings/.
#
#   bash scripts/fuzz.sh [runs per target]
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${1:-${QUORVANE_FUZZ_RUNS:-100000}}
TARGETS=(line_reader track_line playlist_title text_decoding ini_file markup_text rule_file)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target quorvane_fuzzers

# New inputs go to a scratch folder named first, never into the committed corpus.
work=$(mktemp -d /tmp/quorvane-fuzz-run.XXXXXX)
trap 'rm -rf "$work"' EXIT
findings=build-fuzz/findings
mkdir -p "$findings"

# halt_on_error and -fno-sanitize-recover make every report end the run.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

for target in "${TARGETS[@]}"; do
  mkdir -p "$work/$target"
  echo "fuzzing $target: $RUNS inputs"
  start=$SECONDS
  if ! build-fuzz/fuzz/"${target}_fuzzer" -runs="$RUNS" -seed=1 -timeout=20 -rss_limit_mb=2048 \
       -print_final_stats=0 -artifact_prefix="$findings/${target}-" \
       "$work/$target" fuzz/corpus/"$target" >"$work/$target.log" 2>&1; then
    cat "$work/$target.log" >&2
    echo "fuzz target $target failed; its input is in $findings/" >&2
    exit 1
  fi
  echo "  done in $((SECONDS - start)) s"
done
