#!/usr/bin/env bash
# Refreshes docs/main-window.png, docs/names-window.png and docs/words-tab.png:
# the main window, the Names window and its Words tab on the sample drive, and
# the main and Names windows in German (docs/*-de.png), drawn
# under a virtual X display so it looks as on a desktop. The drive appears
# where a desktop mounts one, /media/you/DUZOVI: the sample is bound there in
# a private mount namespace, which nothing else on the machine sees.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quorvane_screenshot
mkdir -p docs
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-root-user)
"${namespace[@]}" bash -euc '
  mount -t tmpfs -o size=1m tmpfs /media
  mkdir -p /media/you/DUZOVI
  mount --bind examples/sample-drive /media/you/DUZOVI
  export LANGUAGE=C
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/tools/quorvane_screenshot /media/you/DUZOVI docs/main-window.png
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/tools/quorvane_screenshot /media/you/DUZOVI docs/names-window.png --names
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/tools/quorvane_screenshot /media/you/DUZOVI docs/words-tab.png --words
  german=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8)
  "${german[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/tools/quorvane_screenshot /media/you/DUZOVI docs/main-window-de.png
  "${german[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/tools/quorvane_screenshot /media/you/DUZOVI docs/names-window-de.png --names'
echo "wrote docs/main-window.png, docs/names-window.png, docs/words-tab.png and the German" \
     "docs/main-window-de.png and docs/names-window-de.png"
