#!/usr/bin/env python3
"""Plays every scripted level run (tests/levels/level<N>-complete.input and -fail.input) with the
native game and with the web build under Node, and fails unless both end the level the same way.

    tests/web/level_runs.py NATIVE_HOUSEBREAK WEB_HOUSEBREAK_JS

Each run plays as the level-run tests play it: from --level N, until 20 s after the script's last
event. The closing hashes are compared too and reported: the web build's maths library is not
the desktop's, so the world can part by a last bit and still end the level the same way."""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
AFTER_LAST_EVENT = 20


def seconds_for(script):
    last = 0.0
    with open(script) as file:
        for line in file:
            match = re.match(r"\s*([0-9][0-9.]*)\s", line)
            if match:
                last = float(match.group(1))
    return int(last) + 1 + AFTER_LAST_EVENT


def closing_line(command, data):
    started = time.monotonic()
    env = dict(os.environ, HOUSEBREAK_ASSETS=os.path.join(ROOT, "assets"))
    result = subprocess.run(command + ["--data-dir", data], capture_output=True, text=True, env=env, check=False)
    lines = [line for line in result.stdout.splitlines() if line.startswith("{")]
    if result.returncode != 0 or not lines:
        tail = (result.stdout + result.stderr)[-1500:]
        raise RuntimeError(f"{' '.join(command)} exited {result.returncode}:\n{tail}")
    return json.loads(lines[-1]), time.monotonic() - started


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    native, web = sys.argv[1], sys.argv[2]
    runs = sorted(glob.glob(os.path.join(ROOT, "tests", "levels", "level*-*.input")))
    passed = failed = 0
    times = {"native": 0.0, "web": 0.0}
    for script in runs:
        level = re.match(r"level([0-9]+)-", os.path.basename(script)).group(1)
        arguments = ["--headless", "--level", level, "--input", script, "--seconds", str(seconds_for(script))]
        with tempfile.TemporaryDirectory() as native_data, tempfile.TemporaryDirectory() as web_data:
            try:
                native_line, native_time = closing_line([native] + arguments, native_data)
                web_line, web_time = closing_line(["node", web] + arguments, web_data)
            except RuntimeError as error:
                print(f"FAIL {os.path.basename(script)}: {error}")
                failed += 1
                continue
        times["native"] += native_time
        times["web"] += web_time
        native_outcome = native_line.get("level", {}).get("outcome")
        web_outcome = web_line.get("level", {}).get("outcome")
        same_hash = native_line.get("hash") == web_line.get("hash")
        verdict = "ok" if native_outcome == web_outcome else "FAIL"
        print(f"{verdict} {os.path.basename(script)}: native {native_outcome} ({native_time:.1f} s), "
              f"web {web_outcome} ({web_time:.1f} s), hashes {'equal' if same_hash else 'differ'}")
        if native_outcome == web_outcome:
            passed += 1
        else:
            failed += 1
    print(f"level runs: native {times['native']:.1f} s, web under Node {times['web']:.1f} s")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not runs else 0


if __name__ == "__main__":
    sys.exit(main())
