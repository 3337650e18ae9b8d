#!/usr/bin/env bash
# A program whose tree holds this checkout as a subfolder
# (add_subdirectory) configures and links Morrik::morrik: every path of the
# suite's folders is its own, not the outer tree's. The host's own source
# compiles against the library's headers; the rest is planned, not built.
# Usage: SubfolderHostTest.sh SOURCE_DIR CXX
set -u
src=${1:?source dir}
cxx=${2:?compiler}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$*"
  exit 1
}
mkdir -p "$work/host"
cat >"$work/host/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(MyHost LANGUAGES CXX)
add_subdirectory("$src" pellmoor EXCLUDE_FROM_ALL)
add_executable(my_host main.cpp)
target_link_libraries(my_host PRIVATE Morrik::morrik)
CMAKE
cat >"$work/host/main.cpp" <<'CPP'
#include "explorer/DlgExplore.h"
#include "platform/ui/WinApp.h"

int main()
{
    morrik::CDlgExplore pane(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    return pane.CurrentGrid() ? 1 : 0;
}
CPP
cmake -S "$work/host" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; fail "a host with the suite as a subfolder does not configure"; }
grep -i "warning" "$work/configure.log" && fail "configuring the suite as a subfolder warns"
# The suite's tests stay out of the host's build.
[ ! -e "$work/build/pellmoor/tests" ] || fail "the suite's tests are configured in the host's build"
ninja -C "$work/build" -n my_host >"$work/plan.log" 2>&1 || { cat "$work/plan.log"; fail "my_host cannot be built"; }
object=$(ninja -C "$work/build" -t targets all | sed -n 's|^\(CMakeFiles/my_host.dir/main.cpp.o\):.*|\1|p')
[ -n "$object" ] || fail "no object of main.cpp in the plan"
ninja -C "$work/build" "$object" || fail "the host's source does not compile against the library's headers"
