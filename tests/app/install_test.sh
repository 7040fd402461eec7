#!/usr/bin/env bash
# The program as a user installs it: the menu entry and AppStream metainfo,
# the files `cmake --install` puts in place, and the Debian package unpacked
# into a scratch root and started from there.
#
# usage: install_test.sh metadata|tree|package|lintian SOURCE-FOLDER BUILD-FOLDER
# Exits 77 (ctest: skipped) when a tool the case needs is not installed.
set -euo pipefail
case=$1
source=$(cd "$2" && pwd)
build=$(cd "$3" && pwd)
id=io.github.quorvane.quorvane
scratch=$(mktemp -d /tmp/quorvane-install-test.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null ||
    { echo "SKIPPED: $1 is not installed (scripts/setup.sh installs it)"; exit 77; }
}
version() { sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt"; }

# Width and height of a PNG file, from its header.
png_size() { od -An -tu4 --endian=big -j16 -N8 "$1" | awk '{print $1 "x" $2}'; }

# What an installation under PREFIX holds, one path a line: files, and the
# folders that stay empty (the sample drive's TTS/).
listing() {
  (cd "$1" && find . \( -type f -o -type d -empty \) | sed 's|^\./||' | LC_ALL=C sort)
}

expected_listing() {
  {
    echo bin/quorvane
    echo libexec/quorvane/quorvane-render-worker
    echo share/applications/$id.desktop
    echo share/doc/quorvane/changelog.Debian.gz
    echo share/doc/quorvane/copyright
    echo share/doc/quorvane/README.md
    for picture in main-window names-window progress-window words-tab; do
      echo share/doc/quorvane/docs/$picture.png
    done
    echo share/icons/hicolor/scalable/apps/$id.svg
    for size in 16 32 48 64 128 256; do
      echo share/icons/hicolor/${size}x${size}/apps/$id.png
    done
    echo share/lintian/overrides/quorvane
    echo share/man/man1/quorvane.1.gz
    echo share/metainfo/$id.metainfo.xml
    echo share/quorvane/pronunciation.txt
    (cd "$source/examples" && find sample-drive -type f ! -name '.git*' | sed 's|^|share/quorvane/|')
    echo share/quorvane/sample-drive/TTS/README.txt
    echo share/quorvane/translations/quorvane_de.qm
    echo share/quorvane/translations/quorvane_en.qm
  } | LC_ALL=C sort
}

case_metadata() {
  need desktop-file-validate
  need appstreamcli
  desktop-file-validate "$source/res/$id.desktop" || fail "desktop entry"
  # A menu start's working folder is the home folder: its settings go to the
  # configuration folder instead.
  grep -qx "Exec=quorvane --settings-in-config-home" "$source/res/$id.desktop" ||
    fail "the menu entry does not keep the settings in the configuration folder"
  appstreamcli validate --no-net --strict "$source/res/$id.metainfo.xml" || fail "metainfo"
  # A version bump must not leave the software centre or the manual behind.
  grep -o '<release version="[^"]*"' "$source/res/$id.metainfo.xml" | head -1 |
    grep -qF "\"$(version)\"" || fail "the metainfo's newest release is not $(version)"
  grep -q "^\.TH QUORVANE 1 .*\"Quorvane $(version)\"" "$source/docs/quorvane.1" ||
    fail "the manual page does not name version $(version)"
  # The manual page as man shows it: no groff warning, words kept apart
  # around a file name in italics, and SEE ALSO naming only what the
  # package installs (the guide), not pages of programs it does not bring.
  local page warnings
  page=$(MANWIDTH=80 man -l "$source/docs/quorvane.1" 2>/dev/null) || fail "man -l"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$source/docs/quorvane.1" \
             2>&1 >/dev/null) || true
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
  grep -q "README.txt) to try" <<<"$page" ||
    fail "the manual page runs words together: $(grep -n 'README.txt)' <<<"$page")"
  if sed -n '/^SEE ALSO/,/^[A-Z]/p' <<<"$page" | grep -qE '(espeak-ng|flite|festival)\(1\)'; then
    fail "SEE ALSO names a manual page the package does not install"
  fi
  grep -q "/usr/share/doc/quorvane/README.md" <<<"$(sed -n '/^SEE ALSO/,$p' <<<"$page")" ||
    fail "SEE ALSO does not point to the installed guide"
  # The icon theme trusts a PNG's folder for its size.
  for png in "$source"/res/icons/*.png; do
    [ "$(png_size "$png")" = "$(basename "$png" .png)" ] ||
      fail "$png is $(png_size "$png"), not what its name says"
  done
}

case_tree() {
  [ -x "$build/src/app/quorvane" ] || fail "build the program first"
  cmake --install "$build" --prefix "$scratch/usr" >"$scratch/install.log" ||
    { cat "$scratch/install.log"; fail "cmake --install"; }
  diff -u <(expected_listing) <(listing "$scratch/usr") || fail "installed files differ"
  # The installed program must not reach back into the build folder.
  if readelf -d "$scratch/usr/bin/quorvane" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "the installed program's library path points into $build"
  fi
}

# Builds the .deb from the already built tree. cpack on its own first runs
# the build folder's `preinstall` target, which builds every test and
# benchmark too; here it packs what `cmake --install` stages, the same files.
build_package() {
  need dpkg-shlibdeps
  need dpkg-deb
  [ -x "$build/src/app/quorvane" ] || fail "build the program first"
  DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr --strip >/dev/null
  (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" \
     -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$scratch/stage;." \
     >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack -G DEB"; }
  ls "$scratch"/package/*.deb
}

case_package() {
  local deb root program
  deb=$(build_package)
  [ "$(dpkg-deb -f "$deb" Package)" = quorvane ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Version)" = "$(version)-1" ] || fail "package version"
  [ "$(dpkg-deb -f "$deb" Section)" = sound ] || fail "package section"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
  # Libraries come from dpkg-shlibdeps, voice data from the project's list.
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for package in libqt6widgets6 libespeak-ng1 libflite1 libsndfile1 libsoxr0 libpulse0 \
                 libebur128-1 libudev1 libblkid1 espeak-ng-data festlex-cmu; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
  done
  grep -qE "(^|, )libperl5" <<<"$depends" || fail "Depends lacks libperl: $depends"
  # Qt's own dialogs speak the user's language only with Qt's catalogues.
  grep -qE "(^|, )qt6-translations-l10n( |,|$)" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
    fail "Recommends lacks qt6-translations-l10n"

  root=$scratch/root
  dpkg -x "$deb" "$root"
  diff -u <(expected_listing) <(listing "$root/usr") ||
    fail "packaged files differ from the installed ones"
  program=$root/usr/bin/quorvane
  mkdir -p "$scratch/work" "$scratch/run"
  chmod 700 "$scratch/run"
  cd "$scratch/work"
  export HOME=$scratch/work XDG_RUNTIME_DIR=$scratch/run QT_QPA_PLATFORM=offscreen

  local out
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version) || fail "--version"
  grep -qx "Quorvane $(version)" <<<"$out" || fail "--version said: $out"
  grep -q "GPL-3.0-or-later" <<<"$out" || fail "--version names no licence: $out"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) || fail "--help"
  grep -q -- "--check" <<<"$out" || fail "--help said: $out"

  # The unpacked program finds its examples beside itself, and the voices.
  out=$("$program" --check) || fail "--check from the package: $out"
  echo "$out"
  grep -qx "Example files: $root/usr/share/quorvane" <<<"$out" || fail "example folder"
  grep -qE '^  espeak-ng: [1-9]' <<<"$out" || fail "no espeak-ng voices"
  grep -qE '^  flite: [1-9]' <<<"$out" || fail "no flite voices"
  grep -qx "Render worker: $root/usr/libexec/quorvane/quorvane-render-worker" <<<"$out" ||
    fail "render worker"
  grep -qE '^Pronouncing dictionary: /usr/share/festival/dicts/cmu \([1-9][0-9]* words\)$' <<<"$out" ||
    fail "pronouncing dictionary"

  # Started for real it opens its window (or, without a drive, the message
  # saying so) and waits for the user; anything that ends it sooner failed.
  # Started as the menu entry starts it, likewise.
  local status=0 exec_line
  timeout 5 "$program" >"$scratch/run.log" 2>&1 || status=$?
  [ "$status" -eq 124 ] || { cat "$scratch/run.log"; fail "the installed program ended ($status)"; }
  exec_line=$(sed -n 's/^Exec=quorvane//p' "$root/usr/share/applications/$id.desktop")
  status=0
  # shellcheck disable=SC2086 # the entry's arguments, split as the desktop splits them
  timeout 5 "$program" $exec_line >"$scratch/run.log" 2>&1 || status=$?
  [ "$status" -eq 124 ] || { cat "$scratch/run.log"; fail "the menu's command ended ($status)"; }
  [ ! -e "$scratch/work/quorvane.ini" ] || fail "starting wrote settings"
}

# Debian's package checker finds nothing to say: no error and no warning.
case_lintian() {
  need lintian
  local deb
  deb=$(build_package)
  lintian --fail-on error,warning --display-level ">=warning" "$deb" ||
    fail "lintian reports the problems above"
}

"case_$case"
echo "PASSED: $case"
