#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what .clang-format makes of it, and says how to fix it.
set -euo pipefail
cd "$(dirname "$0")/.."
differ=()
while IFS= read -r file; do
  clang-format --style=file "$file" | cmp -s - "$file" || differ+=("$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
[[ ${#differ[@]} -eq 0 ]] && exit 0
echo "These files differ from .clang-format:"
printf '  %s\n' "${differ[@]}"
echo "Fix them with: clang-format -i ${differ[*]}"
exit 1
