#!/usr/bin/env bash
# Anchors of the animated-GIF export, side by side with gifsicle and ImageMagick, on the three
# banners of bench/GifBanners.h. Targets (not tests):
#   size: ours <= 1.10 x what `gifsicle -O3` makes of our own file, and < ImageMagick's
#         `convert ... -layers Optimize` of the same frames (PNG frames from our still export);
#   time: our export <= ImageMagick's conversion of the same frames (best of three each);
#   quality: mean PSNR of the frames shown against the 24-bit renderings, ours beside ImageMagick's.
#
# Usage: bench/gif_anchors.sh [BUILD_DIR]   (a build configured with -DVANTORA_BENCH=ON; a
# release build gives the meaningful times). Needs gifsicle and imagemagick
# (scripts/install-deps.sh installs both).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
cmake --build "$BUILD" --target bench_gif_export >/dev/null
BIN=$BUILD/bench/bench_gif_export

# ImageMagick's own program: version 7's magick, or version 6's convert.
if [ -n "${IM_CONVERT:-}" ]; then
  IM=$IM_CONVERT
elif command -v magick >/dev/null; then
  IM=magick
elif command -v convert-im6.q16 >/dev/null; then
  IM=convert-im6.q16
else
  IM=convert
fi
command -v gifsicle >/dev/null || { echo "gifsicle is missing (scripts/install-deps.sh)" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

now() { date +%s.%N; }

"$BIN" --anchor "$WORK" >"$WORK/ours.tsv"

printf '%-22s %6s %9s %9s %6s %9s %8s %8s %8s %7s %7s\n' banner frames ours gifsicle ratio \
  imagick "ours<im" "ours ms" "im ms" "psnr" "im psnr"
while IFS=$'\t' read -r name frames bytes ms; do
  gif=$WORK/$name.gif
  gifsicle -O3 "$gif" -o "$WORK/$name.O3.gif"
  o3=$(stat -c %s "$WORK/$name.O3.gif")

  args=()
  i=0
  while read -r delay; do
    args+=(-delay "$delay" "$WORK/$name/$(printf 'frame_%03d.png' "$i")")
    i=$((i + 1))
  done <"$WORK/$name/delays.txt"
  best=
  for _ in 1 2 3; do
    start=$(now)
    "$IM" "${args[@]}" -loop 0 -layers Optimize "$WORK/$name.im.gif"
    took=$(awk -v s="$start" -v e="$(now)" 'BEGIN { print (e - s) * 1000 }')
    best=$(awk -v a="$took" -v b="${best:-$took}" 'BEGIN { print (a < b ? a : b) }')
  done
  im=$(stat -c %s "$WORK/$name.im.gif")

  psnr=$("$BIN" --psnr "$gif" "$WORK/$name")
  impsnr=$("$BIN" --psnr "$WORK/$name.im.gif" "$WORK/$name")
  ratio=$(awk -v a="$bytes" -v b="$o3" 'BEGIN { print a / b }')
  smaller=no
  [ "$bytes" -lt "$im" ] && smaller=yes
  printf '%-22s %6d %9d %9d %6.3f %9d %8s %8.1f %8.1f %7.2f %7.2f\n' "$name" "$frames" "$bytes" \
    "$o3" "$ratio" "$im" "$smaller" "$ms" "$best" "$psnr" "$impsnr"
done <"$WORK/ours.tsv"
