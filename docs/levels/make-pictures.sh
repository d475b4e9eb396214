#!/bin/sh
# Remakes the level pictures in this folder from the release build: each level's map (nav mesh,
# colliders, its guards with routes and cones, the spawn point in white and the objectives from
# yellow to magenta in the order they are done), its start on a desktop and on a phone screen,
# and the middle and the end of the level's scripted completion run. Run from the repository's
# root: docs/levels/make-pictures.sh [LEVEL...] (all six without an argument)
set -e
game=${HOUSEBREAK:-build/release/app/housebreak}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}

shot() {
    rm -rf "$data"/*
    "$game" --width 1280 --height 720 --data-dir "$data" "$@" > /dev/null
}

for level in ${*:-0 1 2 3 4 5}; do
    "$game" map --level "$level" -o "docs/levels/level$level-map.png" --scale 16 > /dev/null
    shot --level "$level" --screenshot "docs/levels/level$level-start.png" --after 2
    shot --level "$level" --platform phone --screenshot "docs/levels/level$level-start-phone.png" --after 2
    run="tests/levels/level$level-complete.input"
    # make_runs.py ends each run with "# The run ends after N s."
    length=$(tail -n 1 "$run" | sed 's/.* after \([0-9.]*\) s\./\1/')
    middle=$(echo "$length" | awk '{ printf "%.1f", $1 / 2 }')
    end=$(echo "$length" | awk '{ printf "%.1f", $1 - 0.5 }')
    shot --level "$level" --input "$run" --screenshot "docs/levels/level$level-middle.png" --after "$middle"
    shot --level "$level" --input "$run" --screenshot "docs/levels/level$level-end.png" --after "$end"
done
