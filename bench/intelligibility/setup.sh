#!/usr/bin/env bash
# Installs what the intelligibility benchmark needs beyond the project's own
# packages: pocketsphinx with its US English model, and Festival's text2wave.
set -euo pipefail

PACKAGES=(pocketsphinx pocketsphinx-en-us festival perl python3)
exec bash "$(dirname "$0")/../../scripts/install-missing.sh" "${PACKAGES[@]}"
