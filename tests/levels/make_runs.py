#!/usr/bin/env python3
"""Writes the levels' scripted runs (tests/levels/level<N>-complete.input and -fail.input) from
route plans: a plan walks the player from point to point, waits, crouches, presses keys. The
script is found by playing the level headless and steering: each leg holds the stick towards
the next point, plays on a little, reads where the player got to and corrects, so a run stays
right when a house changes. The game plays along as the script is written (housebreak
--steer), so a plan costs one run of the level. Run it after changing a level (HB_JOBS plans at
a time, 3 unless told):

    tests/levels/make_runs.py build/release/app/housebreak [LEVEL...]

Every written script is then played once from the start and must end the way its plan says."""
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME = 1.0 / 31.0
CLOSE = 0.35  # metres from a point that count as there
WAIT_STEP = 0.25  # seconds between the looks at a guard or the lesson while waiting


def outcome(summary):
    return summary.get("level", {}).get("outcome", "playing")


class Game:
    """The level played headless as its script grows (housebreak --steer): script lines join the
    game's input as they are written, and the game plays on to a time when asked."""

    def __init__(self, binary, level):
        self.level = level
        self.data = tempfile.TemporaryDirectory()
        self.errors = open(os.path.join(self.data.name, "errors.log"), "w+")
        self.process = subprocess.Popen([binary, "--headless", "--level", str(level), "--steer",
                                         "--data-dir", self.data.name],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.errors, text=True)

    def send(self, line):
        self.process.stdin.write(line + "\n")

    def summary_at(self, seconds):
        """Plays on to `seconds` and returns the summary there."""
        self.send(f"run {seconds:.3f}")
        self.process.stdin.flush()
        for line in self.process.stdout:
            if line.startswith("{"):
                return json.loads(line)
        self.errors.seek(0)
        sys.exit(f"level {self.level}: the game stopped before {seconds:.2f} s\n{self.errors.read()[-2000:]}")

    def close(self):
        self.process.stdin.close()
        self.process.wait()
        self.errors.close()
        self.data.cleanup()


