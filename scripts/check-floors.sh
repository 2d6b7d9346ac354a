#!/usr/bin/env bash
# Refuses an include that climbs: inside game/, a file may include its own folder and the folders
# below it, never one above. The order is the one docs/design.md opens with; keep the two together.
set -euo pipefail
cd "$(dirname "$0")/.."

floors=(services core widgets agents decor economy venues progression interface startup)

declare -A rank
for i in "${!floors[@]}"; do rank[${floors[$i]}]=$i; done

status=0
while IFS= read -r file; do
  folder=${file#game/}
  folder=${folder%%/*}
  if [[ -z ${rank[$folder]+set} ]]; then
    echo "$file: sits in game/$folder, which is no floor (floors, bottom to top: ${floors[*]})"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    [[ -z ${rank[$target]+set} ]] && continue
    if (( rank[$target] > rank[$folder] )); then
      echo "$file:$line: includes game/$target/, which is above $folder/ (floors, bottom to top: ${floors[*]})"
      status=1
    fi
  done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/[^/"]+/' "$file" |
           sed -E 's@^([0-9]+):.*"game/([^/"]+)/$@\1:\2@')
done < <(find game -type f \( -name '*.h' -o -name '*.cpp' \) ! -path 'game/CMakeLists.txt' | sort)

if (( status != 0 )); then
  echo "An include climbs a floor: a lower floor that must tell an upper one raises an event or takes a hook (docs/design.md, Floors)."
fi
exit $status
