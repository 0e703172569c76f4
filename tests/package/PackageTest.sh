#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The Debian package end to end: builds it with CPack from BUILD_DIR, runs
# lintian on it (any error or warning fails), unpacks it into a throwaway
# root (dpkg -x, nothing is installed on the system), checks what it holds:
# one version everywhere, the manual pages and the paths they name, the
# AppStream metadata with its desktop entry and icon, the desktop entry;
# then starts the unpacked program as its launcher would (the entry's Exec
# in its Path) on a virtual X server of its own and runs a search in it as a
# user: dictionary 1, five letters, "Поиск по количеству букв". The results
# are read back through the clipboard. Last, the program started in an empty
# folder and in one with a dictionary of its own: the folder it then works
# in.
#
#   tests/package/PackageTest.sh BUILD_DIR
#
# Needs cpack, dpkg-dev, lintian, appstream, man-db, desktop-file-utils,
# xvfb, xdotool, x11-utils and xclip. Every step has a time limit; the
# server, the program and the temporary files go whatever happens.
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/../support/ShellTest.sh
. "$here/../support/ShellTest.sh"
# shellcheck source=SCRIPTDIR/WindowSearch.sh
. "$here/WindowSearch.sh"
need_tools cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli man desktop-file-validate Xvfb \
  xdotool xprop xclip

# --- The package ---------------------------------------------------------------
timeout 300 cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/lotviza_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single lotviza_*.deb in $work/out"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = lotviza ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6 fonts-liberation2; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library"
done
# Only what the program links: no test or benchmark library, no Qt module
# it does not use.
if grep -Eiq 'gtest|gmock|benchmark|qt6test|qt6network|qt6dbus|qt6svg' <<<"$depends"; then
  fail "Depends names a library the program does not link"
fi

# Errors and warnings fail (exit status 2); informational and pedantic
# tags are shown, and pass.
status=0
timeout 300 lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
  status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian: errors or warnings, or it did not run (status $status)"
grep -q '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"

root=$work/root
dpkg -x "$deb" "$root"
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
[ "$(wc -l <<<"$metainfo")" -eq 1 ] && [ -f "$metainfo" ] || fail "no single AppStream metainfo file"
for file in usr/games/lotviza usr/share/lotviza/dic1.txt usr/share/lotviza/dic2.txt \
  usr/share/lotviza/dic3.txt usr/share/applications/lotviza.desktop \
  usr/share/icons/hicolor/scalable/apps/lotviza.svg usr/share/icons/hicolor/48x48/apps/lotviza.png \
  usr/share/icons/hicolor/256x256/apps/lotviza.png usr/share/doc/lotviza/copyright \
  usr/share/doc/lotviza/changelog.gz usr/share/man/man6/lotviza.6.gz \
  usr/share/man/ru/man6/lotviza.6.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ -x "$root/usr/games/lotviza" ] || fail "/usr/games/lotviza is not executable"
cmp -s "$root/usr/share/lotviza/dic1.txt" "$build/dictionaries/dic1.txt" ||
  fail "the packaged dic1.txt is not the built one"

# --- One version -----------------------------------------------------------------
# project() in CMakeLists.txt gives it; the package, its changelog, the
# metadata's newest release and both manual pages carry the same.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
[ "$(basename "$deb")" = "lotviza_${version}_$(dpkg-deb -f "$deb" Architecture).deb" ] ||
  fail "package file name $(basename "$deb")"
first=$(zcat "$root/usr/share/doc/lotviza/changelog.gz" | head -n 1)
[[ "$first" == "lotviza ($version) "* ]] || fail "changelog begins '$first'"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" ||
  fail "the metadata's releases lack $version"
[ "$(grep -o '<release ' "$metainfo" | wc -l)" -eq "$(zcat "$root/usr/share/doc/lotviza/changelog.gz" |
  grep -c '^lotviza (')" ] || fail "the metadata and the changelog list different releases"
for page in man6/lotviza.6.gz ru/man6/lotviza.6.gz; do
  zcat "$root/usr/share/man/$page" | grep -q "^\.TH LOTVIZA 6 \"[0-9-]*\" \"lotviza $version\"" ||
    fail "$page is not of version $version"
