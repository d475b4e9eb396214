#!/usr/bin/env python3
"""The three houses' geometry and stealth content: walls with door and window openings, floors,
ceilings, stairs, furniture, garden, doors, pick-ups, sensors, guards with their routes and a
spawn point per level. make_flow_scenes.py adds the player, camera, UI and level wiring and
writes the scenes; edit the houses here and run either script with the output folder (the
repository's root to regenerate in place): `assets/scenes/make_houses.py .` writes the three
house scenes only.

Axes: x east, z north, y up; a house's front faces south (-z). Walls are 0.2 m thick and run
along x ("wall_x") or along z ("wall_z"); an opening is (centre, kind) or (centre, kind, width)
on the wall's own axis."""
import json
import math
import sys

WALL = 0.2
DOOR_GAP = 1.28      # the Door template's frame fills exactly this gap
DOUBLE_GAP = 2.28    # the DoubleDoor template's
DOOR_TOP = 2.3
WINDOW_SILL = 0.9
WINDOW_TOP = 2.1
STAIN = [0.5, 0.35, 0.25, 1]    # the banisters' stained wood


def mat(name):
    return f"materials/{name}.json"


def solid(name, pos, dims, material, color=None, rotation=None, collide=True, mesh=None, drawn=None):
    """A box (or another primitive) that is drawn and, unless told otherwise, collides; `drawn` is
    the size it is drawn at where that differs from its collider's."""
    renderer = {"type": "MeshRenderer", "size": list(drawn or dims), "material": mat(material)}
    if color:
        renderer["color"] = color
    if mesh:
        renderer["mesh"] = mesh
    components = [renderer]
    if collide:
        components.insert(0, {"type": "BoxCollider", "size": list(dims)})
    item = {"name": name, "position": [round(v, 3) for v in pos], "components": components}
    if rotation:
        item["rotation"] = list(rotation)
    return item


def group(name, children, pos=None):
    item = {"name": name, "children": children}
    if pos:
        item["position"] = list(pos)
    return item


def _segments(start, end, openings):
    """Splits a wall's span into solid pieces and the openings' (centre, kind, width)."""
    spans, cursor = [], start
    for opening in sorted(openings, key=lambda o: o[0]):
        centre, kind = opening[0], opening[1]
        width = opening[2] if len(opening) > 2 else {"door": DOOR_GAP, "double": DOUBLE_GAP,
                                                      "arch": 1.6, "window": 1.4, "gate": 3.0}[kind]
        left, right = centre - width / 2, centre + width / 2
        if left > cursor + 0.01:
            spans.append(("solid", (cursor + left) / 2, left - cursor))
        spans.append((kind, centre, width))
        cursor = right
    if end > cursor + 0.01:
        spans.append(("solid", (cursor + end) / 2, end - cursor))
    return spans


def _wall(name, along_x, fixed, start, end, openings, base, height, material):
    pieces = []
    for index, (kind, centre, width) in enumerate(_segments(start, end, openings)):
        def piece(suffix, y0, y1, piece_material=material, color=None, collide=True, span=None, thickness=WALL,
                  drawn=None):
            """A box from y0 to y1 over `span` (from, to) along the wall (the segment's, unless given);
            `drawn` (along, up, across) as for solid."""
            u0, u1 = span or (centre - width / 2, centre + width / 2)
            u = (u0 + u1) / 2
            dims = (u1 - u0, y1 - y0, thickness) if along_x else (thickness, y1 - y0, u1 - u0)
            pos = (u, base + (y0 + y1) / 2, fixed) if along_x else (fixed, base + (y0 + y1) / 2, u)
            if drawn and not along_x:
                drawn = (drawn[2], drawn[1], drawn[0])
            pieces.append(solid(f"{name}{index}{suffix}", pos, dims, piece_material, color, collide=collide,
                                drawn=drawn))
        if kind == "solid":
            piece("", 0, height)
            if width <= WALL:
                # A stub within the wall this one meets: its end would fight with that wall's
                # face, so it only collides.
                pieces[-1]["components"].pop()
        elif kind in ("door", "double", "arch"):
            top = DOOR_TOP if kind != "arch" else 2.4
            if height > top:
                # A lintel only draws: nothing walks that high, and the nav mesh stays clean.
                piece("Lintel", top, height, collide=False)
        elif kind == "window":
            piece("Sill", 0, WINDOW_SILL)
            # The pane is drawn thin inside its frame; it collides as the full depth of the wall.
            piece("Glass", WINDOW_SILL, WINDOW_TOP, "Glass", drawn=(width, WINDOW_TOP - WINDOW_SILL, 0.02))
            piece("Head", WINDOW_TOP, height)
            _window_frame(piece, centre, width)
        # "gate": an open gap the full height (a garage mouth, a hedge gap)
    return pieces


def _window_frame(piece, centre, width):
    """The painted frame round a window, standing proud of the wall on both faces and overlapping
    its edges, and a sill that juts out inside and out; the frame and sill only draw."""
    left, right = centre - width / 2, centre + width / 2
    frame, proud = 0.05, WALL + 0.04
    trim = {"piece_material": "WindowFrame", "collide": False}
    piece("FrameLeft", WINDOW_SILL, WINDOW_TOP, span=(left - frame, left + frame), thickness=proud, **trim)
    piece("FrameRight", WINDOW_SILL, WINDOW_TOP, span=(right - frame, right + frame), thickness=proud, **trim)
    piece("FrameTop", WINDOW_TOP - frame, WINDOW_TOP + 1.4 * frame, span=(left - frame, right + frame),
          thickness=proud, **trim)
    piece("Ledge", WINDOW_SILL - 0.04, WINDOW_SILL + frame, span=(left - 2 * frame, right + 2 * frame),
          thickness=WALL + 0.16, **trim)


def wall_x(name, z, x0, x1, openings=(), base=0.0, height=2.8, material="Wall"):
    return _wall(name, True, z, x0, x1, openings, base, height, material)


def wall_z(name, x, z0, z1, openings=(), base=0.0, height=2.8, material="Wall"):
    return _wall(name, False, x, z0, z1, openings, base, height, material)


