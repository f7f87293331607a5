#!/usr/bin/env bash
# Anchors of the animated-GIF export, side by side with other pipelines, on the banners of
# bench/GifBanners.h. For each banner it prints the bytes of
#   ours     our export at the banner's settings;
#   O3       what `gifsicle -O3` makes of our own file (the coding we leave on the table);
#   im       ImageMagick's `convert ... -layers Optimize` of the same frames (PNG frames from our
#            still export);
#   netpbm   one palette over all frames (`pnmcolormap 256`), every frame mapped to it without
#            dither (`pnmremap`), written with that palette and assembled by `gifsicle -O3`;
# the mean and minimum PSNR (dB) of what each file shows against the 24-bit renderings, and
# our export time against ImageMagick's. The machine may be busy, so the two are timed turn about,
# ROUNDS times (5 unless set): ours as the best of three exports in one process, ImageMagick's
# one run of its program; the times printed are the best of the rounds, t/im the median of the
# rounds' ratios.
# Targets (not tests): `gifsicle -O3` saves at most 1% on each of our files (O3 save); our time
# is at most 0.15 x ImageMagick's (t/im).
#
# Usage: bench/gif_anchors.sh [BUILD_DIR]   (a build configured with -DVANTORA_BENCH=ON; a
# release build gives the meaningful times). Needs gifsicle, imagemagick and netpbm
# (scripts/install-deps.sh installs them).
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
for tool in gifsicle pnmcolormap pnmremap pamtogif pngtopnm; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
# netpbm 11 joins images with pamcat, older versions with pnmcat.
if command -v pamcat >/dev/null; then STACK=(pamcat -topbottom); else STACK=(pnmcat -tb); fi

ROUNDS=${ROUNDS:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

now() { date +%s.%N; }

# netpbm pipeline for the frames in $1 (with delays.txt) into $2.
netpbm() {
  local dir=$1 out=$2 i=0 frames=() args=()
  while read -r delay; do
    local base
    base=$dir/$(printf 'frame_%03d' "$i")
    pngtopnm "$base.png" >"$base.ppm" 2>/dev/null
    frames+=("$base")
    args+=(-d "$delay" "$base.gif")
    i=$((i + 1))
  done <"$dir/delays.txt"
  "${STACK[@]}" "${frames[@]/%/.ppm}" >"$dir/all.ppm"
  pnmcolormap 256 "$dir/all.ppm" >"$dir/map.ppm" 2>/dev/null
  for base in "${frames[@]}"; do
    pnmremap -nofloyd -mapfile="$dir/map.ppm" "$base.ppm" 2>/dev/null |
      pamtogif -mapfile="$dir/map.ppm" >"$base.gif" 2>/dev/null
  done
  gifsicle -O3 --loopcount=forever "${args[@]}" -o "$out"
}

"$BIN" --anchor "$WORK" >"$WORK/ours.tsv"

printf '%-24s %3s %8s %8s %6s %8s %8s | %-11s %-11s %-11s %-11s | %7s %7s %5s\n' banner fr \
  ours O3 "O3 sv" im netpbm "psnr ours" "psnr O3" "psnr im" "psnr npbm" "ours ms" "im ms" t/im
while IFS=$'\t' read -r name frames bytes; do
  gif=$WORK/$name.gif
  gifsicle -O3 "$gif" -o "$WORK/$name.O3.gif"
  o3=$(stat -c %s "$WORK/$name.O3.gif")

  args=()
  i=0
  while read -r delay; do
    args+=(-delay "$delay" "$WORK/$name/$(printf 'frame_%03d.png' "$i")")
    i=$((i + 1))
  done <"$WORK/$name/delays.txt"
  ratios=()
  ours_best=
  im_best=
  for ((round = 0; round < ROUNDS; round++)); do
    ms=$("$BIN" --time "$name" 3 </dev/null)
    start=$(now)
    "$IM" "${args[@]}" -loop 0 -layers Optimize "$WORK/$name.im.gif" </dev/null
    took=$(awk -v s="$start" -v e="$(now)" 'BEGIN { print (e - s) * 1000 }')
    ratios+=("$(awk -v a="$ms" -v b="$took" 'BEGIN { print a / b }')")
    ours_best=$(awk -v a="$ms" -v b="${ours_best:-$ms}" 'BEGIN { print (a < b ? a : b) }')
    im_best=$(awk -v a="$took" -v b="${im_best:-$took}" 'BEGIN { print (a < b ? a : b) }')
  done
  ratio=$(printf '%s\n' "${ratios[@]}" | sort -g |
    awk '{ r[NR] = $1 } END { printf "%.3f", NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }')
  im=$(stat -c %s "$WORK/$name.im.gif")

  mkdir -p "$WORK/$name.netpbm"
  cp "$WORK/$name"/frame_*.png "$WORK/$name/delays.txt" "$WORK/$name.netpbm/"
  netpbm "$WORK/$name.netpbm" "$WORK/$name.np.gif"
  np=$(stat -c %s "$WORK/$name.np.gif")

  psnr() { "$BIN" --psnr "$1" "$WORK/$name" | awk '{ printf "%.2f/%.2f", $1, $2 }'; }
  saving=$(awk -v a="$bytes" -v b="$o3" 'BEGIN { printf "%.2f%%", 100 * (a - b) / a }')
  printf '%-24s %3d %8d %8d %6s %8d %8d | %-11s %-11s %-11s %-11s | %7.1f %7.1f %5s\n' "$name" \
    "$frames" "$bytes" "$o3" "$saving" "$im" "$np" "$(psnr "$gif")" \
    "$(psnr "$WORK/$name.O3.gif")" "$(psnr "$WORK/$name.im.gif")" "$(psnr "$WORK/$name.np.gif")" \
    "$ours_best" "$im_best" "$ratio"
done <"$WORK/ours.tsv"
