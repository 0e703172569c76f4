#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The AppStream metadata as the build writes it: appstreamcli validates it
# without network access and reports neither an error nor a warning
# (informational notes pass).
#
#   tests/package/MetainfoTest.sh BUILD_DIR/packaging
set -euo pipefail

files=("$1"/*.metainfo.xml)
[ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || {
  echo "FAIL: no single *.metainfo.xml in $1" >&2
  exit 1
}
status=0
output=$(appstreamcli validate --no-net --pedantic --no-color "${files[0]}" 2>&1) || status=$?
echo "$output"
if [ "$status" -ne 0 ] || grep -q '^ *[EW]: ' <<<"$output"; then
  echo "FAIL: ${files[0]} has errors or warnings" >&2
  exit 1
fi
echo PASS