def floor(name, x0, x1, z0, z1, material="Floor", top=0.0, thickness=0.2, color=None):
    return solid(name, ((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2), (x1 - x0, thickness, z1 - z0),
                 material, color)


def grounds(name, x0, x1, z0, z1, material="Grass"):
    """The ground round a house, a metre deep, walked on at y = 0. It runs on under the house,
    whose floors are walked on at the same height, so it is drawn a centimetre lower: the floors'
    faces would otherwise fight with its own, and a centimetre of grass over a shoe never shows."""
    item = floor(name, x0, x1, z0, z1, material, top=0.0, thickness=1.0)
    item["components"][1]["center"] = [0, -0.01, 0]
    return item


def ceiling(name, x0, x1, z0, z1, height):
    # Unlit and without a collider: it casts no shadow into the room and the camera ignores it.
    return solid(name, ((x0 + x1) / 2, height + 0.05, (z0 + z1) / 2), (x1 - x0, 0.1, z1 - z0), "Ceiling",
                 collide=False)


def lamp(name, x, z, height):
    """A ceiling lamp: a lit cloth shade under the ceiling and a small warm bulb showing below it
    (the sun is the scene's only light, so the bulb is what reads as lit; it is kept small and
    soft so that it does not glare behind the HUD's texts)."""
    return group(name, [solid("Cord", (0, -0.2, 0), (0.03, 0.4, 0.03), "Metal", collide=False),
                        solid("Shade", (0, -0.45, 0), (0.5, 0.25, 0.5), "LampShade", mesh="Cylinder",
                              collide=False),
                        solid("Bulb", (0, -0.57, 0), (0.16, 0.12, 0.16), "Lamp", mesh="Sphere",
                              collide=False)], (x, height, z))


def band(name, x0, x1, z0, z1, top, depth=0.22, material="Stone", inside=-0.01):
    """A stone band round the outside walls of a storey (whose centre lines are x0..x1, z0..z1),
    its top at `top`: a coping along the top of the walls, or a course that covers the edge of the
    floor slab between two storeys. It stands 5 cm proud of the walls' outer faces and `inside`
    proud of their inner faces (by default a centimetre within the wall, so rooms do not show it)
    and only draws; its top stays a centimetre below any floor it runs under, so the two never
    fight."""
    y = top - depth / 2
    outside = 0.05
    wide = WALL + outside + inside
    shift = (outside - inside) / 2  # outwards from the walls' centre lines
    along_x = x1 - x0 + WALL + 2 * outside
    along_z = z1 - z0 - WALL - 2 * inside
    return group(name, [
        solid("South", ((x0 + x1) / 2, y, z0 - shift), (along_x, depth, wide), material, collide=False),
        solid("North", ((x0 + x1) / 2, y, z1 + shift), (along_x, depth, wide), material, collide=False),
        solid("West", (x0 - shift, y, (z0 + z1) / 2), (wide, depth, along_z), material, collide=False),
        solid("East", (x1 + shift, y, (z0 + z1) / 2), (wide, depth, along_z), material, collide=False)])


def enclosure(name, x0, x1, z0, z1, height=2.6, material="Stone"):
    """The wall round a level's ground, capped with a coping: the player's world ends here."""
    return group(name, wall_x("South", z0, x0, x1, height=height, material=material)
                 + wall_x("North", z1, x0, x1, height=height, material=material)
                 + wall_z("West", x0, z0, z1, height=height, material=material)
                 + wall_z("East", x1, z0, z1, height=height, material=material)
                 + [band("Coping", x0, x1, z0, z1, height + 0.06, depth=0.1, inside=0.05)])


def stairs(name, x0, x1, z0, z1, rise, axis="x", rail=None):
    """A flight rising along +x (or +z) from the low end x0 (z0) to height rise at x1 (z1).
    Players and guards walk its hidden ramp; the steps only draw. `rail` (the z or x of the open
    side) adds a banister parallel to the flight, so that its edge is a wall and not a drop."""
    run = (x1 - x0) if axis == "x" else (z1 - z0)
    width = (z1 - z0) if axis == "x" else (x1 - x0)
    count = max(2, round(rise / 0.18))
    tread = run / count
    steps = []
    for i in range(count):
        top = rise * (i + 1) / count
        along = tread * (i + 0.5)
        if axis == "x":
            pos, dims = (x0 + along, top / 2, (z0 + z1) / 2), (tread, top, width)
        else:
            pos, dims = ((x0 + x1) / 2, top / 2, z0 + along), (width, top, tread)
        steps.append(solid(f"Step{i}", pos, dims, "Wood", collide=False))
    angle = math.degrees(math.atan2(rise, run))
    length = math.hypot(run, rise)
    thickness = 0.2
    centre_y = rise / 2 - thickness / 2 / math.cos(math.radians(angle))
    if axis == "x":
        ramp = {"name": "Ramp", "position": [round((x0 + x1) / 2, 3), round(centre_y, 3), round((z0 + z1) / 2, 3)],
                "rotation": [0, 0, round(angle, 2)],
                "components": [{"type": "BoxCollider", "size": [round(length, 3), thickness, width]}]}
    else:
        ramp = {"name": "Ramp", "position": [round((x0 + x1) / 2, 3), round(centre_y, 3), round((z0 + z1) / 2, 3)],
                "rotation": [round(-angle, 2), 0, 0],
                "components": [{"type": "BoxCollider", "size": [width, thickness, round(length, 3)]}]}
    parts = steps + [ramp]
    if rail is not None:
        # It starts a quarter of the way up: lower down the side is a small step, and a banister
        # there would narrow the way onto the flight. Its collider is a wall the height of a
        # person over the flight; what shows is a handrail on balusters above a string.
        start = 0.25
        middle = (start + 1) / 2
        size_along = round(length * (1 - start), 3)
        if axis == "x":
            centre = [round(x0 + run * middle, 3), round(rise * middle + 0.3, 3), rail]
            size = [size_along, 2.0, 0.08]
            foot, head = (x0 + run * start, rise * start, rail), (x1, rise, rail)
        else:
            centre = [rail, round(rise * middle + 0.3, 3), round(z0 + run * middle, 3)]
            size = [0.08, 2.0, size_along]
            foot, head = (rail, rise * start, z0 + run * start), (rail, rise, z1)
        parts.append({"name": "Banister", "position": centre, "rotation": ramp["rotation"],
                      "components": [{"type": "BoxCollider", "size": size}]})
        parts.append(group("BanisterLook", balustrade(foot, head, string=True)))
    return group(name, parts)


def _slanted(name, start, end, lift, thickness, depth, material, color):
    """A bar from start to end (points that differ in x or in z, and in height), raised by `lift`."""
    (xa, ya, za), (xb, yb, zb) = start, end
    run = math.hypot(xb - xa, zb - za)
    length = math.hypot(run, yb - ya)
    centre = ((xa + xb) / 2, (ya + yb) / 2 + lift, (za + zb) / 2)
    if abs(xb - xa) >= abs(zb - za):
        angle = math.degrees(math.atan2(yb - ya, xb - xa))
        return solid(name, centre, (length, thickness, depth), material, color, rotation=[0, 0, round(angle, 2)],
                     collide=False)
    angle = math.degrees(math.atan2(yb - ya, zb - za))
    return solid(name, centre, (depth, thickness, length), material, color, rotation=[round(-angle, 2), 0, 0],
                 collide=False)


def balustrade(start, end, height=0.92, spacing=0.5, string=False):
    """How a banister looks from `start` to `end` (the points its posts stand on, level or up a
    flight): a handrail on newel posts at both ends and balusters between, over a string board
    along the flight's side when it is one. It only draws: the caller gives it a collider."""
    (xa, ya, za), (xb, yb, zb) = start, end
    run = math.hypot(xb - xa, zb - za)
    parts = [_slanted("Handrail", start, end, height - 0.03, 0.06, 0.08, "Wood", STAIN)]
    if string:
        parts.append(_slanted("String", start, end, 0.02, 0.26, 0.06, "Wood", STAIN))
    for index, (x, y, z) in enumerate((start, end)):
        parts.append(solid(f"Newel{index}", (x, y + (height + 0.1) / 2, z), (0.1, height + 0.1, 0.1), "Wood", STAIN,
                           collide=False))
    count = max(0, round(run / spacing) - 1)
    for k in range(1, count + 1):
        t = k / (count + 1)
        x, y, z = xa + (xb - xa) * t, ya + (yb - ya) * t, za + (zb - za) * t
        parts.append(solid(f"Baluster{k}", (x, y + height / 2, z), (0.04, height, 0.04), "Wood", STAIN, collide=False))
    return parts


def railing(name, pos, dims):
    """A banister round an opening in a floor: a box collider of `dims` at `pos`, drawn as a
    balustrade along its length."""
    x, y, z = pos
    w, h, d = dims
    if w >= d:
        ends = ((x - w / 2, y - h / 2, z), (x + w / 2, y - h / 2, z))
    else:
        ends = ((x, y - h / 2, z - d / 2), (x, y - h / 2, z + d / 2))
    return {"name": name, "position": [round(v, 3) for v in pos],
            "components": [{"type": "BoxCollider", "size": list(dims)}],
            "children": [group("Look", [_moved(part, (-x, -y, -z)) for part in balustrade(*ends, height=h)])]}


def _moved(item, by):
    item["position"] = [round(a + b, 3) for a, b in zip(item["position"], by)]
    return item


def json_copy(item):
    return json.loads(json.dumps(item))


# ---- furniture: each piece is a small group at (x, z), turned by a multiple of 90 degrees ----

def piece(name, x, z, parts, turn=0):
    item = group(name, parts, (x, 0, z))
    if turn:
        item["rotation"] = [0, turn, 0]
    return item


def sofa(name, x, z, turn=0, length=2.2):
    return piece(name, x, z, [
        solid("Seat", (0, 0.22, 0), (length, 0.44, 0.9), "Fabric"),
        solid("Back", (0, 0.6, 0.38), (length, 0.75, 0.18), "Fabric"),
        solid("ArmL", (-length / 2 + 0.1, 0.35, 0), (0.2, 0.6, 0.9), "Fabric"),
        solid("ArmR", (length / 2 - 0.1, 0.35, 0), (0.2, 0.6, 0.9), "Fabric")], turn)


def table(name, x, z, width=1.6, depth=0.9, turn=0, material="Wood"):
    return piece(name, x, z, [solid("Top", (0, 0.76, 0), (width, 0.06, depth), material),
                              solid("Body", (0, 0.37, 0), (width - 0.3, 0.7, depth - 0.3), material,
                                    color=[0.6, 0.45, 0.32, 1])], turn)


def bed(name, x, z, turn=0, width=1.6):
    return piece(name, x, z, [solid("Frame", (0, 0.25, 0), (width, 0.5, 2.1), "Wood"),
                              solid("Mattress", (0, 0.56, -0.05), (width - 0.1, 0.14, 1.9), "Linen"),
                              solid("Head", (0, 0.6, 1.0), (width, 1.2, 0.1), "Wood")], turn)


def cabinet(name, x, z, width=1.2, height=1.9, depth=0.5, turn=0, material="Wood"):
    return piece(name, x, z, [solid("Body", (0, height / 2, 0), (width, height, depth), material)], turn)


def counter(name, x, z, length=3.0, turn=0):
    return piece(name, x, z, [solid("Base", (0, 0.45, 0), (length, 0.9, 0.65), "Wood", color=[0.9, 0.9, 0.88, 1]),
                              solid("Top", (0, 0.92, 0), (length, 0.05, 0.7), "Tiles")], turn)


def car(name, x, z, turn=0, color=(0.6, 0.12, 0.1, 1)):
    return piece(name, x, z, [solid("Body", (0, 0.55, 0), (1.8, 0.7, 4.2), "Metal", color=list(color)),
                              solid("Cabin", (0, 1.15, -0.2), (1.6, 0.55, 2.2), "Glass", color=[0.3, 0.4, 0.5, 0.8])],
                 turn)


def tree(name, x, z, height=4.0):
    return piece(name, x, z, [solid("Trunk", (0, height * 0.3, 0), (0.35, height * 0.6, 0.35), "Wood",
                                    color=[0.4, 0.28, 0.18, 1], mesh="Cylinder"),
                              solid("Crown", (0, height * 0.75, 0), (2.4, 2.2, 2.4), "Leaves", mesh="Sphere",
                                    collide=False)])


def hedge(name, x0, x1, z0, z1, height=1.3):
    return solid(name, ((x0 + x1) / 2, height / 2, (z0 + z1) / 2), (x1 - x0, height, z1 - z0), "Leaves")


def rug(name, x, z, width, depth, color):
    return solid(name, (x, 0.01, z), (width, 0.02, depth), "Carpet", color=color, collide=False)


# ---- the world objects and guards, from the shared templates ----

def spawn(level, x, z, facing=0):
    return {"name": f"Level{level}", "position": [x, 0, z], "rotation": [0, facing, 0]}


def door(name, x, z, kind="Door", turn=0, door_id=None, y=0.0):
    item = {"name": name, "template": f"templates/{kind}.json", "position": [x, y, z]}
    if turn:
        item["rotation"] = [0, turn, 0]
    if door_id and kind != "DoubleDoor":
        item["overrides"] = {"": {"Door": {"id": door_id}}}
    return item


def thing(name, template, x, z, turn=0, y=0.0, overrides=None):
    item = {"name": name, "template": f"templates/{template}.json", "position": [x, y, z]}
    if turn:
        item["rotation"] = [0, turn, 0]
    if overrides:
        item["overrides"] = overrides
    return item


def sensor(name, x, z, parent="Hazards"):
    # The template lights its lamp and siren; the level manager's alarm is ours to add. An override
    # names objects by their path in the scene, not in the template.
    path = f"{parent}/{name}"
    calls = [{"target": path, "component": "StatusLamp", "operation": "ShowAlert"},
             {"target": f"{path}/Beam", "component": "StatusLamp", "operation": "ShowAlert"},
             {"target": f"{path}/Siren", "component": "AudioSource", "operation": "Play"},
             {"target": "Level", "component": "LevelManager", "operation": "SoundTheAlarm"}]
    return thing(name, "MotionSensor", x, z, overrides={"": {"MotionSensor": {"OnDetection": calls}}})


def hint(name, x, z, message):
    return thing(name, "InstructionZone", x, z, overrides={"": {"InstructionObject": {"InstructionMsg": message}}})


def route(name, points):
    return {"name": name, "components": [{"type": "WaypointGroup",
                                          "wayPoints": [f"Routes/{name}/P{i}" for i in range(len(points))]}],
            "children": [{"name": f"P{i}", "position": [x, y, z]} for i, (x, y, z) in enumerate(points)]}


def guard(name, kind, route_name, start, called, linger=None):
    """`called`: the guard as the player's texts name him ("the kitchen guard"). `linger`: seconds
    the guard stands at each point of his round, if not the template's."""
    template = {"melee": "GuardMelee", "armed": "GuardArmed"}[kind]
    brain = {"wayPointGroup": f"Routes/{route_name}", "displayName": called}
    if linger is not None:
        brain["wayPointStayTime"] = linger
    return {"name": name, "template": f"templates/{template}.json", "position": list(start),
            "overrides": {"": {"EnemyStatesManager": brain}}}


def routes(points_by_name):
    """The house's guard routes: {name: [points]}; a route of one point is a guard's post."""
    return group("Routes", [route(name, points) for name, points in points_by_name.items()])


def walker(name, kind, route_name, points_by_name, called, linger=None):
    """A guard who walks the named route, starting at its first point."""
    return guard(name, kind, route_name, points_by_name[route_name][0], called, linger)



# ---- quests: one per level, on its own object under "Quests"; the registry activates only the
# selected level's, so everything a level alone needs (its guards, its tutorial) sits under it ----

def say(*sentences, speaker="Handler"):
    return {"type": "DialogueTrigger", "dialogue": {"name": speaker, "sentences": list(sentences)}}


def objective(name, kind, title, dialogue=None, **fields):
    """An objective's object: inactive until the quest makes it the current one; its dialogue
    starts as it does."""
    component = {"type": kind, "name": title, **fields}
    components = [component] + ([dialogue] if dialogue else [])
    return {"name": name, "active": False, "components": components}


def collect(name, title, item, amount=1, dialogue=None):
    return objective(name, "CollectionObjectives", title, dialogue, itemId=item, collectionAmount=amount)


def kill(name, title, guard_name, dialogue=None, kill_type=0, amount=1):
    return objective(name, "KillObjective", title, dialogue, enemyID=guard_name, killType=kill_type,
                     stateAny=True, killAmount=amount)


def reach(level, name, title, x, z, radius=1.5, limit=None, failure="", dialogue=None, y=0.0):
    fields = {"targetLocation": f"Quests/Level{level}/{name}/Target", "player": "Player",
              "locationRadius": radius, "showDistance": True}
    if limit:
        fields.update(hasTime=True, time=limit, descriptionEnd=failure)
    item = objective(name, "LocationObjectives", title, dialogue, **fields)
    item["children"] = [{"name": "Target", "position": [x, y, z]}]
    return item


def survive(name, title, seconds, dialogue=None):
    return objective(name, "SurviveObjective", title, dialogue, survivalTime=seconds)


def post(name, kind, route_name, x, z, facing, called, y=0.0):
    """A guard who keeps watch from one spot, turned to `facing` degrees."""
    item = guard(name, kind, route_name, (x, y, z), called)
    item["rotation"] = [0, facing, 0]
    return item


def intro(level, title, summary, rule, objectives):
    """The panel that opens the level for three seconds: its name, what to do, its rule and any
    time limit. It sits under the level's quest, so only the chosen level's shows."""
    limits = [f"{o['components'][0]['name']}: {o['components'][0]['time']:g} s"
              for o in objectives if o["components"][0].get("hasTime")]
    lines = [summary, rule] + [f"Time limit. {limit}" for limit in limits]

    def line(name, words, y, size, height, **style):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, y], "sizeDelta": [1100, height]},
            {"type": "Text", "text": words, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False,
             **style}]}
    heading = line("Heading", f"Level {level + 1}: {title}", 230, 64, 100, font="DejaVuSans-Bold",
                   color=[0.93, 0.72, 0.22, 1])
    body = [line(f"Line{i}", words, 150 - 52 * i, 32, 50, color=[1, 1, 1, 1]) for i, words in enumerate(lines)]
    shade = {"type": "Image", "color": [0, 0, 0, 0.55], "raycastTarget": False}
    return {"name": "Intro", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "screenMatchMode": "Expand"}, {"type": "load"}],
        "children": [{"name": "Shade", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, shade], "children": [heading] + body}]}


