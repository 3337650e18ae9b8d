#!/usr/bin/env bash
# A program outside this tree builds against Morrik as installed:
# `cmake --install` of this build into a fresh prefix; every installed
# header, with the pkg-config file's flags, compiles, links and runs; the
# example host (examples/) configures as a project of its own with
# find_package(Morrik), builds from the installed headers alone, and its
# pane lists a simulated DVR.
# Usage: OutsideHostTest.sh BUILD_DIR SOURCE_DIR PICTURE_DIR CXX BUILD_TYPE [FLAGS]
# FLAGS: what the installed build was compiled with that its users must
# compile with too (the sanitizers).
set -u
build=${1:?build dir}
src=${2:?source dir}
pictures=${3:?picture dir}
cxx=${4:?compiler}
type=${5:?build type}
flags=${6:-}
# The programs built here with the sanitizers leave out the leaks of outside
# libraries, as the suite's own programs do.
export LSAN_OPTIONS=suppressions=$src/tests/support/leak-suppressions.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
  echo "$*"
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
for file in lib/libmorrik.so lib/cmake/Morrik/MorrikConfig.cmake lib/pkgconfig/morrik.pc \
  include/morrik/explorer/DlgExplore.h include/morrik/morrikExport.h; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done

# Every installed header at once, built with what pkg-config says alone: a
# header that needs one of this tree's headers left out fails here, and so
# does a library missing from the link line.
pc_flags=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs morrik) || fail "pkg-config knows no morrik"
{
  (cd "$prefix/include/morrik" && find . -name '*.h' | sort | sed 's|^\./\(.*\)|#include "\1"|')
  cat <<'CPP'
// A call into each library a host reaches directly.
int main()
{
    morrik::CItemInfo item;
    item.SetItemText("127.0.0.2", RGB(0, 0, 0));
    return item.GetItemText() == "127.0.0.2" && !AfxGetApp() ? 0 : 1;
}
CPP
} >"$work/headers.cpp"
# shellcheck disable=SC2086 # flag lists
"$cxx" $flags "$work/headers.cpp" $pc_flags -o "$work/headers" || fail "the installed headers do not build with pkg-config's flags"
# It starts as a user starts it: the loader finds the libraries through the
# run path the flags gave, not through LD_LIBRARY_PATH.
env -u LD_LIBRARY_PATH "$work/headers" || fail "a program built with pkg-config's flags did not run"

# The README shows the example host's CMakeLists.txt in full, as it is.
python3 - "$src" <<'PY' || fail "README.md does not show examples/CMakeLists.txt as it is"
import sys
src = sys.argv[1]
lines = open(src + "/examples/CMakeLists.txt").read().splitlines()
shown = "\n".join(("    " + l) if l else "" for l in lines)
sys.exit(0 if shown in open(src + "/README.md").read() else 1)
PY

# The example host as an outside project.
cmake -S "$src/examples" -B "$work/host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the example host does not configure"; }
cmake --build "$work/host" || fail "the example host does not build"
# Its headers came from the prefix and its own folder, none from this tree.
deps=$(ninja -C "$work/host" -t deps)
grep -qF "$prefix/include/morrik/explorer/DlgExplore.h" <<<"$deps" || fail "the example host did not read the installed headers"
strays=$(grep -F "$src/" <<<"$deps" | grep -vF "$src/examples/")
[ -z "$strays" ] || fail "the example host read headers of the source tree: $strays"

"$src/tests/explorer/ExplorerHostTest.sh" "$build/bin" "$pictures" "$work/host/explorer_host" || exit 1

# A host made from the README's lines alone: built with its pkg-config line,
# started without LD_LIBRARY_PATH, it shows the simulated DVR.
python3 "$src/tests/explorer/ReadmeHostTest.py" "$src" "$prefix" "$build/bin" "$pictures" "$cxx" "$flags" \
  || fail "the README's host does not build, start or find the simulator"
