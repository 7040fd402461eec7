#!/usr/bin/env bash
# Installs what is missing, then:
#   1. builds in build/ and runs every test;
#   2. builds in build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
#      and runs every test again;
#   3. builds the fuzz targets in build-fuzz/ and runs each for a fixed number
#      of inputs (scripts/fuzz.sh).
# Both test runs share one private PulseAudio daemon whose null sink the audio
# tests listen to. Any failure in any stage fails the script. Arguments go to
# both ctest runs (e.g. -R Settings).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d /tmp/quorvane-test-run.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
export QUORVANE_TEST_SINK=quorvane_null
stop_pulse() {
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
}
trap stop_pulse EXIT
if pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
     --load="module-null-sink sink_name=$QUORVANE_TEST_SINK" \
     --load="module-native-protocol-unix" 2>/dev/null; then
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl set-default-sink "$QUORVANE_TEST_SINK" >/dev/null 2>&1 || true
else
  echo "warning: no PulseAudio daemon; tests that play sound will report themselves skipped" >&2
  unset QUORVANE_TEST_SINK
fi

stage() {
  echo
  echo "=== $1"
}
elapsed() {
  echo "=== $1 took $((SECONDS - $2)) s"
}

stage "build and test"
start=$SECONDS
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure -j"$(nproc)" "$@")
elapsed "build and test" "$start"

stage "build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
start=$SECONDS
# Any undefined behaviour fails its test instead of printing a line and going on.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# The test binaries run while building (gtest_discover_tests lists their
# tests), so the options hold for the build as well.
# Leak detection stays on: the suite, libperl and Qt included, runs without a
# leak report; only Festival's heap, which it never frees, is let go.
# Festival's collector scans the thread's real stack, which a fake stack for
# use-after-return checks would move from under it, so that check stays off.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/leak-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# -O1 and -g1 (line tables, enough for the sanitizers' stack traces) build
# in a good deal less time than -O2 -g; -O1 is what the sanitizers' authors advise.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ctest --output-on-failure -j"$(nproc)" "$@")
elapsed "sanitizer build and test" "$start"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

stage "fuzz targets"
start=$SECONDS
bash scripts/fuzz.sh
elapsed "fuzz targets" "$start"
