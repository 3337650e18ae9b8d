#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over the program's own code and
# exits 1 when it finds anything. It reads the compile commands of a build
# (by default build/release-test, which ./test.sh makes; configured here when
# missing). Not part of ./test.sh: over the whole code it takes some
# forty minutes on two cores, so run it before a merge, or on what changed.
# Usage: check-tidy.sh [-b BUILD_DIR] [file...]   (default: every .cpp of the program)
set -u
cd "$(dirname "$0")/.." || exit 2
. scripts/deps.sh
build=build/release-test
if [ "${1:-}" = "-b" ]; then
  build=$2
  shift 2
fi
if ! command -v run-clang-tidy >/dev/null; then
  suite_as_root apt-get update -q &&
    suite_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q clang-tidy || exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 2
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files -- '*.cpp' |
    grep -E '^(app|codecs|controls|device|devtree|dialogs|explorer|link|messages|pages|platform|sim|stream|treefile|treegrid|viewer)/')
fi
[ ${#files[@]} -eq 0 ] && exit 0
# run-clang-tidy takes patterns: each file's whole path, dots escaped.
patterns=()
for f in "${files[@]}"; do
  patterns+=("^$(realpath "$f" | sed 's/[.+]/\\&/g')\$")
done
# The build's -Werror would turn clang's own warnings into errors that the
# checks cannot filter; the build's compiler (GCC) judges those.
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-error "${patterns[@]}"
