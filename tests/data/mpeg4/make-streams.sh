#!/usr/bin/env bash
# Makes the MPEG-4 streams of real encoders that the viewer client's tests
# play. Run once by hand (it needs Debian's ffmpeg with libxvid); the
# streams are kept beside it, so the tests need no encoder. The pictures are
# the simulator's test pattern (frame number along the top edge), so a test
# can tell which picture it was shown and compare it with the pattern.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Pattern frames [first, first + count) at w x h as raw 4:2:0, as the
# simulator draws them.
pattern() {
  python3 - "$@" <<'PY'
import sys
first, count, w, h = map(int, sys.argv[1:5])
cw, ch = (w + 1) // 2, (h + 1) // 2
out = sys.stdout.buffer
for index in range(first, first + count):
    bar = (index * 6) % max(1, w)
    y = bytearray(w * h)
    for row in range(h):
        for x in range(w):
            y[row * w + x] = 220 if bar <= x < bar + 12 else 40 + (x + row + index * 3) % 160
    cb = bytearray(96 + (x * 64) // max(1, w // 2) for row in range(ch) for x in range(cw))
    cr = bytearray(160 - (row * 64) // max(1, h // 2) for row in range(ch) for x in range(cw))
    for bit in range(8):
        if (bit + 1) * 16 > w:
            break
        luma = 235 if (index >> (7 - bit)) & 1 else 16
        for row in range(min(16, h)):
            y[row * w + bit * 16: row * w + bit * 16 + 16] = bytes([luma]) * 16
            if row % 2 == 0:
                at = (row // 2) * cw + bit * 8
                cb[at:at + 8] = bytes([128]) * 8
                cr[at:at + 8] = bytes([128]) * 8
    out.write(y + cb + cr)
PY
}

# encode FIRST COUNT W H OUT ENCODER-OPTIONS...
encode() {
  local first=$1 count=$2 w=$3 h=$4 out=$5
  shift 5
  pattern "$first" "$count" "$w" "$h" > "$tmp/in.yuv"
  ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt yuv420p -s "${w}x${h}" -r 25 \
    -i "$tmp/in.yuv" "$@" -f m4v "$out"
}

# ffmpeg's own encoder: open groups of pictures with two B-VOPs, a
# group-of-VOP header and stream headers at every key frame.
encode 0 18 128 96 lavc-open-gop.m4v -c:v mpeg4 -bf 2 -g 8 -q:v 10

# xvidcore's encoder (no group-of-VOP header), then the stream a server
# set to another size and quarter-pel sends: new stream headers mid-stream.
encode 0 10 128 96 "$tmp/a.m4v" -c:v libxvid -bf 1 -g 5 -q:v 10
encode 10 6 160 112 "$tmp/b.m4v" -c:v mpeg4 -bf 1 -g 3 -q:v 10 -flags +qpel
cat "$tmp/a.m4v" "$tmp/b.m4v" > xvid-then-lavc-qpel.m4v

# Data partitioning, which the client does not decode.
encode 0 2 128 96 lavc-data-partitioned.m4v -c:v mpeg4 -data_partitioning 1 -q:v 10

# An odd width and height, with ffmpeg's decode of it: the pictures the
# viewer shows are compared with it at their last row and column.
encode 0 12 33 17 lavc-33x17.m4v -c:v mpeg4 -bf 2 -g 8 -q:v 4
ffmpeg -hide_banner -loglevel error -y -i lavc-33x17.m4v -f rawvideo -pix_fmt yuv420p lavc-33x17.yuv
