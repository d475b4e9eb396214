#!/bin/sh
# Remakes the pictures in this folder from the release build: scripted runs of the test level at
# 1280 x 720 on SDL's offscreen driver. Run from the repository's root: docs/make-pictures.sh
set -e
game=${HOUSEBREAK:-build/release/app/housebreak}
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}

# Big screens make big pictures: a palette of 256 colours keeps each to a few hundred KB.
shrink() { convert "$1" -dither None -colors 256 "PNG8:$1"; }

shoot() { # picture, seconds, scene, script text, extra options
    printf '%b' "$4" > "$scripts/$1.txt"
    "$game" --scene "$3" --width 1280 --height 720 --screenshot "docs/$1.png" --after "$2" \
        --input "$scripts/$1.txt" $5 > /dev/null
}

# Walks back to the south wall and looks along it: the camera stays in front of the wall.
shoot testrange-backed-into-wall 5.2 TestRange '0.0 axis Vertical -1\n4.2 axis Vertical 0\n4.5 axis "Mouse X" 9\n4.55 axis "Mouse X" 0\n'
shoot testrange-looking-up 1.5 TestRange '0.0 axis "Mouse Y" 3\n0.5 axis "Mouse Y" 0\n'
shoot testrange-crouched-looking-up 2 TestRange '0.0 press Jump\n0.1 release Jump\n0.3 axis "Mouse Y" 3\n0.8 axis "Mouse Y" 0\n'
shoot testrange-running-towards-camera 1.2 TestRange '0.0 axis Vertical -1\n0.0 press Fire3\n0.0 axis "Mouse Y" -0.5\n0.15 axis "Mouse Y" 0\n'
# A guard's model (the guard template's look, no guard behaviour) beside the player.
shoot testrange-guard-beside-player 1.5 tests/fixtures/render/TestRangeWithGuard.json '0.0 axis Vertical 0\n'
shoot testrange-phone 0.8 TestRange '0.0 axis Vertical 0\n' '--platform phone'
# A take-down from behind, seen from the side: the player held one unit behind the guard, his
# arms round the guard's neck.
shoot actions-takedown 1.5 tests/fixtures/actions/TakeDownPicture.json '0.3 key E\n0.3 axis "Mouse X" 5\n0.6 axis "Mouse X" 0\n'
# Running: each step's noise shows as a ring as wide as the guards hear it.
shoot actions-footstep-rings 1.7 TestRange '0.2 axis Vertical 1\n0.2 press Fire3\n' '--overlay'
# The skydive: the free fall over the yard, then the open parachute a second into the glide.
shoot effects-dive 1.0 tests/fixtures/effects/Dive.json '0.0 axis Vertical 1\n0.1 axis "Mouse Y" -3\n0.6 axis "Mouse Y" 0\n'
shoot effects-parachute 3.2 tests/fixtures/effects/Dive.json '0.0 axis Vertical 0\n'
# An armed guard who has seen the player holds his gun out in both hands and turns it after him
# as he steps aside.
shoot guards-armed-aiming 2.4 tests/fixtures/render/ArmedGuardAiming.json '1.0 axis Horizontal -1\n1.7 axis Horizontal 0\n'
# A rifle shot at the plaster wall; the alarm's lamp and sparks; the thief vision showing the
# guard who stands behind that wall.
shoot effects-impact 1.1 tests/fixtures/effects/Effects.json '0.1 press Fire2\n1.0 press Fire1\n1.05 release Fire1\n'
shoot effects-alarm 1.4 tests/fixtures/effects/Effects.json '0.5 click "Buttons/Alarm"\n'
shoot effects-thief-vision 1.5 tests/fixtures/effects/Effects.json '0.5 click "Buttons/Vision"\n'
# The HUD in its picture scene: the briefing zone at the start opens the instruction panel; the
# hidden buttons along the bottom raise notifications, the damage flash and close the panel.
hud() { # picture suffix, seconds, script text, size, extra options
    printf '%b' "$3" > "$scripts/hud-$1.txt"
    "$game" --scene tests/fixtures/hud/HudPictures.json $4 --screenshot "docs/hud-$1.png" --after "$2" \
        --input "$scripts/hud-$1.txt" $5 > /dev/null
}
for form in desktop phone; do
    if [ $form = phone ]; then size='--width 2400 --height 1080'; extra='--platform phone'
    else size='--width 1280 --height 720'; extra=''; fi
    hud $form-instruction 1.0 '0.0 axis Vertical 0\n' "$size" "$extra"
    hud $form-notification 1.0 '0.2 click "Debug/Hide"\n0.3 click "Debug/Notify"\n0.45 click "Debug/Small"\n' "$size" "$extra"
    hud $form-damage 0.75 '0.2 click "Debug/Hide"\n0.6 click "Debug/Hurt"\n' "$size" "$extra"
