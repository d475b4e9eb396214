#!/usr/bin/env python3
"""Regenerates the scenes from assets/scenes/make_flow_scenes.py into a temporary folder and
compares every file it writes with the checked-in one, so that a hand edit of a generated scene
or a generation left stale after a change to the scripts fails.

    tests/levels/check_generated_scenes.py [REPOSITORY_ROOT]"""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "assets", "scenes", "make_flow_scenes.py")


def written_files(folder):
    for directory, _, names in os.walk(folder):
        for name in names:
            yield os.path.relpath(os.path.join(directory, name), folder)


def main():
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, SCRIPT, out], check=True)
        files = sorted(written_files(out))
        stale = [path for path in files
                 if not os.path.exists(os.path.join(ROOT, path))
                 or not filecmp.cmp(os.path.join(out, path), os.path.join(ROOT, path), shallow=False)]
    for path in stale:
        print(f"{path}: differs from what {os.path.relpath(SCRIPT, ROOT)} writes; "
              f"run it with the repository's root as the output folder")
    if not files:
        sys.exit("the scene scripts wrote nothing")
    print(f"{len(files) - len(stale)} of {len(files)} generated files match")
    sys.exit(1 if stale else 0)


if __name__ == "__main__":
    main()
