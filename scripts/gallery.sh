#!/bin/sh
# Writes every screen of the game as a picture, at a portrait phone's 540x960 and a tablet's
# 1200x1600, into a folder (gallery/ unless given): the screens scenario, run once per size, draws
# each screen offscreen as it checks its layout. Needs a built cinema (cmake --build --preset default).
#   scripts/gallery.sh [FOLDER]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-gallery}
cinema=${CINEMA:-$root/build/default/app/cinema}
scenario=$root/tests/scenarios/screens_layout.txt
[ -x "$cinema" ] || { echo "gallery: no $cinema; build first (cmake --build --preset default)" >&2; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
for size in 540x960 1200x1600; do
    mkdir -p "$out/$size"
    # The screen's size first, then the scenario as it is; its pictures land in the size's folder.
    (cd "$out/$size" && { echo "screen ${size%x*} ${size#*x}"; cat "$scenario"; } |
        SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$cinema" --data "$root/data" script -)
    echo "gallery: $(ls "$out/$size" | wc -l) screens in $out/$size"
done
