#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT

# Makes the Debian source package of a commit (HEAD by default) in OUTDIR:
#
#   lotviza_UPSTREAM.orig.tar.gz          the commit's files but debian/
#   lotviza_UPSTREAM.orig-lexicon.tar.gz  lexicon/az-….tgz, the npm tarball
#                                         that dic1.txt is made from
#   lotviza_VERSION.debian.tar.xz, lotviza_VERSION.dsc
#
#   scripts/debian-source.sh OUTDIR [COMMIT]
#
# The lexicon is the one pinned in dictionaries/Lexicon.cmake: taken from
# LOTVIZA_LEXICON_TARBALL when that names a copy, else fetched with
# `npm pack`, and checked against the pinned hash either way. The package
# built from these needs no network: debian/rules hands the unpacked
# lexicon/ to the build. Both tarballs are made the same way every time
# (the commit's time, no owner, sorted, gzip -n), so the .dsc of a commit
# is always the same.
set -euo pipefail

[ $# -ge 1 ] && [ $# -le 2 ] || {
  echo "usage: $0 OUTDIR [COMMIT]" >&2
  exit 2
}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
commit=$(git -C "$root" rev-parse --verify "${2:-HEAD}^{commit}")
epoch=$(git -C "$root" log -1 --format=%ct "$commit")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pin, each value from its line of Lexicon.cmake at that commit.
pin=$(git -C "$root" show "$commit:dictionaries/Lexicon.cmake")
pinned() { sed -n "s/^set($1 \\(.*\\))\$/\\1/p" <<<"$pin"; }
package=$(pinned LOTVIZA_LEXICON_PACKAGE)
file=$(pinned LOTVIZA_LEXICON_FILE)
sha512=$(pinned LOTVIZA_LEXICON_SHA512)
[ -n "$package" ] && [ -n "$file" ] && [ -n "$sha512" ] ||
  { echo "$0: dictionaries/Lexicon.cmake does not pin the lexicon" >&2; exit 1; }

mkdir "$work/lexicon"
if [ -n "${LOTVIZA_LEXICON_TARBALL:-}" ]; then
  cp "$LOTVIZA_LEXICON_TARBALL" "$work/lexicon/$file"
else
  command -v npm >/dev/null || { echo "$0: npm is needed to fetch $package" >&2; exit 1; }
  (cd "$work/lexicon" && npm pack "$package" --ignore-scripts --prefer-offline --silent >/dev/null)
fi
[ -f "$work/lexicon/$file" ] || { echo "$0: npm pack $package made no $file" >&2; exit 1; }
echo "$sha512  $work/lexicon/$file" | sha512sum --check --quiet ||
  { echo "$0: $file is not $package (its SHA-512 differs from the pin)" >&2; exit 1; }

# The versions: the changelog's (1.4.0-1) and the upstream one (1.4.0).
git -C "$root" show "$commit:debian/changelog" >"$work/changelog"
version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
upstream=${version%-*}
[ "$upstream" != "$version" ] ||
  { echo "$0: version $version has no Debian revision" >&2; exit 1; }

tree=$work/lotviza-$upstream
tar_options=(--sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --format=gnu)
git -C "$root" archive --format=tar --prefix="lotviza-$upstream/" "$commit" -- . ':!debian' |
  gzip -9n >"$work/lotviza_$upstream.orig.tar.gz"
tar -C "$work" "${tar_options[@]}" -cf - lexicon | gzip -9n >"$work/lotviza_$upstream.orig-lexicon.tar.gz"

# The tree dpkg-source builds from: both tarballs unpacked, debian/ beside.
tar -xzf "$work/lotviza_$upstream.orig.tar.gz" -C "$work"
tar -xzf "$work/lotviza_$upstream.orig-lexicon.tar.gz" -C "$tree"
git -C "$root" archive --format=tar "$commit" debian | tar -x -C "$tree"
(cd "$work" && SOURCE_DATE_EPOCH=$epoch dpkg-source --build "lotviza-$upstream" >/dev/null)

for made in "lotviza_$upstream.orig.tar.gz" "lotviza_$upstream.orig-lexicon.tar.gz" \
  "lotviza_$version.debian.tar.xz" "lotviza_$version.dsc"; do
  mv "$work/$made" "$out/"
  echo "$out/$made"
done
