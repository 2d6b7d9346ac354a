#!/usr/bin/env bash
# Copies the game's interface (its templates and the pictures they and the tracks name) into the test
# data folders, whose scenes place the same panels over their own zones. A data folder is a root of
# its own: nothing in it may lead outside, so the test data carries copies. Run it after changing the
# interface in data/; tests/game/InterfaceCopiesTest.cpp fails while a copy differs.
set -euo pipefail
cd "$(dirname "$0")/.."
for target in tests/data/zones; do
  for folder in templates/ui textures/ui textures/Icons; do
    rm -rf "$target/$folder"
    mkdir -p "$(dirname "$target/$folder")"
    cp -R "data/$folder" "$target/$folder"
  done
done
