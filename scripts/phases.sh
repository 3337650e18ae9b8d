#!/usr/bin/env bash
# Times the phases of a script run, so that its log shows where the time
# went. Sourced by test.sh.
#   suite_phase <name> <command...>   runs the command and notes its time
#   suite_phase_note <name> <seconds> notes a time measured elsewhere
#   suite_phase_report                prints every phase noted so far
suite_phase_names=()
suite_phase_seconds=()
suite_phase_started=$(date +%s)

# The compiler cache's hits and misses so far, when there is one.
suite_phase_cache_counts() {
  ccache --print-stats 2>/dev/null | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses = $2 }
    END { print hits + 0, misses + 0 }'
}
suite_phase_cache_before=""
command -v ccache >/dev/null && suite_phase_cache_before=$(suite_phase_cache_counts)

suite_phase_note() {
  suite_phase_names+=("$1")
  suite_phase_seconds+=("$2")
}

suite_phase() {
  local name=$1 start status
  shift
  start=$(date +%s)
  "$@"
  status=$?
  suite_phase_note "$name" $(($(date +%s) - start))
  return $status
}

suite_phase_report() {
  local i hits misses hits0 misses0
  echo "== Time per phase (load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors)"
  for i in "${!suite_phase_names[@]}"; do
    printf '%-40s %5d s\n' "${suite_phase_names[$i]}" "${suite_phase_seconds[$i]}"
  done
  printf '%-40s %5d s\n' "whole run" $(($(date +%s) - suite_phase_started))
  if command -v ccache >/dev/null; then
    # A cache installed during this run started from nothing.
    [ -n "$suite_phase_cache_before" ] || suite_phase_cache_before="0 0"
    read -r hits misses <<<"$(suite_phase_cache_counts)"
    read -r hits0 misses0 <<<"$suite_phase_cache_before"
    echo "compiler cache: $((hits - hits0)) hits, $((misses - misses0)) misses"
  fi
}
