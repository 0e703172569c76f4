#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# Puts the project's two licence lines at the head of every source file that
# lacks them, in the file's own comment syntax: after the #! line of a
# script, after the XML declaration of an XML file. A file that already
# names its licence is left as it is, so a second run changes nothing.
# Files that cannot hold a comment (pictures, icon drawings, fuzzing seeds,
# the joke dictionary's source) are covered by .reuse/dep5 instead and
# skipped here; a file of a kind not known below is listed at the end, and
# the script then fails, so that it gets a comment style here or a stanza in
# .reuse/dep5.
#
#   scripts/spdx-headers.sh [FILE...]    the files given, or every file git
#                                        tracks or would track
#
# Then `reuse lint` tells whether the whole tree is covered.
set -euo pipefail
cd "$(dirname "$0")/.."

# REUSE-IgnoreStart
copyright_line='SPDX-FileCopyrightText: The Лотвиза developers'
licence_line='SPDX-License-Identifier: MIT'
licence_tag='SPDX-License-Identifier:'
# REUSE-IgnoreEnd

# The comment style of a file, from its name (or its #! line): line prefix
# and suffix, as "prefix|suffix"; "skip" for what .reuse/dep5 covers or
# REUSE itself leaves out; empty when unknown.
style_of() {
  local file=$1 name=${1##*/}
  case "$file" in
    LICENSE | LICENSES/* | .reuse/* | */.gitkeep) echo skip; return ;;
    docs/*.png | ui/icons/*.png | ui/icons/*.mvg | fuzz/corpus/*) echo skip; return ;;
    tests/*/data/* | tests/*/fixtures/* | dictionaries/jokes.txt | packaging/copyright)
      echo skip; return ;;
  esac
  case "$name" in
    *.cpp | *.cc | *.c | *.h | *.hpp) echo '// |' ;;
    CMakeLists.txt | *.cmake | *.cmake.in) echo '# |' ;;
    *.sh | *.bash | *.py | *.supp | *.toml | *.yml | *.yaml | .clang-format | .gitignore) echo '# |' ;;
    *.desktop | *.desktop.in) echo '# |' ;;
    *.ui | *.qrc | *.svg | *.xml | *.xml.in | *.md) echo '<!-- | -->' ;;
    *.[1-9] | *.[1-9].in | *.man) echo '.\" |' ;;
    *)
      # Scripts without an extension, such as .ci/run.
      if head -c 2 "$file" | grep -q '^#!'; then echo '# |'; fi
      ;;
  esac
}

changed=0 unknown=()
add_header() {
  local file=$1 style prefix suffix first header
  style=$(style_of "$file")
  [ "$style" = skip ] && return
  # Already licensed: the tag in the file's first lines.
  head -n 15 "$file" | grep -qF "$licence_tag" && return
  if [ -z "$style" ]; then
    unknown+=("$file")
    return
  fi
  prefix=${style%%|*} suffix=${style#*|}
  header="$prefix$copyright_line$suffix"$'\n'"$prefix$licence_line$suffix"

  # A blank line between the header and what follows, except in a manual
  # page, where it would be printed.
  [ "$prefix" = '.\" ' ] || header+=$'\n'

  first=$(head -n 1 "$file")
  local tmp
  tmp=$(mktemp)
  if [[ "$first" == '#!'* || "$first" == '<?xml'* ]]; then
    # The #! line and the XML declaration must stay first.
    { printf '%s\n' "$first" "$header"; tail -n +2 "$file"; } >"$tmp"
  else
    { printf '%s\n' "$header"; cat "$file"; } >"$tmp"
  fi
  # Keep the file's mode (scripts stay executable).
  cat "$tmp" >"$file"
  rm -f "$tmp"
  echo "header added: $file"
  changed=$((changed + 1))
}

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files --cached --others --exclude-standard | sort -u)
fi
for file in "${files[@]}"; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  add_header "$file"
done

echo "$changed file(s) given a header"
if [ ${#unknown[@]} -gt 0 ]; then
  echo "No comment style known for these; give them one here or a stanza in .reuse/dep5:" >&2
  printf '  %s\n' "${unknown[@]}" >&2
  exit 1
fi