class Run:
    def __init__(self, binary, level):
        self.binary, self.level = binary, level
        self.game = Game(binary, level)
        self.lines = []
        self.time = 0.2
        self.axes = {"Horizontal": 0.0, "Vertical": 0.0}
        self.known = None  # (time, the summary there), once read

    def play(self, seconds):
        """Plays the script as written from the start for `seconds`: the closing line and the output."""
        with tempfile.TemporaryDirectory() as data:
            script = os.path.join(data, "run.input")
            with open(script, "w") as file:
                file.write(self.text())
            result = subprocess.run([self.binary, "--headless", "--level", str(self.level), "--seconds",
                                     f"{seconds:.3f}", "--input", script, "--data-dir", data],
                                    capture_output=True, text=True, check=False)
        closing = [line for line in result.stdout.splitlines() if line.startswith("{")]
        if not closing:
            sys.exit(f"level {self.level}: no closing line at {seconds:.2f} s\n{result.stdout[-2000:]}{result.stderr}")
        return json.loads(closing[-1]), result.stdout

    def now(self):
        """The summary at self.time."""
        if self.known is None or self.known[0] != self.time:
            self.known = (self.time, self.game.summary_at(self.time))
        return self.known[1]

    def advance(self, seconds):
        """Plays on to `seconds` and returns the summary there."""
        self.time = seconds
        return self.now()

    def at(self, line):
        self.lines.append(f"{self.time:.3f} {line}")
        self.game.send(self.lines[-1])

    def stick(self, horizontal, vertical):
        for name, value in (("Horizontal", horizontal), ("Vertical", vertical)):
            value = round(value, 3)
            if value != self.axes[name]:
                self.axes[name] = value
                self.at(f'axis "{name}" {value}')

    def push_towards(self, summary, dx, dz):
        """Holds the stick along the floor direction (dx, dz): the stick is read against the
        camera's heading."""
        yaw = math.radians(summary["camera"]["lookAngle"])
        forward = (math.sin(yaw), math.cos(yaw))
        right = (math.cos(yaw), -math.sin(yaw))
        self.stick(dx * right[0] + dz * right[1], dx * forward[0] + dz * forward[1])

    def go(self, x, z, speed):
        """Walks to (x, z), looking again each time half the way should be behind."""
        summary = self.now()
        for _ in range(400):
            if outcome(summary) != "playing":
                return summary
            dx, dz, distance = way_to(summary, x, z)
            if distance < CLOSE:
                self.stick(0, 0)
                return summary
            self.push_towards(summary, dx / distance, dz / distance)
            summary = self.advance(self.time + min(max(0.5 * distance / speed, 2 * FRAME), 1.5))
        sys.exit(f"level {self.level}: never reached ({x}, {z}); at {summary['player']['position']}")

    def face(self, x, z):
        """Turns the player towards a point with a short push of the stick: a take-down needs the
        guard straight ahead, whichever way the last step of a walk pointed."""
        summary = self.now()
        dx, dz, distance = way_to(summary, x, z)
        self.push_towards(summary, dx / distance, dz / distance)
        self.time += 4 * FRAME
        self.stick(0, 0)
        self.time += 4 * FRAME

    def wait_for(self, what, ready):
        """Plays on where the player stands until `ready(summary)` holds, looking every
        WAIT_STEP seconds."""
        for _ in range(400):
            summary = self.advance(self.time + WAIT_STEP)
            if ready(summary):
                return
            if outcome(summary) != "playing":
                sys.exit(f"level {self.level}: the level ended {outcome(summary)} at {self.time:.1f} s "
                         f"waiting for {what} ({summary['level'].get('failureText', '')})")
        sys.exit(f"level {self.level}: {what} never came")

    def await_lesson(self, step):
        """Plays on until the tutorial shows `step`: its moves count only while it is shown."""
        def shown(summary):
            tutorial = summary.get("tutorial") or {}
            return tutorial.get("current") == step and tutorial.get("phase") == "step running"
        if not shown(self.now()):
            self.wait_for(f"the lesson's {step}", shown)

    def await_guard(self, name, ready):
        """Waits where the player stands until `ready(before, now)` holds for the guard's
        positions WAIT_STEP seconds apart: a gap in his round."""
        def position(summary):
            guard = next((g for g in summary.get("guards", []) if g["name"].endswith("/" + name)), None)
            if guard is None:
                sys.exit(f"level {self.level}: no guard {name}")
            return guard["position"]
        last = [position(self.now())]

        def gap(summary):
            before, last[0] = last[0], position(summary)
            return ready(before, last[0])
        self.wait_for(f"a gap in {name}'s round", gap)

    def text(self):
        return "\n".join(self.lines) + "\n"


def way_to(summary, x, z):
    """From the player to (x, z) on the floor: (dx, dz, distance)."""
    px, _, pz = summary["player"]["position"]
    return x - px, z - pz, math.hypot(x - px, z - pz)


def perform(run, plan):
    speed = 2.0
    for step in plan:
        kind, *args = step
        if kind == "go":
            run.go(*args, speed)
        elif kind == "face":
            run.face(*args)
        elif kind == "wait":
            run.time += args[0]
        elif kind == "until":
            run.time = max(run.time, args[0])
        elif kind == "crouch":
            run.at('press "Jump"')
            run.time += 2 * FRAME
            run.at('release "Jump"')
            run.time += 2 * FRAME
            speed = 1.0 if args[0] else 2.0
        elif kind == "key":
            run.at(f"key {args[0]}")
            run.time += args[1] if len(args) > 1 else 0.1
        elif kind == "look":
            run.at(f'axis "Mouse X" {args[0]}')
            run.time += args[1]
            run.at('axis "Mouse X" 0')
            run.time += FRAME
        elif kind == "lesson":
            run.await_lesson(args[0])
        elif kind == "guard":
            run.await_guard(*args)
        elif kind == "note":
            run.lines.append(f"# {args[0]}")
        else:
            sys.exit(f"unknown step {kind}")


