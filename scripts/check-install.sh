#!/usr/bin/env bash
# Installs a build into a throwaway prefix, moves that prefix elsewhere and runs the game from there:
# --version, then a minute of the headless simulator on the installed data, then without it and with
# --data. So the install is whole and the game finds its data beside itself, never through a path of
# the tree it was built from. Usage: scripts/check-install.sh BUILD_DIR (ctest and .ci/run call it).
set -euo pipefail
build=$(cd "${1:?usage: scripts/check-install.sh BUILD_DIR}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
source_data="$(sed -n 's/^cinema_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")/data"
work=$(mktemp -d "${TMPDIR:-/tmp}/cinema-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-install: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/installed" >/dev/null
# Whatever the game found through a path fixed when it was built is gone once the prefix moves.
mv "$work/installed" "$work/moved"
game="$work/moved/bin/cinema"
data="$work/moved/share/cinema/data"
[[ -x $game ]] || fail "no executable at $game"
[[ -f $data/scenes/1.json ]] || fail "no data installed in $data"
if grep -qF "$source_data" "$game"; then fail "the installed game names the source tree's data $source_data"; fi

cd "$work"
answer=$("$game" --version) || fail "--version failed"
[[ $answer == "cinema $version"* ]] || fail "--version says '$answer', not cinema $version"
summary=$("$game" sim --minutes 1 2>"$work/err") || fail "sim on the installed data failed: $(cat "$work/err")"
grep -q "^Speed: " <<<"$summary" || fail "sim printed no summary: $summary"

mv "$data" "$work/data"
if "$game" sim --minutes 1 >/dev/null 2>"$work/err"; then fail "sim ran with no data installed"; fi
grep -qF "is no folder); give --data DIR" "$work/err" || fail "no data, and the reason is: $(cat "$work/err")"
"$game" --data "$work/data" sim --minutes 1 >/dev/null 2>"$work/err" || fail "sim --data failed: $(cat "$work/err")"
echo "check-install: cinema $version installed, moved and run with its own data"
