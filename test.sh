#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test inside a private network namespace, so that no packet of a test
# leaves this machine. The tests of the whole programs (labels app and morrik)
# run once more against the optimised release build, the build users run:
# a fault that only optimisation shows fails there. Exit status is ctest's.
set -u
cd "$(dirname "$0")"
. scripts/deps.sh
suite_install_deps || { echo "test.sh: installing packages failed" >&2; exit 1; }
# Warnings are errors here, and the standard library checks its arguments.
checks=(-DSUITE_WERROR=ON -DSUITE_CHECKED=ON)
suite_configure_build build/test -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON "${checks[@]}" || exit 1
suite_configure_build build/release-test -DCMAKE_BUILD_TYPE=Release "${checks[@]}" || exit 1

run_in_netns='ip link set lo up
cd build/test && ctest --output-on-failure -j "$(nproc)" "$@"; status=$?
cd ../release-test && echo "Release build: the tests of the whole programs" \
  && ctest --output-on-failure -j "$(nproc)" -L "^(app|morrik)$" "$@" || status=1
exit $status'
if [ "$(id -u)" -eq 0 ]; then
  exec unshare --net -- bash -c "$run_in_netns" ctest "$@"
elif unshare --map-root-user --net true 2>/dev/null; then
  exec unshare --map-root-user --net -- bash -c "$run_in_netns" ctest "$@"
else
  exec sudo unshare --net -- bash -c "$run_in_netns" ctest "$@"
fi
