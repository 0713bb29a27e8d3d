#!/usr/bin/env bash
# Renews the pictures of the user manual (resources/manual/<language>/img/) from the real
# program with the sample job: run after a change the manual's pages show.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
cmake --build "$BUILD" --target kelvara3-manual-shots shipped_job program_folder
mkdir -p "$BUILD/manual-shots"
cp -r "$BUILD/bin/Skins" "$BUILD/bin/MesP.txt" "$BUILD/bin/TermsP.txt" "$BUILD/manual-shots/"
cp "$BUILD"/shipped-job/* "$BUILD/manual-shots/"
xvfb-run -a -s "-screen 0 1600x1000x24" "$BUILD/bin/kelvara3-manual-shots" resources/manual "$BUILD/manual-shots"
