#!/bin/sh
# Writes the stored summaries and last frames of FrameReferenceTest afresh with the given build
# of the game (default build/dev/skewpoise). Only for a change meant to alter what is shown.
set -e
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/dev/skewpoise}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
    name=$1
    shift
    rm -rf "$data/store"
    "$game" --headless --data-dir "$data/store" "$@" --summary --screenshot "$here/$name.png" >"$here/$name.summary" 2>/dev/null
}
# Keep in step with the cases of tests/app/FrameReferenceTest.cpp.
run title --frames 30
run selection --script "$here/selection.script" --frames 70
run g1-l6-falling --game 1 --level 6 --level-file "$here/g1-l6.level" --script "$here/g1-l6.script" --frames 300
run g2-l38-strike --game 2 --level 38 --level-file "$here/g2-l38.level" --script "$here/g2-l38.script" --frames 1700
run g3-l20-end --game 3 --level 20 --level-file "$here/g3-l20.level" --script "$here/g3-l20.script" --frames 1720
