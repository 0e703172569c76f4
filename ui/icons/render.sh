#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT

# Renders the PNG icons from their MVG drawings with ImageMagick (its own
# vector format, so no SVG library is needed at build or run time). Run it
# after changing a drawing and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")"

# render DRAWING GRID SIZE OUTPUT: the drawing is made on a GRID x GRID square
# and drawn at four times SIZE, then scaled down for smooth edges.
render() {
  local drawing=$1 grid=$2 size=$3 output=$4
  local big=$((size * 4))
  {
    echo "viewbox 0 0 $big $big"
    echo "affine $(echo "scale=6; $big / $grid" | bc) 0 0 $(echo "scale=6; $big / $grid" | bc) 0 0"
    grep -v '^#' "$drawing"
  } >"$output.mvg.tmp"
  convert -background none "mvg:$output.mvg.tmp" -resize "${size}x${size}" -strip "png32:$output"
  rm -f "$output.mvg.tmp"
}

render ignore.mvg 18 18 ignore.png
render ignore.mvg 18 36 ignore@2x.png
render mainicon.mvg 64 256 mainicon.png
# The same icon at the sizes of the desktop's icon theme (hicolor); its
# scalable form, mainicon.svg, is kept in step with the drawing by hand.
for size in 16 22 24 32 48 64 128; do
  render mainicon.mvg 64 "$size" "mainicon-$size.png"
done
