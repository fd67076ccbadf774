#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks it as Debian's
# tools do: lintian with no error and no warning; the packaged AppStream
# metainfo and desktop entry with no issue but the capital letter of the
# component id (appstreamcli; on AppStream 0.16 also its not knowing the
# <developer> tag) and no message at all (desktop-file-validate);
# the copyright file's holder and MIT terms those of LICENSE, which lintian
# does not compare; and a changelog entry and an AppStream release for the
# package's version, which a version bump easily forgets.
#
# Usage: tests/package/lintian.sh <built Tunepack> <build dir>
set -euo pipefail
program=$1 build=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/missing.sh"
for tool in lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || missing "$tool"
done

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$program" ] || fail "$program is not built"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpack builds what is out of date first, then installs into its own staging
# folder under -B: the build folder gets no package.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack did not build the package"; }
deb=$(echo "$work"/tunepack_*.deb)
[ -f "$deb" ] || fail "no package in $work"

# Informational tags are shown but do not fail the test.
lintian --fail-on error,warning --info --display-info "$deb" ||
  fail "lintian found errors or warnings in $(basename "$deb")"

dpkg-deb -x "$deb" "$work/root"
share=$work/root/usr/share

# The tree as installed, so that appstreamcli also finds the desktop entry
# that the metainfo launches.
report=$(appstreamcli validate-tree --pedantic --no-net --no-color "$work/root") ||
  { echo "$report"; fail "appstreamcli rejects the package's metainfo"; }
echo "$report"
# AppStream 1.0 wants the developer as a <developer> tag, which Debian 12's
# AppStream 0.16 does not know yet: there, and only there, that is no issue.
known='^ *P: [^ ]+ cid-contains-uppercase-letter '
if [[ $(appstreamcli --version) =~ version:\ 0\. ]]; then
  known+='|^ *I: [^ ]+ unknown-tag developer$'
fi
issues=$(grep -E '^ *[EWIPX]: ' <<<"$report" | grep -vE "$known" || true)
[ -z "$issues" ] || fail "appstreamcli: $issues"

report=$(desktop-file-validate "$share/applications/tunepack.desktop" 2>&1) ||
  { echo "$report"; fail "desktop-file-validate rejects the desktop entry"; }
[ -z "$report" ] || fail "desktop-file-validate: $report"

copyright=$share/doc/tunepack/copyright
holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder' as LICENSE does"
# The stand-alone "License: MIT" paragraph, the last, holds LICENSE's terms
# as the format wants them: every line indented, a blank line as " .", since
# an empty line would end the paragraph.
terms=$(awk '/^License: MIT$/ { body = ""; inside = 1; next } inside { body = body $0 "\n" } END { printf "%s", body }' "$copyright")
[ "$terms" = "$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | sed 's/^$/./; s/^/ /')" ] ||
  fail "the MIT terms in the copyright file are not those of LICENSE"

version=$(dpkg-deb -f "$deb" Version)
entry=$(zcat "$share/doc/tunepack/changelog.gz" | head -n 1)
[[ $entry == "tunepack ($version) "* ]] || fail "the changelog's latest entry is '$entry', not version $version"
grep -q "<release version=\"$version\"" "$share/metainfo/io.github.tunepack.Tunepack.metainfo.xml" ||
  fail "the metainfo has no release $version"

echo "PASS: $(basename "$deb")"
