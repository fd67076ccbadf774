#!/bin/bash
# Fails when a file of the program includes a header that its own library may
# not use, so that the toolkit's libraries keep their one-way dependencies.
#   check-includes.sh [src folder]    (default: the src/ beside tests/)
set -u
src=${1:-$(cd "$(dirname "$0")/../../src" && pwd)}

# Each library with those it may include from; src/Tunepack.cpp is "main".
declare -A may_use=(
  [winapi]=""
  [text]=""
  [frame]="winapi"
  [controls]="frame text winapi"
  [accessibility]="controls frame text winapi"
  [units]="controls text winapi"
  [main]="units accessibility controls text winapi"
)

# Headers that only the files matching the pattern (paths under src/) may
# include, beyond their own library's: the chooser's drop-down list, and the
# storage behind TStrings, which only its own code and the search may see.
declare -A only_for=(
  [vcl/controls/DropDownList.h]="vcl/controls/(DropDownList|FlatComboBox)\.cpp"
  [vcl/text/StringsStorage.h]="vcl/text/Classes\.cpp|units/Unit2\.cpp"
  [vcl/text/PackedTexts.h]="vcl/text/.*"
  [vcl/text/TextWriter.h]="vcl/text/.*"
  [vcl/text/CopyShort.h]="vcl/text/.*"
  [vcl/text/StringView.h]="vcl/text/.*"
)

library_of() {
  case $1 in
    Tunepack.cpp) echo main ;;
    units/*) echo units ;;
    vcl/*/*) local rest=${1#vcl/}; echo "${rest%%/*}" ;;
    *) echo unknown ;;
  esac
}

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

cd "$src" || exit 1
mapfile -t files < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "no sources under $src" >&2
  exit 1
fi
for file in "${files[@]}"; do
  own=$(library_of "$file")
  if [ -z "${may_use[$own]+set}" ]; then
    fault "$file: in no library (a folder of its own under src/vcl needs a line here)"
    continue
  fi
  while IFS=: read -r line header; do
    header=${header#*\"}
    header=${header%%\"*}
    used=$(library_of "$header")
    if [ "$used" != "$own" ] && [[ " ${may_use[$own]} " != *" $used "* ]]; then
      fault "$file:$line: includes $header, but $own may use only: ${may_use[$own]:-nothing of the layer}"
    fi
    if [ -n "${only_for[$header]+set}" ] && [[ ! $file =~ ^(${only_for[$header]})$ ]]; then
      fault "$file:$line: includes $header, which is for ${only_for[$header]} alone"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
  # The X11 client library stays inside the frame's own sources.
  if [ "$own" != frame ] || [[ $file == *.h ]]; then
    while IFS=: read -r line _; do
      fault "$file:$line: includes xcb, which only the frame's own sources may use"
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<xcb/' "$file")
  fi
done

if [ $faults -gt 0 ]; then
  echo "$faults forbidden include(s) in ${#files[@]} files" >&2
  exit 1
fi
echo "${#files[@]} files, every include within its library's directions"
