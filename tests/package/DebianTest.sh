#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The Debian source package as a distribution builds it: made from COMMIT
# (HEAD by default) by scripts/debian-source.sh, unpacked twice with
# `dpkg-source -x`, each into a clean folder of its own at a different
# depth, and built in each with `dpkg-buildpackage -us -uc -b` without a
# network (in a network namespace of its own: `unshare -n`), SOURCE_DATE_EPOCH
# the commit's time. Then:
#
#  - the two builds gave the same packages, byte for byte;
#  - lintian -I -E --pedantic on lotviza and lotviza-data shows no tag;
#  - lotviza is arch-dependent and depends on lotviza-data of its own
#    version and on fonts-liberation2, lotviza-data is Architecture: all;
#  - apt, asked to install lotviza from a repository of these packages,
#    installs lotviza-data with it (a simulation: nothing is installed);
#  - both packages unpacked into a throwaway root, the program started in
#    an empty folder (as `cd /tmp && lotviza -reverse` would) reads the
#    bundled dictionaries: its working directory becomes theirs and a search
#    in the window finds dictionary 1's words. The argument, one of Qt's
#    options, must change nothing: mirrored, the window would take the
#    search's clicks on other controls.
#
#   tests/package/DebianTest.sh [COMMIT]
#
# Needs the Build-Depends of debian/control (`apt-get build-dep ./`), git,
# dpkg-dev, lintian, apt, util-linux's unshare, Xvfb, xdotool and xclip. The
# lexicon for the source package is build/'s copy when there is one
# (LOTVIZA_LEXICON_TARBALL names another), else npm fetches it.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../support/ShellTest.sh
. "$here/../support/ShellTest.sh"
# shellcheck source=SCRIPTDIR/WindowSearch.sh
. "$here/WindowSearch.sh"
need_tools git dpkg-buildpackage dpkg-checkbuilddeps dpkg-scanpackages dpkg-deb dpkg-source \
  lintian apt-get unshare Xvfb xdotool xclip
source_root=$(cd "$here/../.." && pwd)
commit=$(git -C "$source_root" rev-parse --verify "${1:-HEAD}^{commit}")
SOURCE_DATE_EPOCH=$(git -C "$source_root" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH

# --- The source package, then two builds without a network -------------------------
copy=$(echo "$source_root"/build/dictionaries/lexicon/*.tgz)
if [ -z "${LOTVIZA_LEXICON_TARBALL:-}" ] && [ -f "$copy" ]; then
  export LOTVIZA_LEXICON_TARBALL=$copy
fi
"$source_root/scripts/debian-source.sh" "$work/source" "$commit" >"$work/source.log" 2>&1 ||
  { cat "$work/source.log" >&2; fail "scripts/debian-source.sh failed"; }
dsc=$(echo "$work"/source/*.dsc)
[ -f "$dsc" ] || fail "no .dsc made"
ls "$work/source"
unshare_options=(-n)
[ "$(id -u)" -eq 0 ] || unshare_options=(-r -n)
for copy in first second/deeper; do
  tree=$work/$copy/lotviza
  mkdir -p "$work/$copy"
  dpkg-source -x "$dsc" "$tree" >/dev/null || fail "dpkg-source -x $dsc"
  (cd "$tree" && dpkg-checkbuilddeps) || fail "Build-Depends are missing (apt-get build-dep ./)"
  echo "Building in $tree, without a network"
  start=$(date +%s)
  (cd "$tree" && DEB_BUILD_OPTIONS="parallel=${BUILD_JOBS:-6}" timeout 1200 \
    unshare "${unshare_options[@]}" dpkg-buildpackage -us -uc -b) >"$work/$copy/build.log" 2>&1 ||
    { tail -n 40 "$work/$copy/build.log" >&2; fail "dpkg-buildpackage failed in $tree"; }
  echo "Built in $(($(date +%s) - start)) s"
done

debs=$(cd "$work/first" && ls ./*.deb)
[ "$debs" = "$(cd "$work/second/deeper" && ls ./*.deb)" ] || fail "the two builds made different packages"
for deb in $debs; do
  cmp "$work/first/$deb" "$work/second/deeper/$deb" || fail "$deb differs between the two builds"
done
echo "Identical: ${debs//$'\n'/ }"

version=$(cd "$work/first/lotviza" && dpkg-parsechangelog -S Version)
program_deb=$(echo "$work"/first/lotviza_"${version}"_*.deb)
data_deb=$work/first/lotviza-data_${version}_all.deb
[ -f "$program_deb" ] && [ -f "$data_deb" ] || fail "no lotviza and lotviza-data of version $version"

# --- lintian ----------------------------------------------------------------------
status=0
timeout 600 lintian -I -E --pedantic "$program_deb" "$data_deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian did not run (status $status)"
grep -q '^[A-Z]: ' "$work/lintian.log" && fail "lintian shows tags"

# --- Fields -----------------------------------------------------------------------
[ "$(dpkg-deb -f "$program_deb" Architecture)" != all ] || fail "lotviza is Architecture: all"
[ "$(dpkg-deb -f "$data_deb" Architecture)" = all ] || fail "lotviza-data is not Architecture: all"
depends=$(dpkg-deb -f "$program_deb" Depends)
echo "Depends: $depends"
grep -qF "lotviza-data (= $version)" <<<"$depends" || fail "lotviza does not depend on lotviza-data (= $version)"
grep -qE '(^|, )fonts-liberation2(,|$)' <<<"$depends" || fail "lotviza does not depend on fonts-liberation2"

# --- apt pulls the data in ----------------------------------------------------------
# A repository of the two packages, and apt with lists and caches of its own
# beside the system's installed packages.
mkdir -p "$work/repo" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
cp "$program_deb" "$data_deb" "$work/repo/"
(cd "$work/repo" && dpkg-scanpackages --multiversion . /dev/null >Packages 2>/dev/null)
echo "deb [trusted=yes] file:$work/repo ./" >"$work/apt/sources.list"
chmod -R a+rX "$work"
apt_options=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o Debug::NoLocking=1)
timeout 120 apt-get "${apt_options[@]}" -qq update >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get update on the package repository"; }
timeout 120 apt-get "${apt_options[@]}" -s install lotviza >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get cannot install lotviza"; }
if ! grep -q "^Inst lotviza-data " "$work/apt.log"; then
  [ "$(dpkg-query -W -f='${Version}' lotviza-data 2>/dev/null)" = "$version" ] ||
    { cat "$work/apt.log" >&2; fail "installing lotviza does not install lotviza-data"; }
fi
grep '^Inst lotviza' "$work/apt.log" || true

# --- Started from a terminal in an empty folder ----------------------------------------
root=$work/root
dpkg -x "$program_deb" "$root"
dpkg -x "$data_deb" "$root"
mkdir "$work/empty"
start_display 1280x1024
start_program "$work/empty" "$root/usr/games/lotviza" -reverse
[ "$(readlink "/proc/$program/cwd")" = "$root/usr/share/lotviza" ] ||
  fail "started in an empty folder, the program works in $(readlink "/proc/$program/cwd")"
search_and_exit
echo PASS