# Each level's plan for a run that completes it, and for the levels with a rule to break, one
# that breaks it. Points are (x, z) on the level's floor; the stick is steered against the
# camera's heading, whichever way the spawn faces.
PLANS = {
    (0, "complete"): [
        ("note", "The lesson: in at the gate, look round, crouch, the money by the west hedge, in by the side door,"
                 " the guard from behind through the living room; then the jewellery box from the bedroom and out"
                 " of the front gate."),
        ("lesson", "Walk"), ("go", 0, -13.0), ("go", 0, -11.5), ("lesson", "Look"), ("look", 0.5, 0.8),
        ("look", -0.5, 0.8), ("lesson", "Crouch"), ("crouch", True), ("lesson", "TakeTheMoney"),
        ("go", -5.0, -10.8), ("go", -12.0, -10.8), ("key", "E", 1.5), ("lesson", "OpenTheDoor"),
        ("go", -10.0, -4.0), ("go", -10.0, 3.8), ("go", -8.5, 3.8), ("go", -6.1, 3.8), ("go", -6.1, 2.2),
        ("go", -3.0, -0.8), ("go", -2.2, 0.6), ("go", -0.8, 0.5), ("go", 0, -0.7),
        ("go", 0, 0.05), ("face", 0, 1.2), ("key", "E", 4.0),
        # The man on the floor fills the hall: back through the living room to the corridor and the
        # bedroom, and the same way to the front door.
        ("go", -2.2, 0.6), ("go", -3.0, 1.9), ("go", -6.1, 2.2), ("go", -6.1, 3.8), ("go", -3.5, 3.8),
        ("go", -3.5, 5.4), ("go", -3.1, 6.8), ("key", "E", 1.5),
        ("go", -3.5, 5.3), ("go", -3.5, 3.8), ("go", -6.1, 3.8), ("go", -6.1, 2.2), ("go", -3.0, 1.9),
        ("go", -2.2, 0.6), ("go", -0.8, -0.2), ("go", 0, -1.0), ("go", 0, -5.0), ("go", 0, -13.5), ("go", 0, -15.5),
        ("wait", 4.0)],
    (1, "complete"): [
        ("note", "Along the outside of the west hedge, in by the woodpile gap when the yard guard is east, the side"
                 " door, the key from the bedroom, the study past the sensor, and out the same way."),
        ("go", -18.5, -12), ("go", -18.5, 7.4), ("go", -16.5, 7.4),
        ("guard", "YardGuard", lambda a, b: b[0] > 4.0),
        ("crouch", True), ("go", -13.5, 7.4), ("go", -10.8, 5.6), ("go", -8.5, 3.8), ("go", -6.2, 3.8),
        ("go", -3.5, 3.8), ("go", -3.5, 5.4), ("go", -1.6, 6.3), ("key", "E", 1.5),
        ("go", -3.5, 5.3), ("go", -3.5, 3.8), ("go", 4.8, 3.8), ("go", 4.8, 5.0), ("go", 5.4, 5.4),
        ("key", "E", 1.5), ("go", 4.8, 5.0),
        ("guard", "InsideGuard", lambda a, b: b[0] > a[0] and b[0] > 4.0),
        ("go", 4.8, 3.8), ("go", -6.2, 3.8), ("go", -8.5, 3.8),
        # Out of the line through the hall's arches and the open side door, where the man in the
        # kitchen looks along the house.
        ("go", -9.0, 5.6), ("guard", "YardGuard", lambda a, b: b[0] > 4.0),
        ("go", -10.8, 5.6), ("go", -13.5, 7.4), ("go", -16.5, 7.4), ("crouch", False), ("go", -18.5, 7.4),
        ("go", -18.5, -15.0), ("wait", 4.0)],
    (1, "fail"): [
        ("note", "In at the front gate and the front door, straight at the man in the front rooms."),
        ("go", -18.5, -15.5), ("go", 0, -15.5), ("go", 0, -5), ("go", 0, -1), ("go", 0, 0.5),
        ("go", 2.8, 0.4), ("wait", 10.0)],
    (2, "complete"): [
        ("note", "In at the east gap, the gardener from behind, round the back of the house to the side door, the"
                 " jewellery box from the bedroom, the painting, and out of the gate in time when the front garden"
                 " guard walks east."),
        ("crouch", True), ("go", 18.5, 4.0), ("go", 13.8, 4.0), ("go", 12.3, 2.4), ("go", 12.3, 4.2),
        ("key", "E", 4.0), ("go", 13.6, 5.0), ("go", 13.6, 11.0), ("go", 4.0, 9.4), ("go", -8.0, 9.4),
        ("go", -8.0, 5.0), ("go", -8.5, 3.8), ("go", -6.2, 3.8), ("go", -3.5, 3.8), ("go", -3.5, 5.4),
        ("go", -3.1, 6.8), ("key", "E", 1.5), ("go", -3.5, 5.3), ("go", -3.5, 3.8), ("go", -6.2, 3.8),
        ("go", -6.1, 2.2), ("go", -3.0, 1.9), ("key", "E", 2.0), ("crouch", False),
        ("go", -6.1, 2.2), ("go", -6.2, 3.8), ("go", -9.0, 3.8), ("go", -10.0, 0.0),
        ("guard", "FrontGuard", lambda a, b: b[0] > a[0] and b[0] > 2.0),
        ("go", -10.0, -10.8), ("go", -1.0, -11.5), ("go", 0, -13.5), ("go", 0, -16.5), ("wait", 4.0)],
    (3, "complete"): [
        ("note", "In by the front door crouched, past the hall sensor while the living-room guard checks the"
                 " kitchen, up the stairs, the painting in the study; back on the landing until he walks off to"
                 " the far corner of the living room, then down the stairs, through the hall and back to the van."),
        ("go", -1.5, -12), ("crouch", True), ("go", -1.5, -7.5),
        # He sees the hall through the living room's arch but for when he checks the kitchen.
        ("guard", "LivingGuard", lambda a, b: b[2] > a[2] and b[2] > 2.0),
        ("go", -1.5, -4.5), ("go", -2.5, -0.5), ("go", -2.5, 2.0), ("go", -3.3, 2.8), ("go", -3.3, 5.1),
        ("go", 3.6, 5.1), ("go", 3.6, 3.6), ("go", -2.0, 3.6), ("go", -4.5, 3.4), ("go", -6.5, 2.8),
        ("go", -8.0, 2.6), ("key", "E", 2.0),
        ("go", -6.5, 2.8), ("go", -4.5, 3.4), ("go", -2.0, 3.6), ("go", 3.6, 3.6), ("go", 3.6, 5.1),
        # Coming back from the kitchen he looks through both arches at the hall and the front door:
        # down the stairs once he has turned for the corner of the living room, out before he is back.
        ("guard", "LivingGuard", lambda a, b: b[2] < a[2] and b[2] < -2.0),
        ("go", -3.3, 5.1), ("go", -3.3, 2.8), ("go", -2.5, 2.0), ("go", -2.5, -0.5), ("go", -1.5, -4.5),
        ("go", -1.5, -7), ("go", -1.5, -12), ("go", 4.0, -14.5), ("wait", 4.0)],
    (3, "fail"): [
        ("note", "Round the side into the back yard, in the open where the yard guard sees from afar."),
        ("go", 10.8, -9), ("go", 10.8, 7.0), ("go", 0, 11.0), ("wait", 20.0)],
    (4, "complete"): [
        ("note", "Lie low after the dive, the watchman from behind, then the back door, kitchen and stairs when the"
                 " hall guard has gone, and along the corridor to the study when the guard upstairs looks away."),
        ("until", 1.0), ("wait", 22.0), ("crouch", True), ("go", 6.5, 12.5), ("go", 6.2, 7.2), ("go", 6.2, 6.8),
        ("go", 8.3, 6.8), ("key", "E", 4.0), ("go", 7.6, 6.8),
        ("guard", "HallGuard", lambda a, b: b[2] < a[2] and b[2] < 0.0),
        ("go", 7.6, 4.5), ("go", 3.8, 4.5), ("go", 3.8, 2.5), ("go", 2.0, 2.5),
        ("go", -3.3, 2.8), ("go", -3.3, 5.1), ("go", 4.2, 5.1), ("go", 4.2, 3.6),
        ("guard", "UpstairsGuard", lambda a, b: b[0] < a[0]),
        ("go", -2.0, 3.6), ("go", -4.5, 3.4), ("go", -6.5, 3.0), ("wait", 4.0)],
    (5, "complete"): [
        ("note", "In by the terrace door, the key from the dressing room upstairs, behind the gallery guard to the"
                 " terminal, the vault, and out by the garage's side door, down the lane behind the east hedge to"
                 " the van."),
        ("go", -21, -16), ("go", -19, 11.2), ("go", -14.8, 11.2), ("crouch", True), ("go", -14.8, 8.5),
        # Up the flight along the bedroom's east wall to the dressing room, and down again.
        ("go", -13.5, 2.2), ("go", -8.95, 2.15), ("go", -8.95, 9.2), ("go", -10.8, 9.3), ("go", -14.6, 3.8),
        ("key", "E", 1.5), ("go", -10.8, 9.3), ("go", -8.95, 9.2), ("go", -8.95, 2.3), ("go", -12, 2.4),
        # He stands in the hall with his back to the gallery long enough to cross it; the waits
        # only skip ahead to about when he leaves, the guard's own move is what starts each leg.
        ("until", 46.0), ("guard", "GalleryGuard", lambda a, b: b[2] < a[2] and b[2] < -2.5),
        ("go", -12, 0.7), ("go", 8, 0.7), ("go", 8, 2.8),
        ("go", 7.6, 6.3), ("key", "E", 2.6), ("go", 8.8, 6.0), ("go", 11, 6.0),
        ("go", 12.3, 8.2), ("key", "E", 2.0), ("go", 11, 6.0), ("go", 8.8, 6.0), ("go", 8, 2.8),
        ("until", 70.0), ("guard", "GalleryGuard", lambda a, b: b[0] < a[0] and b[0] < -3.0), ("go", 8, 0.7),
        ("go", 12.5, 0.7), ("go", 12.9, -2.5),
        # Out by the garage's side door, where the hedge hides the lane to the van from the drive.
        ("go", 15.2, -2.6), ("go", 17.4, -2.6), ("crouch", False), ("go", 19.5, -3.5), ("go", 19.5, -15.0),
        ("go", 21.0, -16.0), ("wait", 4.0)],
    (5, "fail"): [
        ("note", "Walk up the drive into the guard's arms."),
        ("go", -8, -16), ("go", 5, -14), ("wait", 15.0)],
}


