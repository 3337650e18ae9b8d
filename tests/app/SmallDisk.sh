#!/usr/bin/env bash
# Runs a test program with a small file system of its own: a tmpfs of SIZE
# mounted in a mount namespace of the run's own (nothing is mounted on the
# machine), its folder in SMALL_DISK_FOLDER. Without the right to make one
# the program runs without it and skips what needs it.
# Usage: SmallDisk.sh SIZE PROGRAM [ARG]...
set -u
size=${1:?size}
shift
if [ -z "${SMALL_DISK_PRIVATE:-}" ]; then
  export SMALL_DISK_PRIVATE=1
  for how in "unshare --mount --propagation private" \
    "unshare --user --map-root-user --mount --propagation private"; do
    if $how true 2>/dev/null; then
      exec $how -- "$0" "$size" "$@"
    fi
  done
  exec "$@"
fi
folder=$(mktemp -d /tmp/small-disk-XXXXXX)
if mount -t tmpfs -o "size=$size,mode=0700" tmpfs "$folder"; then
  SMALL_DISK_FOLDER=$folder "$@"
  status=$?
  umount "$folder"
else
  "$@"
  status=$?
fi
rmdir "$folder"
exit $status