def quest(level, title, summary, objectives, weapons, fog, caught=False, seen=False, dive=False, guards=(),
          extra=()):
    info = {"name": title, "summary": summary, "hint": summary, "hasDive": dive}
    rule = ("Rule: nobody may see you." if seen else "Rule: don't get caught." if caught
            else "No rule but your own skin.")
    component = {"type": "Quest", "questInfo": info, "fogDensity": fog, "spawnPoint": f"Spawn/Level{level}",
                 "objectives": [f"Quests/Level{level}/{o['name']}" for o in objectives],
                 "failOnEnemyCaught": caught, "failOnEnemySight": seen, "missionWeapons": list(weapons)}
    children = list(objectives) + list(extra) + [intro(level, title, summary, rule, objectives)]
    if guards:
        children.append(group("Guards", list(guards)))
    return {"name": f"Level{level}", "active": False, "components": [component], "children": children}


def bounds(x0, x1, z0, z1, y0=-2.0, y1=12.0):
    """The box the level is played in; `housebreak check` proves that no way leads out of it."""
    return {"name": "LevelBounds", "components": [{
        "type": "LevelBounds", "center": [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2],
        "size": [x1 - x0, y1 - y0, z1 - z0]}]}


def sun(rotation=(55, 35, 0), intensity=0.85):
    return {"name": "Sun", "rotation": list(rotation), "components": [{"type": "Light", "intensity": intensity}]}


# =====================================================================================
# House 1: a small cottage in a hedged garden (levels 0 to 2)
# =====================================================================================

def cottage():
    h = 2.7
    paths = cottage_routes()
    return {"spawn": (0, -17.5), "quests": [lesson(paths), the_study(paths), garden_party(paths)], "fog": 0.018,
            "ambient": [0.5, 0.5, 0.56, 1], "fogColor": [0.35, 0.4, 0.5, 1],
            "objects": [sun((50, 30, 0)), bounds(-22, 22, -20, 20), *cottage_garden(), cottage_shed(),
                        group("Cottage", cottage_walls(h) + cottage_floors()
                              + [ceiling("Ceiling", -7.1, 7.1, -2.1, 8.1, h), band("Coping", -7, 7, -2, 8, h + 0.16)]
                              + cottage_lamps(h)),
                        group("Furniture", cottage_living_room() + cottage_kitchen() + cottage_hall()
                              + cottage_back_rooms()),
                        *cottage_content(paths)]}


def cottage_walls(h):
    return (
        # outer walls: x -7..7, z -2..8
        wall_x("South", -2, -7, 7, [(-4.3, "window"), (0, "double"), (4.3, "window")], height=h, material="Brick")
        + wall_x("North", 8, -7, 7, [(-4.5, "window"), (1.25, "window", 1.0), (4.8, "window")], height=h,
                 material="Brick")
        + wall_z("West", -7, -2, 8, [(0.5, "window"), (3.8, "door"), (6.3, "window")], height=h, material="Brick")
        + wall_z("East", 7, -2, 8, [(-0.5, "door"), (2.0, "window"), (6.3, "window")], height=h, material="Brick")
        # hall between living room and kitchen, opening north onto the corridor
        + wall_z("HallWest", -1.5, -2, 3, [(0.6, "arch")], height=h)
        + wall_z("HallEast", 1.5, -2, 3, [(0.6, "arch")], height=h)
        + wall_x("FrontRow", 3, -7, 7, [(-6.1, "arch"), (0, "arch")], height=h)
        # back rooms off the corridor (z 3..4.6): bedroom, bathroom, study
        + wall_x("BackRow", 4.6, -7, 7, [(-3.5, "door"), (1.25, "door"), (4.8, "door")], height=h)
        + wall_z("BedBath", 0, 4.6, 8, height=h)
        + wall_z("BathStudy", 2.5, 4.6, 8, height=h)
    )


def cottage_floors():
    return [
        floor("Living", -7, -1.5, -2, 3, "Floor"), floor("Hall", -1.5, 1.5, -2, 3, "Tiles", color=[0.8, 0.75, 0.7, 1]),
        floor("Kitchen", 1.5, 7, -2, 3, "Tiles"), floor("Corridor", -7, 7, 3, 4.6, "Floor"),
        floor("Bedroom", -7, 0, 4.6, 8, "Carpet"), floor("Bathroom", 0, 2.5, 4.6, 8, "Tiles", color=[0.7, 0.85, 0.9, 1]),
        floor("Study", 2.5, 7, 4.6, 8, "Floor"),
        floor("Doorstep", -1.2, 1.2, -2.8, -2, "Stone"),
    ]


def cottage_lamps(h):
    return [lamp("LivingLamp", -4.2, 0.5, h), lamp("HallLamp", 0, 0.5, h), lamp("KitchenLamp", 4.2, 0.5, h),
            lamp("BedroomLamp", -3.5, 6.3, h), lamp("StudyLamp", 4.8, 6.3, h)]


