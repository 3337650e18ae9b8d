#!/usr/bin/env bash
# bench/verdicts.py: a figure the benchmark could not measure is reported as
# not measured, with the benchmark's reason, and never counted as missed.
# Usage: BenchVerdictsTest.sh SOURCE_DIR
set -u
src=${1:?source dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/large_site.json" <<'JSON'
{"context": {}, "benchmarks": [
 {"name": "BM_Site/500", "run_type": "iteration", "real_time": 90, "time_unit": "ms",
  "ratio": 1.5, "goal": 2, "floor_ms": 60},
 {"name": "BM_Site/2000", "run_type": "iteration", "error_occurred": true,
  "error_message": "2000 recorders need about 2064 open files, more than the 1024 this process may open"},
 {"name": "BM_Site/4096", "run_type": "iteration", "error_occurred": true, "error_message": ""},
 {"name": "BM_Site/8000", "run_type": "iteration", "real_time": 400, "time_unit": "ms",
  "ratio": 3.0, "goal": 2, "floor_ms": 130}
]}
JSON
out=$(python3 "$src/bench/verdicts.py" "$work/large_site.json") || { echo "verdicts.py failed"; exit 1; }
echo "$out"
status=0
expect() {
  grep -qE -- "$1" <<<"$out" || { echo "missing: $1"; status=1; }
}
expect '^BM_Site/500 .* met$'
expect '^BM_Site/2000 .* not measured: 2000 recorders need about 2064 open files, more than the 1024 this process may open$'
expect '^BM_Site/4096 .* not measured: no reason given$'
expect '^BM_Site/8000 .* missed$'
expect '^summary: 1 met, 1 missed, 2 not measured, 0 without a goal or floor'
exit $status
