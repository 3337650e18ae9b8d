#!/usr/bin/env bash
# Builds the benchmarks in release and prints their figures, then a line per
# figure with its floor, its goal and a verdict, and a summary.
set -u
cd "$(dirname "$0")"
. scripts/deps.sh
suite_install_deps bench || exit 1
suite_configure_build build/bench -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF -DSUITE_BENCH=ON || exit 1
results=build/bench/results
rm -rf "$results"
mkdir -p "$results"
load() { echo "$(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"; }
echo "machine load before (1, 5, 15 minutes): $(load)"
status=0
for b in build/bench/bin/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  args=(--benchmark_out="$results/$name.json" --benchmark_out_format=json)
  # Benchmarks that talk to simulated devices stay on this machine's loopback.
  # The library's own "built as DEBUG" warning is explained in the summary.
  if [ "$(id -u)" -eq 0 ]; then
    unshare --net -- bash -c 'ip link set lo up && exec "$@"' bench "$b" "${args[@]}"
  else
    "$b" "${args[@]}"
  fi 2>&1 | grep -v 'Library was built as DEBUG'
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
done
echo "machine load after (1, 5, 15 minutes): $(load)"
python3 bench/verdicts.py "$results"/*.json
exit $status
