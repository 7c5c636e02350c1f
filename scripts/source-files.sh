#!/usr/bin/env bash
# Lists the project's own files, NUL-separated, relative to its root: what git
# tracks or would track, as the tree stands; from an unpacked archive (or
# without git), the tree less what builds and the set-up make.
set -euo pipefail
cd "$(dirname "$0")/.."
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done
else
  find . \( -path './build*' -o -path ./fuzz-corpus -o -name .git -o -name node_modules \) -prune \
    -o \( -type f -o -type l \) ! -name '*.png.tmp' -printf '%P\0'
fi