done

# --- Manual pages --------------------------------------------------------------------
# Both render without a warning, and every installed path they name is in
# the package (a glob in a name matches something).
for page in man6/lotviza.6.gz ru/man6/lotviza.6.gz; do
  LC_ALL=C.UTF-8 MANWIDTH=200 timeout 30 man --warnings -E UTF-8 -l "$root/usr/share/man/$page" \
    >"$work/page.txt" 2>"$work/page.err" || fail "man cannot render $page"
  [ -s "$work/page.err" ] && { cat "$work/page.err" >&2; fail "man warns on $page"; }
  grep -q 'dic1.txt' "$work/page.txt" || fail "$page does not name the dictionaries"
  paths=$(grep -o '/usr/[^ ,;)]*' "$work/page.txt" | sed 's/[.]$//' | sort -u)
  grep -qx /usr/games/lotviza <<<"$paths" || fail "$page does not name /usr/games/lotviza"
  for path in $paths; do
    matches=("$root"$path)
    [ -e "${matches[0]}" ] || fail "$page names $path, which the package lacks"
  done
done

# --- AppStream metadata ----------------------------------------------------------------
# The installed tree as a software centre reads it: the metadata, the
# desktop entry it launches and the icon. Infos are allowed.
timeout 60 appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate-tree"; }
grep -q '^ *[EW]: ' "$work/appstream.log" && { cat "$work/appstream.log" >&2; fail "AppStream warnings"; }
grep -q "<launchable type=\"desktop-id\">lotviza.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch lotviza.desktop"

# --- The desktop entry -----------------------------------------------------------
entry=$root/usr/share/applications/lotviza.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
[ "$(key Name)" = Lotviza ] || fail "Name is '$(key Name)'"
[ "$(key 'Name\[ru\]')" = Лотвиза ] || fail "Name[ru] is '$(key 'Name\[ru\]')'"
[ "$(key Icon)" = lotviza ] || fail "Icon is '$(key Icon)'"
# The name the program gives itself as its desktop file (Wayland's app ID,
# the launcher's match) is this entry's name.
source_root=$(cd "$(dirname "$0")/../.." && pwd)
named=$(grep -rhoE 'setDesktopFileName\(QStringLiteral\("[^"]*"\)\)' "$source_root/main.cpp" \
  "$source_root/ui" | sed -E 's/.*\("([^"]*)"\).*/\1/' | sort -u)
[ "$named.desktop" = "$(basename "$entry")" ] ||
  fail "the program names its desktop file '$named', the package installs $(basename "$entry")"
exec_line=$(key Exec) path=$(key Path) wm_class=$(key StartupWMClass)
[ "$path" = /usr/share/lotviza ] || fail "Path is '$path'"
# The entry's paths, moved into the throwaway root; no field codes to expand.
exec_line=${exec_line//%%/%}
case "$exec_line" in *%*) fail "unexpected field code in Exec: $exec_line" ;; esac
command=$root$exec_line
[ -x "$command" ] || fail "Exec $exec_line is not the packaged program"

# --- The program, started from the entry ------------------------------------------
start_display 1280x1024
start_program "$root$path" "$command"

# The window's class is the one the entry names, so the launcher and the
# window are one entry in the task bar; the window carries its icon.
class=$(timeout 10 xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] || fail "window class: $class"
timeout 10 xprop -id "$window" _NET_WM_ICON | grep -q '_NET_WM_ICON(CARDINAL) = ' ||
  fail "the window has no icon"

search_and_exit

# --- The program, started from a terminal ---------------------------------------
# In a folder without dictionaries it works in the installed ones' folder;
# in a folder with any of the three it stays there.
mkdir "$work/empty" "$work/own"
: >"$work/own/dic2.txt"
for case in "empty:$root/usr/share/lotviza" "own:$work/own"; do
  start_program "$work/${case%%:*}" "$root/usr/games/lotviza"
  folder=$(readlink "/proc/$program/cwd")
  kill "$program"
  wait "$program" || true
  [ "$folder" = "${case#*:}" ] || fail "started in $work/${case%%:*}, the program works in $folder"
done
echo "PASS"
