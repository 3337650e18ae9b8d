#!/usr/bin/env bash
# Which ctest options of ./test.sh make the release build: those that select
# a test of the whole programs, and no others.
# Usage: ReleaseTestsTest.sh SOURCE_DIR BUILD_DIR
set -u
src=${1:?source dir}
build=${2:?build dir}
. "$src/scripts/release-tests.sh"
status=0
# expect yes|no OPTIONS...
expect() {
  local want=$1 got=no
  shift
  suite_runs_program_tests "$build" "$@" && got=yes
  if [ "$got" != "$want" ]; then
    echo "./test.sh $*: release build $got, expected $want"
    status=1
  fi
}
expect yes
expect yes -L program
expect yes -L morrik
expect yes -R test_morrik_example_host
expect no -L unit
expect no -L unit -L morrik
expect no -L build
expect no -R test_treefile_
exit $status
