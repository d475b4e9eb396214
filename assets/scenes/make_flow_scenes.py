#!/usr/bin/env python3
"""Writes the splash, main-menu and level scenes (assets/scenes/*.json) and the flow tests' level
fixture (tests/fixtures/flow/scenes/) under an output folder laid out as the source tree. The
screens are laid out for a phone held in landscape (1280 x 720 canvas units). The houses
themselves (rooms, furniture, guards, doors, pick-ups) come from make_houses.py. After changing
either file, regenerate from the repository's root:

    assets/scenes/make_flow_scenes.py .
"""
import json
import os
import sys

import make_houses

SCENES = os.path.join("assets", "scenes")
FIXTURE_SCENES = os.path.join("tests", "fixtures", "flow", "scenes")

INK = [0.07, 0.08, 0.11, 1]
NIGHT = [0.09, 0.11, 0.17, 1]
PANEL = [0.05, 0.06, 0.09, 0.92]
GOLD = [0.93, 0.72, 0.22, 1]
GREEN = [0.2, 0.56, 0.34, 1]
BLUE = [0.2, 0.38, 0.62, 1]
GREY = [0.3, 0.33, 0.38, 1]
RED = [0.7, 0.2, 0.18, 1]
WHITE = [1, 1, 1, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(color, sprite=None, raycast=True):
    component = {"type": "Image", "color": color}
    if sprite:
        component["sprite"] = sprite
        component["preserveAspect"] = True
    if not raycast:
        component["raycastTarget"] = False
    return component


def text(name, words, size, layout=None, bold=False, color=WHITE, align="MiddleCenter"):
    component = {"type": "Text", "text": words, "fontSize": size, "alignment": align, "color": color,
                 "raycastTarget": False}
    if bold:
        component["font"] = "DejaVuSans-Bold"
    return {"name": name, "components": [layout or fill(), component]}


def call(target, component, operation, argument=None):
    entry = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        entry["argument"] = argument
    return entry


def show(target, active=True):
    return call(target, "GameObject", "SetActive", active)


def button(name, label, on_click, pos, size=(300, 84), color=BLUE, anchor=(0.5, 0.5), font=34, children=(),
           shortcut=None):
    components = [rect(anchor, pos=pos, size=size), image(color), {"type": "Button", "onClick": on_click}]
    if shortcut:
        components.append({"type": "KeyShortcut", "key": shortcut})
    return {"name": name, "components": components,
            "children": [text("Label", label, font, bold=True)] + list(children)}


def canvas(name, components=(), children=(), order=0, active=True, minimum_size=None):
    scaler = {"type": "Canvas", "sortingOrder": order, "referenceResolution": [1280, 720],
              "matchWidthOrHeight": 0.5, "screenMatchMode": "Expand"}
    if minimum_size:
        scaler["minimumSize"] = list(minimum_size)
    return {"name": name, "active": active, "components": [scaler] + list(components), "children": list(children)}


def panel(name, children, color=PANEL, active=True, components=()):
    return {"name": name, "active": active, "components": [fill(), image(color)] + list(components),
            "children": list(children)}


def data_handler():
    return {"name": "DataHandler", "components": [{"type": "DataHandler"}]}


def audio(music):
    """The shared sounds and the music: a score name for one loop, or a house's (calm, chase) pair."""
    sfx, voices = "audio/GameMixer.json#SFX", "audio/GameMixer.json#Voices"
    # The sight call stands for the guard's voice: the one who sees the player calls out.
    sources = [("Alarm", "Alarm.wav", sfx), ("Alert", "Sight.wav", voices), ("Sight", "Sight.wav", voices),
               ("TakeDown", "TakeDown.wav", sfx), ("Pick", "PickUp.wav", sfx)]
    children = [{"name": name, "components": [{"type": "AudioSource", "clip": "audio/" + clip,
                                                "outputAudioMixerGroup": group}]}
                for name, clip, group in sources]

    def loop(name, score, volume):
        return {"name": name, "components": [
            {"type": "AudioSource", "clip": f"audio/{score}.json", "loop": True, "playOnAwake": True,
             "volume": volume, "outputAudioMixerGroup": "audio/GameMixer.json#Music"}]}
    if isinstance(music, str):
        children.append(loop("Music", music, 0.5))
    else:
        calm, chase = music
        children.append({"name": "Music", "components": [
            {"type": "ChaseMusic", "calmLayer": "Audio/Music/Calm", "chaseLayer": "Audio/Music/Chase"}],
            "children": [loop("Calm", calm, 0.6), loop("Chase", chase, 0)]})
    return {"name": "Audio", "components": [
        {"type": "SoundManager", "mixer": "audio/GameMixer.json", "gameplaySnapShot": "audio/GameMixer.json#Gameplay",
         "menuPanelSnapshot": "audio/GameMixer.json#MenuPanel", "alaramSound": "Audio/Alarm", "alertSound": "Audio/Alert",
         "sightSound": "Audio/Sight", "takeDownSound": "Audio/TakeDown", "pickSound": "Audio/Pick"}],
        "children": children}


def title(y=170, size=110):
    return [
        {"name": "Mask", "components": [rect(pos=(0, y + 105), size=(190, 190)),
                                         image([0.93, 0.72, 0.22, 1], "textures/ui/Mask.png", raycast=False)]},
        text("Title", "HOUSEBREAK", size, rect(pos=(0, y), size=(1100, 140)), bold=True, color=GOLD),
    ]


def splash():
    return {"objects": [
        data_handler(),
        {"name": "Splash", "components": [{"type": "Splash"}]},
        canvas("Screen", children=[
            panel("Background", [], NIGHT),
            *title(60, 130),
            text("Tagline", "Sneak in. Take it. Get out.", 38, rect(pos=(0, -70), size=(1100, 60)), color=WHITE),
            text("Loading", "Loading...", 28, rect((0.5, 0), pos=(0, 60), size=(600, 50)), color=[0.7, 0.74, 0.8, 1]),
        ]),
    ]}


def ending():
    """The screen after the last level: the player's totals, then back to the menu."""
    lines = [text(name, "", 40, rect(pos=(0, y), size=(1000, 60))) for name, y in
             (("Alarms", 60), ("Time", 0), ("Levels", -60))]
    return {"objects": [
        data_handler(),
        {"name": "Events", "components": [{"type": "EventSystem"}]},
        canvas("Ending", components=[{"type": "EndingScreen", "alarmsText": "Ending/Alarms", "timeText": "Ending/Time",
                                      "levelsText": "Ending/Levels"}],
               children=[panel("Background", [], NIGHT),
                         text("Heading", "The last job is done", 72, rect(pos=(0, 220), size=(1100, 100)), bold=True,
                              color=GOLD),
                         text("Body", "Six jobs in three houses, and the night is over.", 34,
                              rect(pos=(0, 140), size=(1100, 60))),
                         *lines,
                         button("Menu", "Menu", [call("Ending", "EndingScreen", "ExitToMenu")], (0, -200), (300, 90),
                                GREEN, shortcut="Escape")]),
    ]}


def level_button(index):
    column, row = index % 3, index // 3
    pos = (-330 + 330 * column, 60 - 200 * row)
    lock = {"name": "Lock", "components": [rect((1, 1), pos=(-8, -8), size=(64, 64), pivot=(1, 1)),
                                           image(WHITE, "textures/ui/Lock.png", raycast=False)]}
    house = ["House 1", "House 1", "House 1", "House 2", "House 2", "House 3"][index]
    return {"name": f"Level{index}", "components": [
        rect(pos=pos, size=(290, 170)), image(GREEN),
        {"type": "Button", "onClick": [call("MainMenu/LevelSelection", "LevelSelection", "SelectLevel", index)]}],
        "children": [text("Label", f"Level {index + 1}", 44, rect((0.5, 0.5), pos=(0, 18), size=(280, 70)), bold=True),
                     text("House", house, 26, rect((0.5, 0.5), pos=(0, -40), size=(280, 40)),
                          color=[0.85, 0.9, 0.85, 1]),
                     lock]}


def loading_screen(name, picture, words, active=False):
    return panel(name, [
        {"name": "Safe", "components": [rect(pos=(0, 60), size=(300, 300)),
                                         image(WHITE, picture, raycast=False)]},
        text("Label", words, 48, rect(pos=(0, -170), size=(900, 80)), bold=True, color=GOLD),
    ], INK, active=active)


def slider(name, label, on_change, pos, low, high, value, page="Settings"):
    """A settings slider 340 wide with its caption to its left; `on_change` receives the value."""
    path = f"MainMenu/{page}/{name}"
    return {"name": name, "components": [
        rect(pos=pos, size=(340, 40)), image(GREY),
        {"type": "Slider", "fillRect": f"{path}/Fill", "handleRect": f"{path}/Handle", "minValue": low,
         "maxValue": high, "value": value,
         "onValueChanged": [dict(call(target, component, operation), passValue=True)
                            for target, component, operation in on_change]}],
        "children": [
            {"name": "Fill", "components": [rect(size=(0, 0)), image(GOLD, raycast=False)]},
            {"name": "Handle", "components": [rect(size=(24, 18)), image(WHITE, raycast=False)]},
            text("Caption", label, 28, rect((0, 0.5), pos=(-20, 0), size=(200, 60), pivot=(1, 0.5)), bold=True,
                 align="MiddleRight"),
        ]}


def settings_panel():
    """Two columns: sound on the left, view and look on the right, the key conflicts below."""
    def choice(operation):
        return ("MainMenu/Settings", "Settings", operation)

    left, right = -210, 430  # slider centres: each column is 200 of caption, 20 of gap, 340 of slider
    return panel("Settings", [
        text("Heading", "Settings", 56, rect(pos=(0, 290), size=(1000, 80)), bold=True, color=GOLD),
        button("Sound", "Sound OFF", [call("MainMenu/Settings", "Settings", "ToggleSound")], (-320, 190), (360, 76)),
        button("InvertLook", "Invert look: OFF", [call("MainMenu/Settings", "Settings", "ToggleInvertLook")],
               (320, 190), (360, 76), font=30),
        slider("Effects", "Effects", [("Audio", "SoundManager", "SetSFXVolume"), choice("ChooseEffectsVolume")],
               (left, 100), -80, 0, 0),
        slider("Music", "Music", [("Audio", "SoundManager", "SetMusicVolume"), choice("ChooseMusicVolume")],
               (left, 20), -80, 0, 0),
        slider("Voices", "Voices", [("Audio", "SoundManager", "SetVoicesVolume"), choice("ChooseVoicesVolume")],
               (left, -60), -80, 0, 0),
        slider("FieldOfView", "Field of view", [choice("ChooseFieldOfView")], (left, -140), 40, 100, 60),
        slider("Look", "Look speed", [choice("ChooseLookSensitivity")], (right, 100), 0.1, 3, 1),
        slider("Shake", "Camera shake", [choice("ChooseShake")], (right, 20), 0, 1, 1),
        slider("SlowMotion", "Slow motion", [choice("ChooseSlowMotion")], (right, -60), 0, 1, 1),
        text("Conflicts", "", 26, rect(pos=(0, -190), size=(1100, 56)), color=[0.95, 0.45, 0.35, 1]),
        button("Back", "Back", [show("MainMenu/Settings", False), show("MainMenu/Home")], (-450, -260), (240, 76),
               GREY),
        button("Keys", "Keys", [show("MainMenu/Settings", False), show("MainMenu/Keys")], (-170, -260), (240, 76)),
        button("More", "More", [show("MainMenu/Settings", False), show("MainMenu/MoreSettings")], (110, -260),
               (240, 76)),
        button("ResetControls", "Reset controls", [call("MainMenu/Settings", "Settings", "ResetControls")],
               (410, -260), (280, 76), GREY, font=30),
    ], NIGHT, active=False, components=[{
        "type": "Settings", "txt": "MainMenu/Settings/Sound/Label", "val": True,
        "effects": "MainMenu/Settings/Effects", "music": "MainMenu/Settings/Music",
        "voices": "MainMenu/Settings/Voices",
        "fieldOfView": "MainMenu/Settings/FieldOfView", "shake": "MainMenu/Settings/Shake",
        "slowMotion": "MainMenu/Settings/SlowMotion", "lookSensitivity": "MainMenu/Settings/Look",
        "invertLabel": "MainMenu/Settings/InvertLook/Label", "conflictsText": "MainMenu/Settings/Conflicts"}])


def more_settings_panel():
    """The UI scale and the touch controls on the left, how crouch, aim and sprint press on the right."""
    page = "MainMenu/MoreSettings"

    def choice(operation):
        return (page, "SettingsMore", operation)

    def switch(name, operation, y):
        return button(name, "", [call(page, "SettingsMore", operation)], (320, y), (360, 64), font=28)

    return panel("MoreSettings", [
        text("Heading", "More settings", 56, rect(pos=(0, 290), size=(1000, 80)), bold=True, color=GOLD),
        slider("UiScale", "UI scale", [choice("ChooseUiScale")], (-210, 180), 0.75, 1.5, 1, page="MoreSettings"),
        slider("TouchSize", "Touch size", [choice("ChooseTouchSize")], (-210, 100), 0.6, 1, 1, page="MoreSettings"),
        slider("TouchOpacity", "Touch opacity", [choice("ChooseTouchOpacity")], (-210, 20), 0.2, 1, 1,
               page="MoreSettings"),
        switch("CrouchMode", "SwitchCrouchMode", 180),
        switch("AimMode", "SwitchAimMode", 100),
        switch("SprintMode", "SwitchSprintMode", 20),
        switch("RadialBlur", "ToggleRadialBlur", -60),
        text("Hint", "The HUD and the touch controls grow as far as the screen leaves them room", 24,
             rect(pos=(0, -150), size=(1100, 40)), color=[0.7, 0.74, 0.8, 1]),
        button("Back", "Back", [show(page, False), show("MainMenu/Settings")], (0, -260), (260, 76), GREY),
    ], NIGHT, active=False, components=[{
        "type": "SettingsMore", "uiScale": f"{page}/UiScale", "touchSize": f"{page}/TouchSize",
        "touchOpacity": f"{page}/TouchOpacity", "crouchLabel": f"{page}/CrouchMode/Label",
        "aimLabel": f"{page}/AimMode/Label", "sprintLabel": f"{page}/SprintMode/Label",
        "blurLabel": f"{page}/RadialBlur/Label"}])


# The rebindable actions in the order of the engine's key bindings tables, with their captions.
KEY_ACTIONS = [(f"Key{caption}", caption) for caption in
               ("Forward", "Back", "Left", "Right", "Fire", "Aim", "Crouch", "Sprint", "Use", "Reload")]
PAD_ACTIONS = [(f"Pad{caption.replace(' ', '')}", caption) for caption in
               ("Fire", "Aim", "Crouch", "Sprint", "Use", "Reload", "Next weapon")]


def bindings_panel(name, heading, actions, hint, buttons, gamepad=False):
    """Two columns of actions, each a caption and the button that shows and rebinds its keys."""
    page = f"MainMenu/{name}"
    per_column = (len(actions) + 1) // 2

    def row(index, control, caption):
        column, line = divmod(index, per_column)
        # Each column is 200 of caption, 20 of gap and 300 of button, with 80 between the columns.
        x, y = (-190 if column == 0 else 410), 180 - line * 80
        return button(control, "", [call(page, "SettingsKeys", "Listen", index)], (x, y), (300, 64),
                      GREY, font=24, children=[
                          text("Caption", caption, 28, rect((0, 0.5), pos=(-20, 0), size=(200, 60), pivot=(1, 0.5)),
                               bold=True, align="MiddleRight")])
    keys = {"type": "SettingsKeys", "keyLabels": [f"{page}/{control}/Label" for control, _ in actions]}
    if gamepad:
        keys["gamepad"] = True
    return panel(name, [
        text("Heading", heading, 56, rect(pos=(0, 290), size=(1000, 80)), bold=True, color=GOLD),
        *[row(i, control, caption) for i, (control, caption) in enumerate(actions)],
        text("Hint", hint, 24, rect(pos=(0, -205), size=(1100, 40)), color=[0.7, 0.74, 0.8, 1]),
        *buttons,
    ], NIGHT, active=False, components=[keys])


def keys_panel():
    return bindings_panel("Keys", "Keys", KEY_ACTIONS,
                          "Click an action, then press its new key (Escape keeps the old one)", [
                              button("Back", "Back", [show("MainMenu/Keys", False), show("MainMenu/Settings")],
                                     (-150, -270), (260, 76), GREY),
                              button("Gamepad", "Gamepad", [show("MainMenu/Keys", False), show("MainMenu/Gamepad")],
                                     (150, -270), (260, 76))])


def gamepad_panel():
    return bindings_panel("Gamepad", "Gamepad", PAD_ACTIONS,
                          "Choose an action, then press its new button (Start keeps the old one)", [
                              button("Back", "Back", [show("MainMenu/Gamepad", False), show("MainMenu/Keys")],
                                     (0, -270), (260, 76), GREY)], gamepad=True)


def main_menu():
    home = panel("Home", [
        *title(),
        button("Play", "PLAY", [show("MainMenu/Home", False), show("MainMenu/LevelSelection")], (0, -40),
               (380, 110), GREEN, font=52),
        button("Settings", "Settings", [show("MainMenu/Home", False), show("MainMenu/Settings")], (-330, -200)),
        button("Rate", "Rate us", [call("MainMenu", "MainMenu", "RateUs")], (0, -200)),
        button("MoreGames", "More games", [call("MainMenu", "MainMenu", "MoreGames")], (330, -200)),
        button("Gift", "Free gift", [call("MainMenu", "MainMenu", "ShowAds")], (-330, -310), (240, 64), GREY, font=26),
        button("Privacy", "Privacy policy", [call("MainMenu", "MainMenu", "Privacy")], (330, -310), (240, 64), GREY,
               font=26),
    ], NIGHT, components=[{"type": "MainMenuIH"}])
    selection = panel("LevelSelection", [
        text("Heading", "Choose a house", 64, rect(pos=(0, 275), size=(1000, 90)), bold=True, color=GOLD),
        *[level_button(i) for i in range(6)],
        button("Back", "Back", [show("MainMenu/LevelSelection", False), show("MainMenu/Home")],
               (40, 40), (200, 76), GREY, anchor=(0, 0), children=[]),
        loading_screen("ClosedSafe", "textures/ui/SafeClosed.png", "Cracking the safe..."),
        loading_screen("OpenSafe", "textures/ui/SafeOpen.png", "Open!"),
    ], NIGHT, active=False, components=[
        {"type": "LevelSelection",
         "levelBtns": [f"MainMenu/LevelSelection/Level{i}" for i in range(6)],
         "lockImgs": [f"MainMenu/LevelSelection/Level{i}/Lock" for i in range(6)],
         "closedSafe": "MainMenu/LevelSelection/ClosedSafe", "openSafe": "MainMenu/LevelSelection/OpenSafe"}])
    # The Back button sits in the corner: its rectangle's pivot is the centre, so move it in.
    selection["children"][7]["components"][0]["anchoredPosition"] = [140, 70]
    settings = settings_panel()
    keys = keys_panel()
    welcome = panel("Welcome", [
        text("Heading", "Welcome, burglar!", 60, rect(pos=(0, 60), size=(1100, 90)), bold=True, color=GOLD),
        text("Body", "Slip past the guards, keep out of sight\nand never let the alarm ring three times.", 34,
             rect(pos=(0, -50), size=(1100, 120))),
        text("Hint", "Press Escape or click to close", 24, rect(pos=(0, -160), size=(800, 40)),
             color=[0.7, 0.74, 0.8, 1]),
    ], PANEL, active=False, components=[{"type": "GoAwayAtEscapeKey"}, {"type": "load"},
                                        {"type": "Button", "onClick": [show("MainMenu/Welcome", False)]}])
    welcome["children"][-1]["components"].append({"type": "PhoneText", "text": "Tap to close"})
    return {"objects": [
        data_handler(),
        audio("MenuTheme"),
        {"name": "Events", "components": [{"type": "EventSystem"}]},
        canvas("MainMenu", components=[{"type": "MainMenu", "loading": "MainMenu/LevelSelection/ClosedSafe",
                                        "OnFirstTimePlay": [show("MainMenu/Welcome")]}],
               children=[panel("Background", [], NIGHT), home, selection, settings, keys,
                                         gamepad_panel(), more_settings_panel(), welcome]),
    ]}


def room(size, furniture):
    width, depth = size
    half_w, half_d = width / 2, depth / 2

    def box(name, pos, dims, material):
        return {"name": name, "position": list(pos), "components": [
            {"type": "BoxCollider", "size": list(dims)},
            {"type": "MeshRenderer", "size": list(dims), "material": f"materials/{material}.json"}]}

    # An inner wall with a doorway splits the house into a front room and a back room.
    inner_x = half_w / 2
    door = 1.8
    segment = (depth - door) / 2
    walls = [box("North", (0, 1.5, half_d), (width, 3, 0.3), "Wall"),
             box("South", (0, 1.5, -half_d), (width, 3, 0.3), "Wall"),
             box("East", (half_w, 1.5, 0), (0.3, 3, depth), "Wall"),
             box("West", (-half_w, 1.5, 0), (0.3, 3, depth), "Wall"),
             box("InnerNorth", (inner_x, 1.5, door / 2 + segment / 2), (0.2, 3, segment), "Wall"),
             box("InnerSouth", (inner_x, 1.5, -door / 2 - segment / 2), (0.2, 3, segment), "Wall"),
             box("Lintel", (inner_x, 2.6, 0), (0.2, 0.8, door), "Wall")]
    return [
        {"name": "Sun", "rotation": [55, 35, 0], "components": [{"type": "Light", "intensity": 0.8}]},
        box("Floor", (0, -0.5, 0), (width, 1, depth), "Floor"),
        {"name": "Walls", "children": walls},
        {"name": "Furniture", "children": [box(*item) for item in furniture]},
    ]


def level_ui(level_label, debug=False):
    def buttons(restart=True, next_level=False, resume=False):
        row = []
        if resume:
            row.append(("Resume", "Resume", [call("Level", "LevelManager", "Pause"),
                                             show("LevelUI/PausePanel", False), show("CursorLock")], GREEN))
        if next_level:
            row.append(("Next", "Next level", [call("Level", "LevelManager", "NextLevel")], GREEN))
        if restart:
            row.append(("Restart", "Restart", [call("Level", "LevelManager", "Restart")], BLUE))
        row.append(("Menu", "Menu", [call("Level", "LevelManager", "ExitToMenu")], GREY))
        row.append(("Rate", "Rate us", [call("Level", "LevelManager", "ShowRating")], GREY))
        spacing = 290
        start = -spacing * (len(row) - 1) / 2
        return [button(name, label, clicks, (start + spacing * i, -150), (260, 90), color,
                       shortcut="Escape" if name == "Resume" else None)
                for i, (name, label, clicks, color) in enumerate(row)]

    hud = [
        # Between the HUD's alarm row (262 wide at 150 %) and the pause button.
        text("Hint", "", 26, rect((0, 1), (1, 1), pos=(133, -44), size=(-534, 60)), color=WHITE),
        button("PauseButton", "II", [call("Level", "LevelManager", "Pause"), show("LevelUI/PausePanel"),
                                     show("CursorLock", False)],
               (-70, -70), (96, 96), GREY, anchor=(1, 1), font=40, shortcut="Escape"),
        panel("PausePanel", [text("Heading", "Paused", 80, rect(pos=(0, 120), size=(1000, 110)), bold=True, color=GOLD),
                             *buttons(resume=True)], active=False, components=[{"type": "FreePointer"}]),
        panel("CompletePanel", [
            text("Heading", "Level complete!", 80, rect(pos=(0, 140), size=(1100, 110)), bold=True, color=GOLD),
            text("Body", "You got away with it.", 36, rect(pos=(0, 40), size=(1000, 60))),
            *buttons(next_level=True)], active=False, components=[{"type": "FreePointer"}]),
        panel("FailedPanel", [
            text("Heading", "Level failed", 80, rect(pos=(0, 140), size=(1100, 110)), bold=True, color=RED),
            text("Reason", "The job is off. Try again?", 36, rect(pos=(0, 40), size=(1100, 60))),
            *buttons()], active=False, components=[{"type": "FreePointer"}]),
        panel("Intro", [text("Heading", level_label, 72, rect(pos=(0, 230), size=(1100, 110)), bold=True, color=GOLD),
                        text("Body", "Stay out of sight.", 34, rect(pos=(0, 150), size=(1000, 60)))],
              [0, 0, 0, 0.55], components=[{"type": "load"}]),
    ]
    # The intro must not catch taps meant for the game while it shows.
    hud[-1]["components"][1]["raycastTarget"] = False
    if debug:
        invisible = [0, 0, 0, 0]
        hud.append({"name": "Debug", "components": [fill(), image(invisible, raycast=False)], "children": [
            button("Alarm", "", [call("Level", "LevelManager", "SoundTheAlarm")], (40, 40), (60, 60), invisible,
                   anchor=(0, 0)),
            button("Complete", "", [call("Level", "LevelManager", "LevelComplete")], (110, 40), (60, 60), invisible,
                   anchor=(0, 0)),
            button("Fail", "", [call("Level", "LevelManager", "LevelFailed")], (180, 40), (60, 60), invisible,
                   anchor=(0, 0)),
        ]})
        # Debug taps land under the panels, so that a shown panel covers them as it covers the game.
        hud.insert(2, hud.pop())
    # The panels' row of four buttons needs the width; the pause button follows the UI scale within it.
    return canvas("LevelUI", children=hud, minimum_size=(1180, 720))


def quests(missions, levels=None):
    """The quest registry: one entry per level index. A house plays only its own levels; the other
    indices name its first quest, so that a developer's run of the scene alone still starts.
    `levels` are the house's own quest objects (make_houses); without them each level gets a bare
    quest that only arms the player."""
    first = min(missions)
    children = levels or [{"name": f"Level{i}", "components": [{"type": "Quest", "missionWeapons": weapons}]}
                          for i, weapons in sorted(missions.items())]
    return {"name": "Quests",
            "components": [{"type": "QuestManager",
                            "quest": [f"Quests/Level{i if i in missions else first}" for i in range(6)]}],
            "children": children}


def skydive(x, z):
    """The dive a quest may start with; it comes down over (x, z) and hands over to the player."""
    return {"name": "Skydive", "template": "templates/Skydive.json", "active": False, "position": [x, 70, z],
            "overrides": {"": {"DiveController": {"playerController": "Player"}}}}


def level(geometry, label, missions, music, debug=False, spawn=(0, -2), render=None, levels=None, dive=None):
    x, z = spawn
    objects = geometry + [
        # The player's death stops its input and fails the level; the HUD the player brings writes
        # the quests' failure text into the failed panel's reason line.
        {"name": "Player", "template": "templates/Player.json", "position": [x, 0, z],
         "overrides": {"": {"Health": {"OnDeath": [call("Controls", "InputHandler", "DisablePlayerInput"),
                                                   call("Level", "LevelManager", "LevelFailed")]}},
                       "Hud": {"PlayerCanvas": {"lvlFailedTxt": "LevelUI/FailedPanel/Reason"}}}},
        {"name": "CameraRig", "template": "templates/CameraRig.json", "position": [x, 0, z]},
        {"name": "Controls", "components": [
            {"type": "InputHandler", "camHolder": "CameraRig", "states": "Player"},
            {"type": "InputManager", "currentInput": "scripted"}]},
        # Keeps the pointer locked for play; the pause and outcome panels switch it off.
        {"name": "CursorLock", "components": [{"type": "CursorLockHide"}]},
        data_handler(),
        audio(music),
        {"name": "Events", "components": [{"type": "EventSystem"}]},
        level_ui(label, debug),
        {"name": "Level", "components": [{
            "type": "LevelManager",
            "uiElements": {"levelFailedText": "LevelUI/FailedPanel/Reason", "hintText": "LevelUI/Hint",
                           "levelFailedReason": "LevelUI/FailedPanel/Reason"},
            "mainPlayer": "Player",
            "OnLevelComplete": [show("CursorLock", False), show("LevelUI/CompletePanel")],
            "OnLevelFailed": [show("CursorLock", False), show("LevelUI/FailedPanel")]},
            {"type": "FallCatcher", "OnFall": [call("Controls", "InputHandler", "DisablePlayerInput")]}]},
        quests(missions, levels),
    ]
    if dive:
        # The player waits inactive: a quest without a dive wakes it, the dive hands over to it.
        by_name = {item["name"]: item for item in objects}
        by_name["Player"]["active"] = False
        by_name["Level"]["components"][0]["diveController"] = "Skydive"
        objects.append(skydive(*dive))
    return {"settings": {"render": render or {"fog": True, "fogDensity": 0.02, "fogColor": [0.5, 0.52, 0.58, 1],
                                              "ambientLight": [0.4, 0.4, 0.46, 1]}},
            "objects": objects}


def house_level(name):
    """A house scene: the geometry and stealth content from make_houses, with this file's wiring."""
    house = make_houses.HOUSES[name]()
    label, missions = HOUSES[name]
    render = {"fog": True, "fogDensity": house["fog"], "fogColor": house["fogColor"], "ambientLight": house["ambient"]}
    scene = level(house["objects"], label, missions, house_music(name), spawn=house["spawn"], render=render,
                  levels=house.get("quests"), dive=house.get("dive"))
    # Each house level brings its own intro (its name, rule and time limit) under its quest.
    ui = next(item for item in scene["objects"] if item["name"] == "LevelUI")
    ui["children"] = [child for child in ui["children"] if child["name"] != "Intro"]
    # The guards' agents are 0.4 m wide and 1.8 m tall; the mesh keeps to that so that it passes
    # between furniture and through archways a guard fits through.
    scene["settings"]["navigation"] = {"agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.35,
                                       "agentSlope": 40}
    return scene


def house_music(name):
    """Each house's calm and chase scores ("House01Calm", "House01Chase")."""
    stem = name.removesuffix("Scene")
    return stem + "Calm", stem + "Chase"


# The flow tests' small one-room level (tests/fixtures/flow), kept apart from the real houses.
FIXTURE_ROOM = ((14, 12), [("Sofa", (-3, 0.4, 3), (3, 0.8, 1), "Fabric"),
                           ("Table", (2, 0.4, 1), (1.6, 0.8, 1), "Wood"),
                           ("Cabinet", (5, 0.9, 5), (2, 1.8, 0.6), "Wood")])

# The same room with an armed guard at his post 5 m in front of the player's start, facing it: he
# has the player in reach from the first seconds, so the outcome tests see what his shots do
# once a level is over.
GUARDED_ROOM_GUARD = [make_houses.routes({"Post": [(0, 0, 3)]}),
                      dict(make_houses.guard("Gunman", "armed", "Post", (0, 0, 3), "the gunman"), rotation=[0, 180, 0])]

# Each house scene's menu label and its quest registry (level index: mission weapons).
HOUSES = {
    "House01Scene": ("House 1", {0: ["takedown"], 1: ["pistol", "takedown"], 2: ["rifle", "pistol", "takedown"]}),
    "House02Scene": ("House 2", {3: [], 4: ["baton", "pistol", "takedown"]}),
    "House03Scene": ("House 3", {5: ["rifle", "pistol", "takedown"]}),
}


def write(path, scene):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as file:
        json.dump(scene, file, indent=1)
        file.write("\n")


def write_houses(out):
    for name in HOUSES:
        write(os.path.join(out, SCENES, name + ".json"), house_level(name))


def write_all(out):
    write(os.path.join(out, SCENES, "SplashScene.json"), splash())
    write(os.path.join(out, SCENES, "MainMenu.json"), main_menu())
    write(os.path.join(out, SCENES, "Ending.json"), ending())
    write_houses(out)
    label, missions = HOUSES["House01Scene"]
    write(os.path.join(out, FIXTURE_SCENES, "House01Scene.json"),
          level(room(*FIXTURE_ROOM), label, missions, house_music("House01Scene"), debug=True))
    write(os.path.join(out, FIXTURE_SCENES, "GuardedRoom.json"),
          level(room(*FIXTURE_ROOM) + GUARDED_ROOM_GUARD, label, missions, house_music("House01Scene"), debug=True))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} OUTPUT_FOLDER (the repository's root to regenerate in place)")
    write_all(sys.argv[1])
