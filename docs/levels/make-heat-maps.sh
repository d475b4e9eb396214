#!/usr/bin/env bash
# Redraws the perception heat maps of the six levels beside this script.
# Usage: docs/levels/make-heat-maps.sh [path/to/housebreak]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../../build/release/app/housebreak}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for level in 0 1 2 3 4 5; do
  "$game" --data-dir "$data" map --level "$level" --scale 12 --heat "$here/level$level-heat.png"
done
