#!/usr/bin/env bash
# Checks that the test suite notices faults: applies the one-line changes of
# scripts/mutants.txt one at a time to a copy of the tree, rebuilds, runs the
# offscreen test suite and reports which changes it did not catch. Run by
# hand, not by CI; the work tree is only read.
#
# The copy is kept in <build>/tree and updated file by file from the work tree
# (tracked and untracked files, not ignored ones), so that each run and each
# change rebuilds only what changed.
#
# Usage: scripts/mutants.sh [options]
#   --build DIR     build folder, reused between runs (default: <repo>/build-mut)
#   --list FILE     the changes (default: scripts/mutants.txt)
#   --only N,M,...  only the changes with these numbers
#   --all-tests     also the real-window and desktop tests (they need X, window
#                   managers and a compositor; see README.md); the package's
#                   checks never run: no change here touches the package
#   --skip REGEX    also leave out the tests that REGEX matches (one that
#                   fails without any change, say, while it is being fixed)
#   --check         only check that every change matches exactly one line
# Environment: TEST_TIMEOUT  seconds a test may take (default 300)
# Exits 0 when the suite caught every change, 1 when a change survived or did
# not build, 2 on a list that does not fit the tree or a suite that fails
# before any change.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$root/build-mut
list=$here/mutants.txt
only=
exclude='^(desktop_|realwindow|package_)'
skip=
check_only=0
jobs=$(nproc)

while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(realpath -m "$2"); shift 2 ;;
    --list) list=$(realpath "$2"); shift 2 ;;
    --only) only=",$2,"; shift 2 ;;
    --all-tests) exclude='^package_'; shift ;;
    --skip) skip=$2; shift 2 ;;
    --check) check_only=1; shift ;;
    *) sed -n '11,24p' "$0" >&2; exit 2 ;;
  esac
done
tree=$build/tree
out=$build/build
if [ -n "$skip" ]; then
  exclude="${exclude:+$exclude|}$skip"
  echo "mutants: leaving out the tests that match $skip"
fi

# --- the list ---------------------------------------------------------------
# Entries: "@ file | why", an optional "in <line>", "- <line>", an optional
# "+ <line>"; "#" starts a comment.
files=() whys=() scopes=() originals=() replacements=() replaced=()
add_entry() {
  [ -n "${entry_file:-}" ] || return 0
  if [ -z "${entry_original:-}" ]; then
    echo "mutants: $list: the change \"$entry_why\" has no \"-\" line" >&2
    exit 2
  fi
  files+=("$entry_file") whys+=("$entry_why") scopes+=("$entry_scope")
  originals+=("$entry_original") replacements+=("$entry_replacement") replaced+=("$entry_replaced")
  entry_file=
}
entry_file=
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    '#'* | '') ;;
    '@ '*)
      add_entry
      spec=${line#@ }
      entry_file=$(sed 's/ *|.*//' <<<"$spec") entry_why=$(sed 's/^[^|]*| *//' <<<"$spec")
      entry_scope= entry_original= entry_replacement= entry_replaced=0 ;;
    'in '*) entry_scope=${line#in } ;;
    '- '*) entry_original=${line#- } ;;
    '+ '*) entry_replacement=${line#+ } entry_replaced=1 ;;
    *) echo "mutants: $list: cannot read the line: $line" >&2; exit 2 ;;
  esac
