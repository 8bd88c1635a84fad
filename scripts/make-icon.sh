#!/usr/bin/env bash
# make-icon.sh: draws assets/icon.png (the brand red rounded square with a white microphone,
# 256 px) and assets/icon.ico (the seven sizes Windows asks for, 16 to 256 px, 32-bit) from it.
# Needs ImageMagick. The results are kept in the repository, so a build never runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

# Drawn at 1024 px and scaled down, so every edge is smoothed.
"$convert" -size 1024x1024 xc:none \
    -fill '#D7263D' -draw "roundrectangle 32,32 991,991 200,200" \
    -fill white -draw "circle 512,500 512,735" \
    -fill '#D7263D' -draw "circle 512,500 512,675" \
    -fill '#D7263D' -draw "rectangle 260,250 764,500" \
    -fill white -draw "roundrectangle 417,190 607,590 95,95" \
    -draw "rectangle 482,700 542,830" \
    -draw "roundrectangle 392,800 632,860 20,20" \
    -resize 256x256 -depth 8 -strip PNG32:assets/icon.png

"$convert" assets/icon.png -define icon:auto-resize=256,128,64,48,32,24,16 assets/icon.ico
