#!/usr/bin/env bash
# Renders the application icon to the PNG sizes desktops look for. Run after
# editing the SVG; the PNGs are committed so the build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" vededa-rado-riri.svg -o "vededa-rado-riri-$size.png"
done
