#!/bin/sh
# Remakes the level pictures in this folder from the release build: each level's map (nav mesh,
# colliders, its guards with routes and cones, the spawn point in white and the objectives from
# yellow to magenta in the order they are done), its start on a desktop and on a phone screen,
# and one moment in play from a level's scripted run. Run from the repository's root:
# docs/levels/make-pictures.sh
set -e
game=${HOUSEBREAK:-build/release/app/housebreak}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}

for level in 0 1 2 3 4 5; do
    "$game" map --level "$level" -o "docs/levels/level$level-map.png" --scale 16 > /dev/null
    rm -rf "$data"/*
    "$game" --level "$level" --width 1280 --height 720 --screenshot "docs/levels/level$level-start.png" \
        --after 2 --data-dir "$data" > /dev/null
    rm -rf "$data"/*
    "$game" --level "$level" --platform phone --width 1280 --height 720 \
        --screenshot "docs/levels/level$level-start-phone.png" --after 2 --data-dir "$data" > /dev/null
done
# Creeping down the cottage's corridor towards the study, the key in the pocket.
rm -rf "$data"/*
"$game" --level 1 --width 1280 --height 720 --screenshot docs/levels/level1-in-play.png --after 17 \
    --input tests/levels/level1-complete.input --data-dir "$data" > /dev/null
rm -rf "$data"/*
"$game" --level 1 --platform phone --width 1280 --height 720 --screenshot docs/levels/level1-in-play-phone.png \
    --after 17 --input tests/levels/level1-complete.input --data-dir "$data" > /dev/null