def cottage_living_room():
    # a sofa facing the fireplace, an armchair, a low table, a bookcase: cover by the windows
    return [sofa("Sofa", -4.3, 0.0, turn=180), cabinet("Fireplace", -4.3, 2.6, 1.8, 1.2, 0.5, material="Stone"),
            sofa("Armchair", -6.2, 1.0, turn=90, length=1.0), table("CoffeeTable", -4.3, 1.3, 1.1, 0.6),
            cabinet("Bookcase", -6.7, -0.9, 0.4, 2.0, 1.6, material="Wood"),
            rug("LivingRug", -4.3, 0.8, 3, 2.2, [0.6, 0.2, 0.2, 1])]


def cottage_kitchen():
    return [counter("Counter", 4.3, -1.55, 3.4), counter("Sink", 6.55, 1.2, 2.4, turn=90),
            cabinet("Fridge", 2.1, -1.5, 0.8, 1.9, 0.7, material="Metal"),
            table("KitchenTable", 3.8, 1.2, 1.4, 0.9)]


def cottage_hall():
    return [cabinet("CoatRack", -1.1, -1.4, 0.4, 1.8, 0.4), table("HallBench", 1.0, 1.8, 0.5, 1.0)]


def cottage_back_rooms():
    return [
        # bedroom: bed, wardrobe, dresser
        bed("Bed", -4.5, 6.8, turn=0, width=1.6), cabinet("Wardrobe", -6.6, 5.6, 0.6, 2.1, 1.6),
        cabinet("Dresser", -1.0, 7.6, 1.2, 0.9, 0.5),
        cabinet("Bath", 1.25, 7.4, 2.2, 0.6, 0.9, material="Tiles"),
        # study: desk and shelves
        table("Desk", 5.2, 7.3, 1.8, 0.8), cabinet("Shelves", 6.7, 5.8, 0.4, 2.0, 1.8, turn=0),
    ]


def cottage_garden():
    """The plot (x -15..15, z -13..13) inside a tall hedge, with a front gate, a gap at the back, one
    in the west side and one in the east side; round it a strip of lawn inside the garden wall."""
    tall = 2.5
    return [
        grounds("Lawn", -22, 22, -20, 20),
        enclosure("GardenWall", -21.5, 21.5, -19.5, 19.5),
        floor("Path", -1.0, 1.0, -19.4, -2.8, "Stone", top=0.02, thickness=0.05),
        hedge("HedgeSouthWest", -15, -1.3, -13.3, -12.7, tall), hedge("HedgeSouthEast", 1.3, 15, -13.3, -12.7, tall),
        hedge("HedgeNorthWest", -15, -10.2, 12.7, 13.3, tall), hedge("HedgeNorthEast", -7.8, 15, 12.7, 13.3, tall),
        hedge("HedgeWestSouth", -15.3, -14.7, -13, 6.2, tall), hedge("HedgeWestNorth", -15.3, -14.7, 8.6, 13, tall),
        hedge("HedgeEastSouth", 14.7, 15.3, -13, 2.8, tall), hedge("HedgeEastNorth", 14.7, 15.3, 5.2, 13, tall),
        # drawn a little larger than they collide, so their faces stand clear of the hedges' ends
        solid("GatePostWest", (-1.45, 0.7, -13), (0.3, 1.4, 0.3), "Stone", drawn=(0.34, 1.44, 0.34)),
        solid("GatePostEast", (1.45, 0.7, -13), (0.3, 1.4, 0.3), "Stone", drawn=(0.34, 1.44, 0.34)),
        # cover in the garden: bushes, trees, a woodpile, a bench
        hedge("BushFrontWest", -8.5, -5.5, -7.2, -6.2, 1.1), hedge("BushFrontEast", 5.0, 8.0, -8.2, -7.2, 1.1),
        hedge("BushBack", -3.0, 1.0, 10.2, 11.0, 1.1),
        tree("TreeSouthWest", -11, -9), tree("TreeSouthEast", 11.5, -9.5, 4.5), tree("TreeNorth", 6, 11),
        tree("TreeWest", -11.5, 4, 3.6),
        solid("Woodpile", (-9.6, 0.45, 7.5), (0.9, 0.9, 2.6), "Wood", color=[0.55, 0.4, 0.28, 1]),
        table("GardenTable", 9.5, 1.2, 1.2, 1.2),
        # outside the hedge: a compost heap and the bins by the wall
        solid("Compost", (-18.5, 0.5, 10.0), (1.6, 1.0, 1.6), "Wood", color=[0.4, 0.3, 0.2, 1]),
        cabinet("Bins", 18.8, -12.0, 1.4, 1.1, 0.7, material="Metal"),
    ]


def cottage_shed():
    return group("Shed", wall_x("ShedSouth", 6.4, 8.6, 12.6, [(10.6, "door")], height=2.3, material="Wood")
                 + wall_x("ShedNorth", 10.2, 8.6, 12.6, height=2.3, material="Wood")
                 + wall_z("ShedWest", 8.6, 6.4, 10.2, height=2.3, material="Wood")
                 + wall_z("ShedEast", 12.6, 6.4, 10.2, height=2.3, material="Wood")
                 + [solid("ShedRoof", (10.6, 2.4, 8.3), (4.4, 0.15, 4.2), "Wood", color=[0.4, 0.3, 0.25, 1],
                          collide=False),
                    cabinet("Workbench", 10.6, 9.7, 2.4, 0.9, 0.6)])


def cottage_content(paths):
    return [
        group("Spawn", [spawn(0, 0, -17.5), spawn(1, -19, -17.5, 0), spawn(2, 18.5, 16.5, 180)]),
        group("Doors", [door("FrontDoor", 0, -2, "DoubleDoor"),
                        door("BackDoor", 7, -0.5, turn=90, door_id="Back"),
                        door("SideDoor", -7, 3.8, turn=90, door_id="Side"),
                        door("BedroomDoor", -3.5, 4.6, door_id="Bedroom"),
                        door("BathroomDoor", 1.25, 4.6, door_id="Bathroom"),
                        door("StudyDoor", 4.8, 4.6, "LockedDoor", door_id="Study"),
                        door("ShedDoor", 10.6, 6.4, door_id="Shed")]),
        group("Items", [thing("Key", "KeyPickUp", -1.0, 6.7, turn=270),
                        thing("Jewellery", "JewelleryBoxPickUp", -3.1, 7.4),
                        thing("Cash", "CashPickUp", 6.0, 5.4),
                        thing("Painting", "PaintingPickUp", -2.2, 2.4),
                        thing("Baton", "BatonPickUp", 11.6, 8.0),
                        thing("Terminal", "Terminal", 3.3, 7.3)]),
        group("Hazards", [sensor("CorridorSensor", 3.5, 3.8)]),
        routes(paths),
    ]


def cottage_routes():
    return {
        "Front": [(-6, 0, -8.5), (6, 0, -8.5), (9.5, 0, -4), (-9.5, 0, -4)],
        "Yard": [(12, 0, 4), (12, 0, 11.2), (-4, 0, 11.2), (-12, 0, 11.2), (-12, 0, -1)],
        "BackGarden": [(2, 0, 11.5), (11.5, 0, 11.6)],
        "HallPost": [(0, 0, 1.2)],
        "ShedPost": [(12.3, 0, 5.3)],
        "Kitchen": [(3.0, 0, -0.6), (5.5, 0, 1.9)],
    }


def lesson_steps():
    def step(name, kind, order, explanation, **fields):
        return {"name": name, "components": [{"type": kind, "order": order, "explanation": explanation, **fields}]}

    return {"name": "Tutorial", "components": [{"type": "TutorialManager",
                                                "expText": "Quests/Level0/TutorialUi/Explanation"}],
            "children": [
                step("Walk", "MovementTutorial", 0, "Walk in through the garden gate: W or the stick.",
                     Axis_X="Horizontal", Axis_Y="Vertical", movementTime=1.5),
                step("Look", "MovementTutorial", 1, "Look around: move the mouse or drag the screen.",
                     Axis_X="Mouse X", Axis_Y="Mouse Y", movementTime=0.5),
                step("Crouch", "KeyTutorial", 2, "Crouch to move quietly: C or the crouch button.",
                     keys=["Jump"]),
                step("TakeTheMoney", "PickUpTutorial", 3,
                     "Money lies by the west hedge. Stand by it and take it: E or the Use button."),
                step("OpenTheDoor", "PickUpTutorial", 4,
                     "Doors open as you walk up to them. Go in by the side door, west of the house."),
                step("TakeDown", "DestroyEnemyShip", 5,
                     "A guard keeps watch in the hall, facing the back. Creep up behind him through the living room"
                     " and take him down: E or the Use button.", EnemyToDestroy=1)]}


def lesson_ui():
    # The explanation follows the UI scale as far as its line stays clear of the pause button.
    return {"name": "TutorialUi", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                                  "screenMatchMode": "Expand", "minimumSize": [1180, 480]}],
            # Clear of the pause button in the top right corner.
            "children": [
                {"name": "Backdrop", "components": [
                    {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                     "anchoredPosition": [0, -84], "sizeDelta": [900, 64]},
                    {"type": "Image", "color": [0.05, 0.06, 0.08, 0.7], "raycastTarget": False},
                    {"type": "TextBackdrop", "words": "Quests/Level0/TutorialUi/Explanation"}]},
                {"name": "Explanation", "components": [
                    {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                     "anchoredPosition": [0, -84], "sizeDelta": [900, 64]},
                    {"type": "Text", "text": "", "fontSize": 30, "alignment": "MiddleCenter", "raycastTarget": False}]}]}


