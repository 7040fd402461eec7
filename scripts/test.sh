#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (with a private
# PulseAudio daemon whose null sink the audio tests listen to).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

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

cd build
ctest --output-on-failure -j"$(nproc)" "$@"
