#!/usr/bin/env bash
# ./fuzz.sh TARGET SECONDS: fuzzes one target with libFuzzer, starting from its seed corpus.
set -u
cd "$(dirname "$0")"
# The targets are the fuzz programs that fuzz/*.cmake define. A name is
# checked before anything is installed or built: the clang build takes long.
targets=$(sed -n 's/^suite_add_fuzzer(NAME \([A-Za-z0-9_]*\).*/\1/p' fuzz/*.cmake | sort)
usage() {
  echo "usage: ./fuzz.sh TARGET SECONDS"
  echo "targets:"
  sed 's/^/  /' <<<"$targets"
}
if [ $# -ne 2 ]; then
  usage >&2
  exit 2
fi
if ! grep -qxF -- "$1" <<<"$targets"; then
  echo "fuzz.sh: \"$1\" is not a fuzz target" >&2
  usage >&2
  exit 2
fi
if ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: SECONDS must be a whole number above 0, not \"$2\"" >&2
  exit 2
fi
. scripts/deps.sh
suite_install_deps fuzz || exit 1
# Warnings are errors here as in ./test.sh's builds, so the clang build stays as clean.
CC=clang CXX=clang++ suite_configure_build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSUITE_FUZZ=ON -DSUITE_SANITIZE=ON -DSUITE_TESTS=OFF -DSUITE_WERROR=ON || exit 1
work=build/fuzz/corpus/$1
mkdir -p "$work"
# libFuzzer reports on stderr; a copy of it gives the run's speed from the
# final stats, so that a target too slow to explore much shows at once.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
{
  build/fuzz/bin/"$1" -max_total_time="$2" -print_final_stats=1 "$work" fuzz/corpus/"$1" 2>&1 1>&3 \
    | tee "$log" >&2
  status=${PIPESTATUS[0]}
} 3>&1
rate=$(sed -n 's/^stat::average_exec_per_sec: *\([0-9][0-9]*\)$/\1/p' "$log" | tail -n 1)
if [ -n "$rate" ]; then
  echo "fuzz.sh: $1 ran $rate inputs a second"
else
  echo "fuzz.sh: $1 gave no final stats (ended with $status)"
fi
exit "$status"