def lesson(paths):
    tutor = "Quests/Level0/Tutorial"
    # A take-down ends a guard without his Health, so the lesson hears of it from a kill objective
    # that waits for the hall guard from the start and reports to the lesson's last step.
    takedown = kill("TakeDownTheGuard", "Learn the ropes, then take down the guard in the hall", "HallGuard",
                    say("This is an easy one: the owners are away.", "Do as I say and you'll be fine."), kill_type=3)
    takedown["components"][0]["OnQuestComplete"] = [{"target": f"{tutor}/TakeDown", "component": "DestroyEnemyShip",
                                                     "operation": "OnEnemyDeath"}]
    cash = thing("LessonCash", "CashPickUp", -12.6, -10.8, overrides={"": {"PickUp": {"OnStartInteracting": [
        {"target": f"{tutor}/TakeTheMoney", "component": "PickUpTutorial", "operation": "OnItemPicked"}]}}})
    doorway = {"name": "Doorway", "position": [-6.2, 0, 3.8], "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [1.2, 2, 1.6]},
        {"type": "TriggerAction", "TriggerTags": ["Player"], "OnTriggerEnterEvent": [
            {"target": f"{tutor}/OpenTheDoor", "component": "PickUpTutorial", "operation": "OnItemPicked"}]}]}
    return quest(0, "First night", "Learn the trade in an empty cottage.",
                 [takedown, objective("Lesson", "TutorialObjective", "Finish the lesson",
                                      say("Nicely done. Now you know the trade."), tutorialManager=tutor),
                  collect("TakeTheJewellery", "Take the jewellery box from the bedroom", "JewelleryBox", dialogue=say(
                      "Now a real job: the jewellery box in the bedroom, off the corridor behind the hall.")),
                  reach(0, "GetOut", "Out of the front gate", 0, -15.5, radius=1.5, dialogue=say(
                      "That's it. Out by the front door and the gate; the men at the back stay at the back."))],
                 ["takedown"], 0.018,
                 guards=[post("HallGuard", "melee", "HallPost", 0, 1.2, 0, "the hall guard"),
                         walker("BackGuard", "melee", "BackGarden", paths, "the man in the back garden"),
                         post("ShedGuard", "melee", "ShedPost", 12.3, 5.3, 0, "the gardener")],
                 extra=[lesson_steps(), lesson_ui(), cash, doorway,
                        hint("GateHint", 0, -14.5, "Two men watch the back garden tonight. Keep to the front and"
                             " the west side.")])


def the_study(paths):
    briefing = thing("Briefing", "DialogueTrigger", -9, 15.2, overrides={"": {"DialogueTrigger": {"dialogue": {
        "name": "Handler", "sentences": ["The owners are out tonight.", "The key to the study is in the bedroom."]}}}})
    return quest(1, "The study", "The study is locked; its key is somewhere in the house.",
                 [reach(1, "SideDoor", "Get to the side door", -7.8, 3.8, radius=1.2, dialogue=say(
                     "Round the back, through a gap in the hedge: north, or west by the woodpile.",
                     "The side door is never locked.")),
                  collect("FindTheKey", "Find the study key", "Key", dialogue=say(
                      "They keep the key in the bedroom.")),
                  collect("TakeTheCash", "Take the cash from the study", "Cash", dialogue=say(
                      "Now the study. Mind the man in the kitchen, and crouch past the sensor.")),
                  reach(1, "GetOut", "Out the way you came", -18.5, -15.5, radius=1.5, dialogue=say(
                      "Got it. Out the way you came, to the corner of the garden wall."))],
                 ["pistol", "takedown"], 0.02, caught=True,
                 guards=[walker("YardGuard", "armed", "Yard", paths, "the yard guard"),
                         walker("InsideGuard", "melee", "Kitchen", paths, "the kitchen guard"),
                         walker("FrontGuard", "melee", "Front", paths, "the front garden guard")],
                 extra=[briefing, hint("GapHint", -9, 14.6, "Crouch behind the hedge and watch the guard's round.")])


def garden_party(paths):
    return quest(2, "Garden party", "Deal with the gardener, take the painting and leave before the police come.",
                 [kill("Gardener", "Take out the man at the shed", "ShedGuard", say(
                     "The man by the shed has the only phone. Put him to sleep.")),
                  collect("TakeTheJewellery", "Take the jewellery box from the bedroom", "JewelleryBox", dialogue=say(
                      "The side door keeps you clear of the kitchen. The jewellery box first: it is in the bedroom,"
                      " off the corridor.")),
                  collect("TakeThePainting", "Take the painting", "Painting", dialogue=say(
                      "Now the painting in the living room. It's wired: once it's off the wall, the police are on"
                      " their way.")),
                  reach(2, "Escape", "Out of the front gate", 0, -17.0, radius=1.5, limit=45,
                        failure="The police were faster.", dialogue=say("Someone called the police. Run!"))],
                 ["takedown", "rifle", "pistol"], 0.025,
                 guards=[post("ShedGuard", "melee", "ShedPost", 12.3, 5.3, 0, "the gardener"),
                         walker("FrontGuard", "melee", "Front", paths, "the front garden guard"),
                         walker("KitchenGuard", "armed", "Kitchen", paths, "the kitchen guard")],
                 extra=[hint("ShedHint", 16.5, 4.0, "The gardener faces the lawn. Come at him from the south.")])


# =====================================================================================
# House 2: a family house on two floors, garage and back yard (levels 3 and 4)
# =====================================================================================

UP = 3.0  # the family house's upper floor level


def family_house():
    h1, h2 = 2.8, 2.8     # ground and upper storey walls
    paths = family_routes()
    return {"spawn": (3.5, -16.0), "quests": [empty_hands(paths), drop_in(paths)], "dive": (5.0, 15.5),
            "fog": 0.015, "ambient": [0.5, 0.5, 0.55, 1], "fogColor": [0.45, 0.48, 0.55, 1],
            "objects": [sun((60, 40, 0)), bounds(-20, 20, -20, 20), *family_street_and_yard(),
                        group("Ground", family_ground_walls(h1) + family_ground_floors()),
                        group("Upper", family_upper_slab() + family_upper_walls(h2)
                              + lifted([rug("StudyRug", -6.2, 2.6, 3, 2.5, [0.3, 0.35, 0.5, 1])], UP + 0.01)),
                        group("Ceilings", family_ceilings(h1, h2) + family_lamps(h1, h2)),
                        group("Bands", [band("FloorCourse", -9, 9, -6, 6, UP - 0.01, depth=0.32),
                                        band("Coping", -9, 9, -6, 6, UP + h2 + 0.16)]),
                        group("Furniture", family_garage() + family_front_rooms() + family_kitchen()
                              + lifted(family_bedrooms() + family_study(), UP)),
                        *family_content(paths)]}


def lifted(items, y):
    """Items set on a floor at height y."""
    for item in items:
        item["position"][1] = y
    return items


def family_ground_walls(h1):
    return (
        wall_x("South", -6, -9, 9, [(-6.5, "gate", 3.2), (-1.5, "double"), (3.5, "window"), (6.8, "window")],
               height=h1, material="Brick")
        # up to the upper storey: over the flight the slab has a hole, and a wall stopping under the
        # slab's top would leave a slot there to see in through
        + wall_x("North", 6, -9, 9, [(-6.5, "window", 1.0), (-1.0, "window"), (7.6, "door")], height=UP,
                 material="Brick")
        + wall_z("West", -9, -6, 6, [(2.5, "window")], height=h1, material="Brick")
        + wall_z("East", 9, -6, 6, [(-3.0, "window"), (3.5, "window")], height=h1, material="Brick")
        + wall_z("GarageHall", -4, -6, 6, [(-3.0, "door")], height=h1)
        + wall_z("HallLiving", 1, -6, 1, [(-3.0, "arch")], height=h1)
        + wall_x("FrontBack", 1, -4, 9, [(-2.5, "arch"), (6.0, "arch")], height=h1)
        + wall_z("StairKitchen", 3, 1, 6, [(2.5, "door")], height=h1)
    )


def family_ground_floors():
    return [
        floor("Garage", -9, -4, -6, 6, "Concrete"), floor("Hall", -4, 1, -6, 1, "Tiles", color=[0.8, 0.75, 0.7, 1]),
        floor("Living", 1, 9, -6, 1, "Floor"), floor("StairHall", -4, 3, 1, 6, "Floor"),
        floor("Kitchen", 3, 9, 1, 6, "Tiles"),
        stairs("Stairs", -2.6, 2.9, 4.3, 5.9, UP, rail=4.26),
        # the flight's side wall closes the space under its high end
        solid("StairWall", (1.7, 1.4, 4.2), (2.4, 2.8, 0.1), "Wall"),
    ]


def family_upper_slab():
    # a slab with a hole over the flight, rooms around a corridor and landing
    return [
        floor("UpperSouth", -9, 9, -6, 4.2, "Floor", top=UP),
        floor("UpperNorthWest", -9, -2.6, 4.2, 6, "Floor", top=UP),
        floor("UpperLanding", 2.9, 9, 4.2, 6, "Floor", top=UP),
        railing("RailSouth", (0.15, UP + 0.5, 4.16), (5.5, 1.0, 0.08)),
        railing("RailWest", (-2.64, UP + 0.5, 5.1), (0.08, 1.0, 1.8)),
    ]


def family_upper_walls(h2):
    return (
        wall_x("UpSouth", -6, -9, 9, [(-6.2, "window"), (-1.0, "window"), (3.5, "window"), (7.0, "window")],
               base=UP, height=h2, material="Brick")
        + wall_x("UpNorth", 6, -9, 9, [(-6.2, "window"), (6.0, "window")], base=UP, height=h2, material="Brick")
        + wall_z("UpWest", -9, -6, 6, [(-3.5, "window", 1.0), (3.0, "window")], base=UP, height=h2,
                 material="Brick")
        + wall_z("UpEast", 9, -6, 6, [(-2.0, "window")], base=UP, height=h2, material="Brick")
        # corridor z 2.6..4.6 from the study to the landing
        + wall_x("UpCorridor", 2.6, -3.5, 9, [(-0.2, "door"), (6.0, "door")], base=UP, height=h2)
        + wall_z("UpStudy", -3.5, -1, 6, [(3.4, "door"), (0.6, "door")], base=UP, height=h2)
        + wall_z("UpKidsBath", -3.5, -6, -1, [(-3.5, "door")], base=UP, height=h2)
        + wall_x("UpBathStudy", -1, -9, -3.5, [(-6.2, "door")], base=UP, height=h2)
        + wall_z("UpKidsMaster", 3, -6, 2.6, height=h2, base=UP)
    )


