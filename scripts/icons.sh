#!/usr/bin/env bash
# Redraws every PNG icon from res/icons/io.github.quorvane.quorvane.svg: the
# hicolor theme's sizes, of which the window uses 16 and 32 px as well.
# Run it after changing the drawing, and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")/../res/icons"
command -v rsvg-convert >/dev/null || bash ../../scripts/setup.sh
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" io.github.quorvane.quorvane.svg -o "${size}x${size}.png"
done
echo "drew res/icons/*.png"
