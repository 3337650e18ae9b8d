#!/usr/bin/env bash
# ./fuzz.sh lists exactly the fuzz programs the build defines, and refuses
# an unknown name or a bad time before it installs or builds anything.
# Usage: FuzzScriptTest.sh SOURCE_DIR FUZZ_TARGET...
set -u
src=${1:?source dir}
shift
expected=$(printf '%s\n' "$@" | sort)
[ -n "$expected" ] || { echo "no fuzz targets given"; exit 1; }
first=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
# Every program that installing or building would start only notes that it
# was started, and fails.
for p in cmake ninja apt-get sudo dpkg-query clang clang++; do
  printf '#!/bin/sh\necho %s >>"%s/started"\nexit 1\n' "$p" "$stubs" >"$stubs/$p"
  chmod +x "$stubs/$p"
done
status=0
# run EXPECTED_STATUS ARGS...: fuzz.sh's output in $out
run() {
  local want=$1
  shift
  rm -f "$stubs/started"
  out=$(PATH="$stubs:$PATH" "$src/fuzz.sh" "$@" 2>&1)
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "fuzz.sh $*: ended with $got, not $want:"
    echo "$out"
    status=1
  fi
}
refused_before_building() {
  if [ -e "$stubs/started" ]; then
    echo "fuzz.sh $*: started $(tr '\n' ' ' <"$stubs/started")before refusing"
    status=1
  fi
}

run 2
listed=$(sed -n '/^targets:$/,$s/^  //p' <<<"$out")
if [ "$listed" != "$expected" ]; then
  echo "fuzz.sh lists other names than the build's fuzz targets:"
  diff <(echo "$expected") <(echo "$listed")
  status=1
fi

# Names a newcomer might try: the file names in fuzz/, a typo, an option.
for name in base64 config_framing "${first}x" "" --help; do
  run 2 "$name" 10
  refused_before_building "$name" 10
  grep -qF "\"$name\" is not a fuzz target" <<<"$out" || { echo "fuzz.sh $name: no refusal naming it"; status=1; }
  grep -qx "  $first" <<<"$out" || { echo "fuzz.sh $name: the targets are not listed"; status=1; }
done
for seconds in 0 -5 ten ""; do
  run 2 "$first" "$seconds"
  refused_before_building "$first" "$seconds"
done

# A known name goes on to install and build (here into the stubs).
run 1 "$first" 10
[ -e "$stubs/started" ] || { echo "fuzz.sh $first 10: refused a known target"; echo "$out"; status=1; }
exit $status