def family_ceilings(h1, h2):
    # the ground-floor ceiling stops at the slab's hole over the flight
    return [ceiling("GroundCeiling", -9.1, 9.1, -6.1, 4.2, h1 - 0.1),
            ceiling("UpperCeiling", -9.1, 9.1, -6.1, 6.1, UP + h2)]


def family_lamps(h1, h2):
    return [lamp("HallLamp", -1.5, -2.5, h1), lamp("LivingLamp", 5, -2.5, h1), lamp("KitchenLamp", 6, 3.5, h1),
            lamp("GarageLamp", -6.5, 0, h1), lamp("KidsLamp", 0, -2, UP + h2), lamp("MasterLamp", 6, -2, UP + h2),
            lamp("StudyLamp", -6.2, 2.5, UP + h2)]


def family_garage():
    return [car("Car", -6.5, -1.0), cabinet("GarageShelves", -8.6, 3.8, 0.6, 2.0, 3.0),
            cabinet("Workbench", -6.5, 5.5, 2.4, 0.9, 0.7), solid("Boxes", (-4.8, 0.4, 4.9), (0.9, 0.8, 0.9), "Wood")]


def family_front_rooms():
    return [
        # hall
        cabinet("ShoeCabinet", -3.6, -1.2, 0.6, 1.0, 1.4), table("HallTable", 0.5, -0.2, 0.6, 1.2, turn=90),
        # living room: sofas round a rug, TV stand, bookcase
        sofa("Sofa", 4.5, -1.8, turn=180), sofa("Loveseat", 8.4, -3.6, turn=270, length=1.6),
        cabinet("TVStand", 4.5, -5.6, 2.0, 0.6, 0.45), table("CoffeeTable", 4.5, -3.6, 1.2, 0.7),
        cabinet("Bookcase", 1.4, -4.8, 0.5, 2.0, 1.8), rug("LivingRug", 5.2, -3.4, 4, 3, [0.25, 0.4, 0.35, 1]),
        # stair hall: a cupboard under the flight's low end
        cabinet("CoatCupboard", -3.6, 2.0, 0.6, 2.0, 1.4),
    ]


def family_kitchen():
    return [counter("Counter", 4.6, 5.6, 2.6), counter("Island", 6.0, 3.0, 2.0),
            cabinet("Fridge", 8.55, 1.6, 0.7, 1.9, 0.7, material="Metal"), table("DiningTable", 4.5, 2.0, 1.0, 1.4)]


def family_bedrooms():
    return [
        bed("KidsBed", -1.6, -4.6, turn=0, width=1.0), cabinet("KidsWardrobe", 2.5, -1.0, 0.6, 2.0, 1.2),
        cabinet("Toys", 1.0, -5.5, 1.2, 0.7, 0.5), table("KidsDesk", -2.8, 1.8, 1.2, 0.6),
        bed("MasterBed", 6.0, -4.7, turn=0), cabinet("MasterWardrobe", 8.6, 0.6, 0.6, 2.1, 2.4),
        cabinet("Dresser", 3.5, 1.9, 1.0, 0.9, 0.5),
        cabinet("Bathtub", -6.2, -5.3, 2.2, 0.6, 0.9, material="Tiles"),
        cabinet("Basin", -8.6, -2.0, 0.5, 0.9, 0.8, material="Tiles"),
    ]


def family_study():
    return [table("StudyDesk", -7.5, 4.2, 1.6, 0.8, turn=90), cabinet("StudyShelves", -4.0, 5.6, 1.0, 2.0, 0.5),
            cabinet("Filing", -8.6, 0.0, 0.6, 1.2, 0.6, material="Metal")]


def van(name, x, z, turn=0, color=(0.85, 0.86, 0.88, 1)):
    return piece(name, x, z, [solid("Body", (0, 1.1, 0), (2.0, 1.8, 5.0), "Metal", color=list(color)),
                              solid("Windscreen", (0, 1.5, -2.51), (1.7, 0.7, 0.04), "Glass",
                                    color=[0.3, 0.4, 0.5, 0.8], collide=False),
                              solid("Bumper", (0, 0.3, -2.6), (2.0, 0.3, 0.2), "Metal", color=[0.2, 0.2, 0.22, 1])],
                 turn)


def family_street_and_yard():
    fence = [0.55, 0.45, 0.35, 1]
    return [
        floor("Street", -20, 20, -20, -9, "Concrete", top=0.0, thickness=1.0, color=[0.55, 0.55, 0.58, 1]),
        grounds("Yard", -20, 20, -9, 20),
        enclosure("StreetWall", -19.5, 19.5, -19.5, 19.5, material="Brick"),
        floor("Drive", -8.2, -4.8, -9, -6, "Concrete", top=0.02, thickness=0.05),
        floor("FrontPath", -2.5, -0.5, -9, -6, "Stone", top=0.02, thickness=0.05),
        # a fence round the back yard with a gate at the side
        solid("FenceWest", (-12, 0.9, 6), (0.1, 1.8, 24), "Wood", color=fence),
        solid("FenceEast", (12, 0.9, 3), (0.1, 1.8, 18), "Wood", color=fence),
        solid("FenceNorth", (0, 0.9, 18), (24, 1.8, 0.1), "Wood", color=fence),
        solid("FenceEastBack", (12, 0.9, 16), (0.1, 1.8, 4), "Wood", color=fence),
        tree("Maple", -7, 12), tree("Birch", 7.5, 13.5, 4.6), hedge("YardBushes", -2, 3, 11, 12),
        solid("Shed", (9.5, 1.1, 16.2), (3.0, 2.2, 2.4), "Wood", color=[0.45, 0.5, 0.4, 1]),
        cabinet("Bins", 10.8, 6.8, 1.4, 1.1, 0.7, material="Metal"),
        tree("StreetTree", 5, -10.5, 4.2),
        # parked along the street: the crew's van by the kerb and a neighbour's car
        van("Van", 6.5, -15.5), car("ParkedCar", -14.0, -15.5, color=(0.2, 0.35, 0.3, 1)),
    ]


def family_content(paths):
    return [
        group("Spawn", [spawn(3, 3.5, -16.0), spawn(4, 5.0, 15.5)]),
        group("Doors", [door("FrontDoor", -1.5, -6, "DoubleDoor"),
                        door("GarageDoor", -4, -3.0, turn=90, door_id="Garage"),
                        door("BackDoor", 7.6, 6, door_id="Back"),
                        door("KitchenDoor", 3, 2.5, turn=90, door_id="Kitchen"),
                        door("KidsDoor", -0.2, 2.6, door_id="Kids", y=UP),
                        door("MasterDoor", 6.0, 2.6, "LockedDoor", door_id="Master", y=UP),
                        door("StudyDoor", -3.5, 3.4, turn=90, door_id="Study", y=UP),
                        door("StudyKidsDoor", -3.5, 0.6, turn=90, door_id="StudyKids", y=UP),
                        door("KidsBathDoor", -3.5, -3.5, turn=90, door_id="KidsBath", y=UP),
                        door("BathroomDoor", -6.2, -1, door_id="Bathroom", y=UP)]),
        group("Items", [thing("Key", "KeyPickUp", -4.8, 3.6),
                        thing("Jewellery", "JewelleryBoxPickUp", 7.6, 1.9, y=UP),
                        thing("Cash", "CashPickUp", -7.0, 5.3, y=UP),
                        thing("Painting", "PaintingPickUp", -8.6, 2.6, turn=90, y=UP),
                        thing("Pistol", "PistolPickUp", -7.8, 5.5),
                        thing("Terminal", "Terminal", -5.3, 2.0, y=UP, turn=90)]),
        group("Hazards", [sensor("HallSensor", -1.5, -3.0), sensor("LandingSensor", 5.0, 4.0)]),
        routes(paths),
    ]


def family_routes():
    up = UP
    return {
        "Living": [(2.5, 0, -0.2), (7.5, 0, -0.2), (7.5, 0, -4.8), (2.5, 0, -4.8)],
        "LivingKitchen": [(7.5, 0, -4.8), (6.0, 0, -1.0), (6.0, 0, 3.6), (6.0, 0, -1.0)],
        "Yard": [(-10.5, 0, 8), (10.5, 0, 8), (10.5, 0, 13.8), (-10.5, 0, 13.8)],
        "YardWest": [(-10.5, 0, 8.5), (-10.5, 0, 16.0)],
        "StairHall": [(-1.5, 0, 3.0), (-2.5, 0, -2.5)],
        "Garage": [(-6.5, 0, 4.0), (-6.5, 0, -4.5)],
        "Upstairs": [(-2.5, up, 3.6), (8.0, up, 3.6), (8.0, up, 5.3)],
        "KidsRoom": [(-1.6, up, -2.5), (2.0, up, -2.5)],
        "Master": [(5.0, up, -1.0), (7.5, up, -4.0)],
        "BinsPost": [(9.4, 0, 6.8)],
    }


def empty_hands(paths):
    return quest(3, "Empty hands", "Walk in with nothing, walk out with the painting from the upstairs study.",
                 [collect("TakeThePainting", "Take the painting from the study upstairs", "Painting", dialogue=say(
                     "No tools tonight: if they see you, it's over.",
                     "In by the front door or the open garage; crouch past the sensor in the hall.",
                     "The study is upstairs, west end of the corridor.")),
                  reach(3, "BackToTheVan", "Back to the van", 4.5, -15.5, radius=1.5, dialogue=say(
                      "Got it? Back to the van, the way you came."))],
                 # Caught is seen from near by: the rule forbids both.
                 [], 0.015, seen=True, caught=True,
                 guards=[walker("LivingGuard", "armed", "LivingKitchen", paths, "the living-room guard"),
                         walker("YardGuard", "melee", "Yard", paths, "the yard guard"),
                         walker("UpstairsGuard", "armed", "Master", paths, "the guard upstairs"),
                         walker("GarageGuard", "melee", "Garage", paths, "the garage guard", linger=5)],
                 extra=[hint("GarageHint", -6.5, -8, "The garage is open. Crouch past the hall sensor.")])


