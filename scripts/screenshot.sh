#!/usr/bin/env bash
# Refreshes docs/main-window.png: the main window on the sample drive, drawn
# under a virtual X display so it looks as on a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quorvane_screenshot
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/tools/quorvane_screenshot examples/sample-drive docs/main-window.png
echo "wrote docs/main-window.png"
