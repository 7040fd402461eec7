#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Quorvane needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

#
# usage: setup.sh            everything: build, run, test, fuzz, package checks
#        setup.sh --package  only what building the program and its .deb needs
#                            (the Install section of the README)

# What building the program and packing it as a .deb needs.
PACKAGE_BUILD=(
  # build
  build-essential cmake pkg-config
  # GUI
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  # translations: lupdate/lrelease and their CMake functions, Qt's own catalogues
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # speech engines and audio
  libespeak-ng-dev espeak-ng-data flite1-dev
  festival-dev libestools-dev festvox-us-slt-hts
  # the words a voice guesses: the CMU Pronouncing Dictionary as text
  festlex-cmu
  libsndfile1-dev libsoxr-dev libpulse-dev libebur128-dev
  # text substitution
  libperl-dev
  # device discovery
  libudev-dev libblkid-dev
  # the .deb's library dependencies
  dpkg-dev
)

PACKAGES=(
  "${PACKAGE_BUILD[@]}"
  # tests: unit tests, filesystem images, sound server, headless display
  libgtest-dev libgmock-dev
  dosfstools fusefat e2fsprogs mount strace
  pulseaudio pulseaudio-utils
  xvfb xauth imagemagick
  # installing and packaging: menu-entry, metainfo and package checks, icons
  desktop-file-utils appstream lintian librsvg2-bin
  # fuzz targets: clang and its libFuzzer and sanitizer runtimes (only recommended by clang)
  clang libclang-rt-dev
)

case "${1:-}" in
  --package) PACKAGES=("${PACKAGE_BUILD[@]}") ;;
  "") ;;
  *) echo "usage: $0 [--package]" >&2; exit 2 ;;
esac

exec bash "$(dirname "$0")/install-missing.sh" "${PACKAGES[@]}"