def drop_in(paths):
    return quest(4, "Drop in", "Land in the back yard, deal with the watchman and get into the study upstairs.",
                 [survive("LieLow", "Lie low", 20, say("You're down. Stay in the dark until the yard is quiet.")),
                  kill("Watchman", "Take down the watchman by the bins", "BinsGuard", say(
                      "The watchman by the bins. Quietly: from behind."), kill_type=3),
                  reach(4, "Upstairs", "Get into the study upstairs", -6.5, 3.0, radius=1.5, y=UP, dialogue=say(
                      "Back door and kitchen, or round by the side gate and the garage.",
                      "Up the stairs, crouched past the landing's sensor, and along the corridor to the study."))],
                 ["takedown", "baton", "pistol"], 0.02, dive=True,
                 guards=[post("BinsGuard", "melee", "BinsPost", 9.4, 6.8, 90, "the watchman"),
                         walker("YardGuard", "melee", "YardWest", paths, "the yard guard"),
                         walker("LivingGuard", "armed", "Living", paths, "the living-room guard"),
                         walker("UpstairsGuard", "armed", "KidsRoom", paths, "the guard upstairs"),
                         walker("HallGuard", "melee", "StairHall", paths, "the hall guard")])


# =====================================================================================
# House 3: a large villa round a gallery, with a terrace, pool and double garage (level 5)
# =====================================================================================

SUITE = 3.2  # the villa's upper floor level, over the master bedroom


def villa():
    h = SUITE - 0.2
    paths = villa_routes()
    return {"spawn": (-22, -17), "quests": [the_vault(paths)], "fog": 0.012, "ambient": [0.5, 0.5, 0.55, 1],
            "fogColor": [0.3, 0.33, 0.42, 1],
            "objects": [sun((45, 25, 0)), bounds(-26, 26, -20, 26), *villa_grounds(),
                        group("Villa", villa_walls(h) + villa_floors() + villa_columns(h)
                              + villa_ceilings(h) + villa_lamps(h) + villa_paintings()),
                        group("Suite", villa_suite(h)),
                        group("Bands", [band("Coping", -16, 16, -10, 10, SUITE - 0.01),
                                        band("SuiteCoping", -16, -8, 1.6, 10, SUITE + 2.8 + 0.19)]),
                        group("Furniture", villa_front_rooms() + villa_gallery() + villa_back_rooms()),
                        *villa_content(paths)]}


def villa_walls(h):
    return (
        wall_x("South", -10, -16, 16, [(-12, "window", 2.0), (-5.5, "window", 2.0), (0, "double"), (6, "window", 2.0),
                                       (12.5, "gate", 3.6)], height=h, material="Plaster")
        + wall_x("North", 10, -16, 16, [(-14.8, "door"), (-5, "window", 2.0), (2, "double"), (8, "window"),
                                        (13, "window", 2.0)], height=h, material="Plaster")
        + wall_z("West", -16, -10, 10, [(-5.5, "window", 2.0), (0.3, "window"), (6, "window", 2.0)], height=h,
                 material="Plaster")
        + wall_z("East", 16, -10, 10, [(-5, "window"), (-2.6, "door"), (0.3, "window"), (6, "window")],
                 height=h, material="Plaster")
        # the gallery z -1..1.6 runs the length of the house
        + wall_x("GalleryFront", -1, -16, 16, [(-12, "door"), (0, "arch", 2.6), (6, "arch"), (12.5, "door")],
                 height=h)
        + wall_x("GalleryBack", 1.6, -16, 16, [(-12, "door"), (-5, "door"), (2, "arch", 2.6), (8, "door")],
                 height=h)
        # front row: library | dining | hall | kitchen | garage
        + wall_z("LibraryDining", -8, -10, -1, [(-5.5, "arch")], height=h)
        + wall_z("DiningHall", -3, -10, -1, [(-5.5, "arch", 2.0)], height=h)
        + wall_z("HallKitchen", 3, -10, -1, [(-5.5, "door")], height=h)
        + wall_z("KitchenGarage", 9, -10, -1, [(-5.5, "door")], height=h)
        # back row: master | guest | lounge | security | vault
        + wall_z("MasterGuest", -8, 1.6, 10, height=h)
        + wall_z("GuestLounge", -2, 1.6, 10, height=h)
        + wall_z("LoungeSecurity", 6, 1.6, 10, height=h)
        + wall_z("SecurityVault", 10, 1.6, 10, [(6.0, "door")], height=h)
    )


def villa_floors():
    return [
        floor("Library", -16, -8, -10, -1, "Floor"), floor("Dining", -8, -3, -10, -1, "Floor"),
        floor("Hall", -3, 3, -10, -1, "Marble"), floor("Kitchen", 3, 9, -10, -1, "Tiles"),
        floor("Garage", 9, 16, -10, -1, "Concrete"), floor("Gallery", -16, 16, -1, 1.6, "Marble"),
        floor("Master", -16, -8, 1.6, 10, "Carpet"), floor("Guest", -8, -2, 1.6, 10, "Carpet",
                                                         color=[0.85, 0.8, 0.95, 1]),
        floor("Lounge", -2, 6, 1.6, 10, "Floor"), floor("Security", 6, 10, 1.6, 10, "Concrete"),
        floor("Vault", 10, 16, 1.6, 10, "Marble"),
    ]


def villa_ceilings(h):
    # Open over the flight up to the dressing room. Under the suite's floor slab, whose underside
    # is at h, the ceiling hangs a little lower and stops a centimetre short of the slab's open
    # edges, so that no face of the one lies on a face of the other.
    under_suite, short = h - 0.02, 0.01
    return [ceiling("Ceiling", -8, 16.1, -10.1, 10.1, h), ceiling("CeilingWest", -16.1, -8, -10.1, 1.6, h),
            ceiling("CeilingMaster", -16.1, -9.8 - short, 1.6 + short, 10.1, under_suite),
            ceiling("CeilingLanding", -9.8 + short, -8 - short, 8.6 + short, 10.1, under_suite)]


def villa_suite(h):
    """The dressing room over the master bedroom, up a flight along the bedroom's east wall."""
    return [
        stairs("SuiteStairs", -9.8, -8.1, 2.6, 8.6, SUITE, axis="z", rail=-9.8),
        # the flight's side wall closes the space under its high end
        solid("SuiteStairWall", (-9.85, h / 2, 7.3), (0.1, h, 2.6), "Wall"),
        # Over the flight the bedroom's wall stops at h and the suite's starts at the floor above:
        # this fills the gap between them, which would show the villa's ceiling edge.
        solid("SuiteEastFill", (-8, (h + SUITE) / 2, 5.1), (WALL, SUITE - h, 7.0), "Plaster", collide=False),
        floor("SuiteFloor", -16, -9.8, 1.6, 10, "Carpet", top=SUITE),
        floor("SuiteLanding", -9.8, -8, 8.6, 10, "Carpet", top=SUITE),
        railing("SuiteRail", (-9.84, SUITE + 0.5, 5.1), (0.08, 1.0, 7.0)),
        *wall_z("SuiteWest", -16, 1.6, 10, [(5.8, "window", 2.0)], base=SUITE, material="Plaster"),
        *wall_z("SuiteEast", -8, 1.6, 10, [(4.0, "window")], base=SUITE, material="Plaster"),
        *wall_x("SuiteNorth", 10, -16, -8, [(-12.5, "window", 2.0)], base=SUITE, material="Plaster"),
        *wall_x("SuiteSouth", 1.6, -16, -8, [(-12.5, "window")], base=SUITE, material="Plaster"),
        ceiling("SuiteCeiling", -16.1, -7.9, 1.5, 10.1, SUITE + 2.8), lamp("SuiteLamp", -12.5, 6.0, SUITE + 2.8),
        *lifted([cabinet("VanityTable", -14.6, 2.2, 1.4, 0.8, 0.5), cabinet("SuiteWardrobe", -15.6, 7.5, 0.7, 2.3, 3.0),
                 rug("SuiteRug", -12.5, 5.8, 3.0, 3.0, [0.45, 0.3, 0.45, 1])], SUITE),
    ]


def villa_columns(h):
    return [solid(f"Column{i}", (x, h / 2, z), (0.45, h, 0.45), "Plaster", mesh="Cylinder")
               for i, (x, z) in enumerate([(-2.2, -8.8), (2.2, -8.8), (-2.2, -3.0), (2.2, -3.0)])]


def villa_lamps(h):
    return [lamp(f"GalleryLamp{i}", x, 0.3, h) for i, x in enumerate((-12, -6, 0, 6, 12))] + [
        lamp("HallLamp", 0, -5.5, h), lamp("DiningLamp", -5.5, -5.5, h), lamp("LoungeLamp", 2, 6, h),
        lamp("MasterLamp", -12, 6, h), lamp("LibraryLamp", -12, -5.5, h), lamp("KitchenLamp", 6, -5.5, h)]


def villa_paintings():
    return [solid(f"Art{i}", (x, 1.7, 1.48), (1.4, 1.0, 0.05), "Canvas", color=color, collide=False)
                 for i, (x, color) in enumerate([(-14, [0.7, 0.4, 0.2, 1]), (-9.5, [0.2, 0.4, 0.6, 1]),
                                                 (4.5, [0.5, 0.6, 0.3, 1]), (14, [0.6, 0.2, 0.3, 1])])]