def write(binary, key):
    """Plays the plan `key` into a script, writes it and plays it once more from the start.
    Returns the line to print, and the end of the log when the run did not end as planned."""
    level, outcome_wanted = key
    run = Run(binary, level)
    try:
        perform(run, PLANS[key])
    except SystemExit as stop:
        return f"level {level} {outcome_wanted}: not written", str(stop)
    finally:
        run.game.close()
    summary, log = run.play(run.time)
    expected = "complete" if outcome_wanted == "complete" else "failed"
    path = os.path.join(HERE, f"level{level}-{outcome_wanted}.input")
    with open(path, "w") as file:
        file.write(f"# Level {level}: a run that ends \"{expected}\". Written by make_runs.py; "
                   f"play it with housebreak --headless --level {level} --input.\n")
        file.write(run.text())
        file.write(f"# The run ends after {run.time:.1f} s.\n")
    report = f"level {level} {outcome_wanted}: {outcome(summary)} after {run.time:.1f} s -> {path}"
    return report, (None if outcome(summary) == expected else log[-3000:])


def main():
    binary = os.path.abspath(sys.argv[1])
    wanted = {int(arg) for arg in sys.argv[2:]}
    keys = [key for key in PLANS if not wanted or key[0] in wanted]
    with ProcessPoolExecutor(max_workers=int(os.environ.get("HB_JOBS", "3"))) as pool:
        results = list(pool.map(write, [binary] * len(keys), keys))
    for report, failure in results:
        print(report)
        if failure:
            print(failure)
    if any(failure for _, failure in results):
        sys.exit(1)


if __name__ == "__main__":
    main()
