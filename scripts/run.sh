#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvane in the current folder
# (its settings file, quorvane.ini, is kept in the folder it starts in).
set -euo pipefail
here=$(pwd)
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target quorvane
cd "$here"
exec "$top/build/src/app/quorvane" "$@"
