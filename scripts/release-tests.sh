#!/usr/bin/env bash
# Whether a test run needs the release build: only the tests of the whole
# programs run there, so a run whose ctest options select none of them
# (./test.sh -L unit) does not make it. The explorer's folder also holds
# tests of parts (labelled morrik and unit); they do not count.
# Sourced by test.sh.
#   suite_runs_program_tests <build dir> <ctest options...>
suite_runs_program_tests() {
  local dir=$1
  shift
  ctest --test-dir "$dir" -N "$@" -L '^program$' -L '^(app|morrik)$' | grep -q '^Total Tests: [1-9]'
}
