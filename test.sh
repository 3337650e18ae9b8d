#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test inside a private network namespace, so that no packet of a test
# leaves this machine. The tests of the whole programs (labels app and morrik)
# run once more against the optimised release build, the build users run:
# a fault that only optimisation shows fails there. That build is made only
# when the run has such tests (not for ./test.sh -L unit). Arguments go to
# ctest. Exit status is ctest's; the time of each phase is printed at the end.
set -u
cd "$(dirname "$0")"
. scripts/deps.sh
. scripts/phases.sh
program_labels='^(app|morrik)$'
. scripts/release-tests.sh

finish() {
  suite_phase_report
  exit "$1"
}

suite_phase "install packages" suite_install_deps test || { echo "test.sh: installing packages failed" >&2; finish 1; }
# Every test program with windows reads the fonts through fontconfig. Where
# its cache is missing or stale, each one scans every font file itself, all
# at once (about a minute each on two cores with the sanitizers), and tests
# that bound a dialog's time fail; one scan here serves them all.
suite_phase "font cache" fc-cache || { echo "test.sh: fc-cache failed" >&2; finish 1; }
# Warnings are errors here, and in the sanitizer build the standard library
# checks its arguments.
checks=(-DSUITE_WERROR=ON -DSUITE_CHECKED=ON)
# clang makes the unoptimised, instrumented build in about 60 % of gcc's time;
# the release build stays with gcc, the compiler users build with, so the code
# is kept free of both compilers' warnings.
suite_phase "sanitizer build" suite_configure_build build/test -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON "${checks[@]}" || finish 1
release=0
if suite_runs_program_tests build/test "$@"; then
  release=1
  # The release build is made as users make it (./run.sh: no library
  # checks, which change what the optimiser inlines and so what gcc warns
  # of), with every warning an error.
  suite_phase "release build (program tests only)" suite_configure_build build/release-test \
    -DCMAKE_BUILD_TYPE=Release "-DSUITE_TEST_LABELS=app;morrik" -DSUITE_WERROR=ON -DSUITE_CHECKED=OFF || finish 1
fi
# The slowest programs start first. ctest orders by the times it kept of
# earlier runs; a clean build has none yet and starts from those measured
# here (tests/test-costs.txt, in ctest's own format).
for dir in build/test build/release-test; do
  [ -d "$dir" ] && [ ! -e "$dir/Testing/Temporary/CTestCostData.txt" ] || continue
  mkdir -p "$dir/Testing/Temporary" && cp tests/test-costs.txt "$dir/Testing/Temporary/CTestCostData.txt"
done

times=build/test/phase-times
rm -f "$times"
run_in_netns='ip link set lo up
times=$1 release=$2 labels=$3
shift 3
start=$(date +%s)
cd build/test && ctest --output-on-failure -j "$(nproc)" "$@"; status=$?
echo "$(($(date +%s) - start)) sanitizer tests" >>"../../$times"
if [ "$release" -eq 1 ]; then
  start=$(date +%s)
  cd ../release-test && echo "Release build: the tests of the whole programs" \
    && ctest --output-on-failure -j "$(nproc)" -L "$labels" "$@" || status=1
  echo "$(($(date +%s) - start)) release program tests" >>"../../$times"
fi
exit $status'
args=(bash -c "$run_in_netns" ctest "$times" "$release" "$program_labels" "$@")
if [ "$(id -u)" -eq 0 ]; then
  unshare --net -- "${args[@]}"
elif unshare --map-root-user --net true 2>/dev/null; then
  unshare --map-root-user --net -- "${args[@]}"
else
  sudo unshare --net -- "${args[@]}"
fi
status=$?
while read -r seconds name; do
  suite_phase_note "$name" "$seconds"
done <"$times"
finish $status
