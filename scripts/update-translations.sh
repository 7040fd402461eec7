#!/usr/bin/env bash
# Brings the catalogues in translations/ up to date with the texts in the
# sources: the window's forms (res/*.ui), tr() in the Qt classes, and
# translated("Context", "...") in the Qt-free code (src/common/Translation.h).
#
# usage: update-translations.sh [--drop-vanished] [--catalogues FOLDER] [LUPDATE]
#   --catalogues FOLDER  update the catalogues in FOLDER instead of translations/
#                        (the completeness test updates copies of them)
#
# What is translated is kept. A text whose source changed or went away is
# not dropped: lupdate keeps it marked "vanished", so that its translation
# can be reused by hand; --drop-vanished removes them once that is done (the
# completeness test passes over them: the program never asks for them).
#
# quorvane_en.ts holds only the English plural forms ("1 prompt",
# "2 prompts"): every other English text is the source itself.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)

drop=()
catalogues=$source/translations
while [ $# -gt 0 ]; do
  case $1 in
    --drop-vanished) drop=(-no-obsolete); shift ;;
    --catalogues) catalogues=$(cd "$2" && pwd); shift 2 ;;
    *) break ;;
  esac
done
# Qt 6's lupdate: Debian's /usr/bin/lupdate may be Qt 5's.
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || { echo "lupdate not found (scripts/setup.sh installs qt6-l10n-tools)" >&2; exit 1; }

cd "$source"
# Texts are read from the program's sources and forms only: the tests,
# benchmarks and tools word nothing a user reads.
common=(-tr-function-alias translate+=translated -locations relative -no-ui-lines
        -extensions cpp,h,ui src res "${drop[@]}")
"$lupdate" "${common[@]}" -source-language en -target-language de -ts "$catalogues/quorvane_de.ts"
"$lupdate" "${common[@]}" -source-language en -target-language en -pluralonly \
           -ts "$catalogues/quorvane_en.ts"
