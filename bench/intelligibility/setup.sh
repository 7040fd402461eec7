#!/usr/bin/env bash
# Installs what the intelligibility benchmark needs beyond the project's own
# packages: pocketsphinx with its US English model, and Festival's text2wave.
set -euo pipefail

PACKAGES=(pocketsphinx pocketsphinx-en-us festival perl python3)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

apt-cache policy "${missing[@]}"
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
