#!/usr/bin/env bash
# Takes the README's screenshots of the real designer on the sample inventory, in a virtual X server.
# Usage: scripts/screenshot.sh   (after ./run.sh or ./test.sh has built the designer)
set -euo pipefail
cd "$(dirname "$0")/.."

designer=build/src/app/tarvane-designer
[ -x "$designer" ] || { echo "Build the designer first (./run.sh or ./test.sh)." >&2; exit 1; }
mkdir -p docs
for view in editor sandbox; do
    extra=()
    [ "$view" = sandbox ] && extra=(--sandbox)
    xvfb-run -a -s "-screen 0 1280x800x24" "$designer" examples/crafting/crafting.iff "${extra[@]}" \
        --screenshot "docs/screenshot-$view.png"
    echo "docs/screenshot-$view.png"
done