def villa_front_rooms():
    """Library, dining room, hall, kitchen and garage along the front."""
    return [
        # library: rows of shelves to hide between, a reading desk
        *[cabinet(f"Shelf{i}", -13 + 3 * (i % 2), -7.8 + 3.4 * (i // 2), 2.0, 2.1, 0.5) for i in range(4)],
        cabinet("WallShelves", -15.7, -5.5, 0.4, 2.4, 5.0), table("ReadingDesk", -9.3, -9.3, 1.4, 0.8),
        # dining room: the long table and a sideboard
        table("DiningTable", -5.5, -5.5, 1.2, 3.6, material="Wood"), cabinet("Sideboard", -5.5, -9.6, 2.4, 0.9, 0.5),
        # hall: two benches by the door, a round table in the middle
        table("HallTable", 0, -5.5, 1.2, 1.2), rug("HallRug", 0, -6, 3, 5, [0.55, 0.15, 0.2, 1]),
        # kitchen
        counter("Counter", 6, -9.6, 5.4), counter("Island", 6, -5.8, 3.0), counter("Pantry", 8.6, -3.0, 2.4, turn=90),
        cabinet("Fridge", 3.5, -1.5, 0.9, 2.0, 0.7, material="Metal"),
        # garage: two cars and storage
        car("Saloon", 11.5, -5.5, color=(0.1, 0.2, 0.45, 1)), car("Coupe", 14.3, -5.5, color=(0.85, 0.85, 0.8, 1)),
        cabinet("GarageShelves", 15.6, -8.8, 0.6, 2.0, 2.0),
    ]


def villa_gallery():
    return [
        # gallery: plinths with statues as cover
        *[cabinet(f"Plinth{i}", x, -0.5, 0.7, 1.3, 0.6, material="Marble") for i, x in enumerate((-9, -3, 4, 10))],
    ]


def villa_back_rooms():
    """Master and guest bedrooms, lounge, security room and vault along the back."""
    return [
        # master bedroom
        bed("MasterBed", -12, 8.6, turn=0, width=2.0), cabinet("Wardrobe", -15.6, 4.5, 0.7, 2.3, 3.0),
        sofa("Chaise", -11.5, 4.3, length=1.8),
        # guest room
        bed("GuestBed", -5, 8.8, width=1.4), cabinet("GuestWardrobe", -2.6, 4.0, 0.6, 2.0, 1.6),
        # lounge: sofas round a rug, a piano, a bar
        sofa("LoungeSofa", 2, 4.5, turn=0, length=2.8), sofa("LoungeSofa2", -0.8, 6.8, turn=90, length=2.0),
        table("LoungeTable", 2, 6.6, 1.4, 0.9), rug("LoungeRug", 2, 6.4, 5, 4, [0.3, 0.25, 0.2, 1]),
        cabinet("Piano", 4.8, 8.7, 1.6, 1.2, 0.8, material="Door"), counter("Bar", 5.5, 3.5, 2.4, turn=90),
        # security room: desks and screens
        table("SecurityDesk", 8, 9.2, 2.6, 0.8), cabinet("Screens", 8, 9.8, 2.6, 1.8, 0.2, material="Metal"),
        cabinet("Lockers", 9.6, 3.5, 0.6, 2.0, 2.0, material="Metal"),
        # vault: the safe and display cases
        cabinet("Safe", 15.2, 8.8, 1.2, 1.4, 1.2, material="Metal"),
        *[cabinet(f"Display{i}", 12 + 2.2 * i, 4.5, 0.8, 1.1, 0.8, material="Glass") for i in range(2)],
    ]


def villa_grounds():
    return [
        grounds("Lawn", -26, 26, -20, 26),
        enclosure("GardenWall", -25.5, 25.5, -19.5, 25.5, height=2.8),
        # the east hedge runs from the garage's corner to the garden wall: it hides the lane where
        # the van waits, and the garage's side door, from the drive
        hedge("EastHedge", 16.0, 17.6, -19.4, -9.95, 2.6), van("Van", 21.5, -12.0),
        floor("Drive", 10.5, 14.5, -20, -10, "Stone", top=0.02, thickness=0.05),
        floor("FrontPath", -1.5, 1.5, -20, -10, "Stone", top=0.02, thickness=0.05),
        floor("Terrace", -16, 16, 10, 18, "Stone", top=0.03, thickness=0.06),
        # the pool, fenced by a low rim: nobody walks on water
        solid("PoolWater", (-2, 0.1, 14.5), (9, 0.1, 4), "Water", collide=False),
        solid("PoolRimSouth", (-2, 0.25, 12.4), (9.4, 0.5, 0.2), "Marble"),
        solid("PoolRimNorth", (-2, 0.25, 16.6), (9.4, 0.5, 0.2), "Marble"),
        solid("PoolRimWest", (-6.6, 0.25, 14.5), (0.2, 0.5, 4.0), "Marble"),
        solid("PoolRimEast", (2.6, 0.25, 14.5), (0.2, 0.5, 4.0), "Marble"),
        *[sofa(f"Lounger{i}", 6 + 2.2 * i, 14.5, turn=90, length=1.8) for i in range(3)],
        table("TerraceTable", -11, 14, 1.6, 1.6), tree("PalmWest", -19, 14, 5.0), tree("PalmEast", 19, 15, 5.0),
        tree("FrontTreeWest", -9, -15, 4.5), tree("FrontTreeEast", 7, -15, 4.2),
        hedge("FrontHedgeWest", -14, -4, -13.5, -12.7, 1.2), hedge("FrontHedgeEast", 3.5, 9, -13.5, -12.7, 1.2),
        hedge("TerraceHedge", -16, 16, 21.5, 22.5, 1.6),
    ]


def villa_content(paths):
    return [
        group("Spawn", [spawn(5, -22, -17, 45)]),
        group("Doors", [door("FrontDoor", 0, -10, "DoubleDoor"), door("TerraceDoor", 2, 10, "DoubleDoor"),
                        door("MasterTerraceDoor", -14.8, 10, door_id="MasterTerrace"),
                        door("LibraryDoor", -12, -1, door_id="Library"),
                        door("KitchenDoor", 3, -5.5, turn=90, door_id="Kitchen"),
                        door("GarageDoor", 9, -5.5, turn=90, door_id="Garage"),
                        door("GarageGalleryDoor", 12.5, -1, door_id="GarageGallery"),
                        door("GarageSideDoor", 16, -2.6, turn=90, door_id="GarageSide"),
                        door("MasterDoor", -12, 1.6, door_id="Master"),
                        door("GuestDoor", -5, 1.6, door_id="Guest"),
                        door("SecurityDoor", 8, 1.6, door_id="Security"),
                        door("VaultDoor", 10, 6.0, "LockedDoor", turn=90, door_id="Vault")]),
        group("Items", [thing("Key", "KeyPickUp", -14.6, 3.2, y=SUITE),
                        thing("Jewellery", "JewelleryBoxPickUp", -15.0, 2.6),
                        thing("Cash", "CashPickUp", 14.5, 2.6),
                        thing("Painting", "PaintingPickUp", 12.5, 8.8),
                        thing("Rifle", "RiflePickUp", 10.2, -2.4),
                        thing("Terminal", "Terminal", 7.2, 7.2)]),
        group("Hazards", [sensor("GallerySensorWest", -6.5, 0.3), sensor("GallerySensorEast", 6.5, 0.3),
                          sensor("VaultSensor", 13, 6.5)]),
        routes(paths),
    ]


def villa_routes():
    return {
        "Gallery": [(-14, 0, 0.7), (0, 0, 0.7), (0, 0, -4.3)],
        "Terrace": [(-14, 0, 19.5), (14, 0, 19.5), (14, 0, 11.5), (-14, 0, 11.5)],
        "Drive": [(8, 0, -17), (8, 0, -12), (-2, 0, -12), (-2, 0, -17)],
        "Kitchen": [(3.8, 0, -8.3), (8.3, 0, -8.3)],
        "Lounge": [(0, 0, 3), (4.5, 0, 7.6), (-1.0, 0, 9.3)],
        "Library": [(-13.5, 0, -4.0), (-9.3, 0, -6.1), (-4.2, 0, -8.3), (-12, 0, -9.3)],
    }


def the_vault(paths):
    return quest(5, "The vault",
                 "Key from the dressing room upstairs, cameras off in the security room, then the vault.",
                 [collect("FindTheKey", "Find the vault key", "Key", dialogue=say(
                      "The vault key is in the dressing room upstairs: the stairs go up from the master bedroom, west"
                      " end of the gallery.",
                      "The gallery has sensors: crouch.")),
                  collect("CamerasOff", "Switch the cameras off", "Use Terminal", dialogue=say(
                      "Now the security room, east side. Use the terminal.")),
                  collect("TakeThePainting", "Take the painting from the vault", "Painting", dialogue=say(
                      "Cameras are down. The vault is next door.")),
                  reach(5, "Leave", "Leave by the garage for the van", 21.5, -16.0, radius=2.0, dialogue=say(
                      "Out through the garage. Its side door opens on the lane behind the east hedge; the drive is"
                      " watched."))],
                 ["rifle", "takedown"], 0.012, caught=True,
                 guards=[# he starts mid-gallery on his way west, so the long stand at each point
                         # begins once he is there
                         guard("GalleryGuard", "armed", "Gallery", (-7, 0, 0.7), "the gallery guard", linger=18),
                         walker("TerraceGuard", "melee", "Terrace", paths, "the terrace guard"),
                         walker("DriveGuard", "armed", "Drive", paths, "the drive guard"),
                         walker("LoungeGuard", "melee", "Lounge", paths, "the lounge guard"),
                         walker("LibraryGuard", "melee", "Library", paths, "the librarian"),
                         walker("CookGuard", "melee", "Kitchen", paths, "the cook", linger=6)],
                 extra=[hint("DriveHint", -17, -14, "Guards walk the drive. The garage has a side door on the east.")])


HOUSES = {"House01Scene": cottage, "House02Scene": family_house, "House03Scene": villa}


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} OUTPUT_FOLDER (the repository's root to regenerate in place)")
    import make_flow_scenes
    make_flow_scenes.write_houses(sys.argv[1])