done
# The briefing's dialogue, open from the start: at the bottom centre on a desktop, and on a phone
# at the top, clear of the touch controls.
printf '%b' '0.0 axis Vertical 0\n' > "$scripts/dialogue.txt"
"$game" --scene tests/fixtures/hud/DialoguePicture.json --width 1280 --height 720 \
    --screenshot docs/hud-desktop-dialogue.png --after 1.0 --input "$scripts/dialogue.txt" > /dev/null
"$game" --scene tests/fixtures/hud/DialoguePicture.json --width 2400 --height 1080 --platform phone \
    --screenshot docs/hud-phone-dialogue.png --after 1.0 --input "$scripts/dialogue.txt" > /dev/null
# The phone's screen at the sizes phones come in (wide ones in landscape, a tall one upright), in
# the first house's hall behind the guard: the briefing's dialogue, the instruction panel and the
# interaction button open beside the touch controls.
for size in 1280x720 1600x720 2400x1080 390x844; do
    "$game" --level 0 --data-dir "$scripts/save" --platform phone --width "${size%x*}" --height "${size#*x}" \
        --screenshot "docs/phone-hud-$size.png" --after 14.3 --input tests/levels/level0-complete.input > /dev/null
    shrink "docs/phone-hud-$size.png"
done
# The same hall at the smallest and the largest UI scale, on a desktop and on a 1280 x 720 phone.
for pair in 75:0.75 150:1.5; do
    percent=${pair%:*}
    mkdir -p "$scripts/scale-$percent"
    printf '{"view": {"uiScale": %s}}' "${pair#*:}" > "$scripts/scale-$percent/Settings.json"
    for form in desktop phone; do
        if [ $form = phone ]; then extra='--platform phone'; else extra=''; fi
        "$game" --level 0 --data-dir "$scripts/scale-$percent" $extra --width 1280 --height 720 \
            --screenshot "docs/hud-$form-uiscale-$percent.png" --after 14.3 --input tests/levels/level0-complete.input > /dev/null
        shrink "docs/hud-$form-uiscale-$percent.png"
    done
done
# The settings screen and its second page, on a desktop, a phone and (the first page) a phone
# held upright; the gamepad's buttons.
printf '%b' '0.1 click "MainMenu/Welcome"\n0.2 click "MainMenu/Home/Settings"\n' > "$scripts/settings.txt"
printf '%b' '0.1 click "MainMenu/Welcome"\n0.2 click "MainMenu/Home/Settings"\n0.3 click "MainMenu/Settings/More"\n' \
    > "$scripts/more.txt"
settings() { # picture, script, options
    rm -rf "$scripts/menu" && mkdir "$scripts/menu"
    "$game" --scene MainMenu --data-dir "$scripts/menu" $3 --screenshot "docs/$1.png" --after 0.6 \
        --input "$scripts/$2.txt" > /dev/null
}
settings settings-desktop settings '--width 1280 --height 720'
settings settings-phone settings '--platform phone --width 1280 --height 720'
settings settings-phone-upright settings '--platform phone --width 390 --height 844'
settings settings-more-desktop more '--width 1280 --height 720'
settings settings-more-phone more '--platform phone --width 1280 --height 720'
printf '%b' '0.1 click "MainMenu/Welcome"\n0.2 click "MainMenu/Home/Settings"\n0.3 click "MainMenu/Settings/Keys"\n0.4 click "MainMenu/Keys/Gamepad"\n' \
    > "$scripts/gamepad.txt"
settings settings-gamepad-desktop gamepad '--width 1280 --height 720'
for picture in docs/actions-takedown.png docs/effects-dive.png docs/effects-parachute.png \
    docs/guards-armed-aiming.png docs/testrange-phone.png docs/hud-phone-*.png; do
    shrink "$picture"
done