done <"$list"
add_entry
count=${#files[@]}

# Writes file with change i applied to stdout; fails, saying why, unless its
# line is found exactly once (within its function when it names one).
mutate() {
  local i=$1 file=$2
  SCOPE=${scopes[i]} ORIGINAL=${originals[i]} REPLACEMENT=${replacements[i]} REPLACED=${replaced[i]} awk '
    function trimmed(s) { sub(/^[ \t]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }
    BEGIN { scope = ENVIRON["SCOPE"]; original = trimmed(ENVIRON["ORIGINAL"]); inside = scope == "" }
    {
      text = trimmed($0)
      if (scope != "" && text == trimmed(scope)) { scopes++; inside = 1 }
      if (inside && text == original) {
        matches++
        if (ENVIRON["REPLACED"] == "1") { match($0, /^[ \t]*/); print substr($0, 1, RLENGTH) ENVIRON["REPLACEMENT"] }
        next
      }
      print
      if (scope != "" && inside && /^}/) inside = 0
    }
    END {
      if (scope != "" && scopes != 1) { printf "the line \"%s\" is there %d times\n", trimmed(scope), scopes > "/dev/stderr"; exit 3 }
      if (matches != 1) { printf "the line to change is there %d times\n", matches > "/dev/stderr"; exit 3 }
    }' "$file"
}

# --- the copy of the tree -----------------------------------------------------
mkdir -p "$tree" "$out"
git -C "$root" ls-files -co --exclude-standard | sort >"$build/files.txt"
while IFS= read -r f; do
  [ -f "$root/$f" ] || continue
  if ! cmp -s "$root/$f" "$tree/$f"; then
    mkdir -p "$(dirname "$tree/$f")"
    cp "$root/$f" "$tree/$f"
  fi
done <"$build/files.txt"
(cd "$tree" && find . -type f | sed 's|^\./||' | sort) | comm -23 - "$build/files.txt" | while IFS= read -r f; do
  rm -f "$tree/$f"
done

bad=0
for ((i = 0; i < count; i++)); do
  if [ ! -f "$tree/${files[i]}" ]; then
    echo "change $((i + 1)) (${whys[i]}): no file ${files[i]}" >&2
    bad=1
  elif ! mutate "$i" "$tree/${files[i]}" >/dev/null 2>"$build/why.txt"; then
    echo "change $((i + 1)) (${whys[i]}): $(cat "$build/why.txt"): ${originals[i]}" >&2
    bad=1
  fi
done
[ "$bad" -eq 0 ] || { echo "mutants: the list does not fit the tree" >&2; exit 2; }
echo "mutants: all $count changes match exactly one line"
[ "$check_only" -eq 0 ] || exit 0

# --- building and testing -------------------------------------------------
# Every change relinks each test program, which is most of its build: no
# debug information, and gold, binutils' faster linker, when it is there.
linker=
if command -v ld.gold >/dev/null; then
  linker=-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold
fi
build_tree() {
  cmake -S "$tree" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON $linker >"$1" 2>&1 &&
    cmake --build "$out" -j "$jobs" >>"$1" 2>&1
}

# Runs the suite, stopping at the first failure; prints the failed tests.
run_suite() {
  rm -f "$out/Testing/Temporary/LastTestsFailed.log"
  local status=0
  ctest --test-dir "$out" ${exclude:+-E "$exclude"} --stop-on-failure -j "$jobs" --timeout "${TEST_TIMEOUT:-300}" \
    --output-on-failure >"$1" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    if [ -f "$out/Testing/Temporary/LastTestsFailed.log" ]; then
      cut -d: -f2- "$out/Testing/Temporary/LastTestsFailed.log" | paste -sd, -
    else
      echo "ctest exit $status"
    fi
  fi
}

logs=$build/logs
mkdir -p "$logs"
start=$SECONDS
echo "mutants: building the unchanged copy in $out"
if ! build_tree "$logs/unchanged-build.log"; then
  tail -30 "$logs/unchanged-build.log" >&2
  echo "mutants: the unchanged tree does not build" >&2
  exit 2
fi
failed=$(run_suite "$logs/unchanged-test.log")
if [ -n "$failed" ]; then
  echo "mutants: the suite fails without any change ($failed); see $logs/unchanged-test.log" >&2
  exit 2
fi
echo "mutants: the unchanged tree builds and passes ($((SECONDS - start)) s)"

pristine=$build/pristine
current=
restore() {
  if [ -n "$current" ]; then
    # A fresh time stamp, so that the next build compiles it again.
    cp "$pristine" "$tree/$current"
    current=
  fi
}
trap restore EXIT

results=() tests=() survived=0
for ((i = 0; i < count; i++)); do
  n=$((i + 1))
  if [ -n "$only" ] && [[ $only != *",$n,"* ]]; then
    results+=("-") tests+=("")
    continue
  fi
  file=${files[i]}
  began=$SECONDS
  cp "$tree/$file" "$pristine"
  current=$file
  mutate "$i" "$pristine" >"$tree/$file"
  if ! build_tree "$logs/change-$n-build.log"; then
    results+=("DID NOT BUILD") tests+=("")
    survived=1
  else
    failed=$(run_suite "$logs/change-$n-test.log")
    if [ -n "$failed" ]; then
      results+=("caught") tests+=("$failed")
    else
      results+=("SURVIVED") tests+=("")
      survived=1
    fi
  fi
  restore
  echo "[$n/$count] ${results[i]}${tests[i]:+ by ${tests[i]}} ($((SECONDS - began)) s): $file: ${whys[i]}"
done

echo
printf '%3s  %-10s  %-17s  %s\n' '#' 'file' 'result' 'change (caught by)'
for ((i = 0; i < count; i++)); do
  [ "${results[i]}" != "-" ] || continue
  printf '%3d  %-10s  %-17s  %s%s\n' "$((i + 1))" "$(basename "${files[i]}")" "${results[i]}" "${whys[i]}" \
    "${tests[i]:+ (${tests[i]})}"
done
echo "mutants: $((SECONDS - start)) s in all${skip:+, the tests matching $skip left out}; logs in $logs"
exit "$survived"
