#!/usr/bin/env bash
# Checks the house rules that a search of the sources can keep, as
# Wireshark's checkAPIs does: lists every use of a call the rules forbid in
# product code (everything but tests/, sim/, bench/ and fuzz/), as
# "FILE:LINE: rule: text", and exits 1 when there is any.
# - clock: the system clock is read only in platform/ (the program's clock
#   service), so that tests can move it;
# - unbounded: no strcpy, strcat, sprintf, atoi and kin: a bounded copy
#   (CopyFixedText, CopyField), CString::Format or snprintf, a checked
#   number (GetDlgItemInt, DialogTextInt) instead;
# - reader: bytes from a device, a server or a file are read only through
#   the bounded reader (WireReader), never with the unchecked Net/Dir
#   getters, which only codecs/ itself uses.
# Comments and string literals do not count.
# Usage: check-apis.sh [file...]   (default: every .h and .cpp git tracks;
# files given are named relative to the checkout's top, from where they are)
set -u
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  cd "$(dirname "$0")/.." || exit 2
  mapfile -t files < <(git ls-files -- '*.h' '*.cpp' 2>/dev/null ||
    find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||')
fi
product=()
for f in "${files[@]}"; do
  case $f in
  tests/* | sim/* | bench/* | fuzz/*) ;;
  *) product+=("$f") ;;
  esac
done
[ ${#product[@]} -eq 0 ] && exit 0

# Each line of code as "FILE:LINE:code", without comments and literals.
code=$(awk '
  FNR == 1 { block = 0 }
  {
    line = $0; out = ""; i = 1; n = length(line)
    while (i <= n) {
      c = substr(line, i, 1); two = substr(line, i, 2)
      if (block) {
        if (two == "*/") { block = 0; i += 2 } else i++
        continue
      }
      if (two == "//") break
      if (two == "/*") { block = 1; i += 2; continue }
      if (c == "\"" || c == "\047") {
        q = c; out = out q q; i++
        while (i <= n && substr(line, i, 1) != q) i += substr(line, i, 1) == "\\" ? 2 : 1
        i++
        continue
      }
      out = out c; i++
    }
    print FILENAME ":" FNR ": " out
  }' "${product[@]}")

status=0
# rule <name> <regular expression> <folders where it is allowed...>
rule() {
  local name=$1 pattern=$2
  shift 2
  local found
  found=$(grep -E "^[^:]+:[0-9]+:.*($pattern)" <<<"$code")
  for allowed in "$@"; do
    found=$(grep -v "^$allowed/" <<<"$found")
  done
  [ -z "$found" ] && return
  sed -E "s/^([^:]+:[0-9]+):[[:space:]]*/\1: $name: /" <<<"$found"
  status=1
}

rule clock '(system|steady|high_resolution|utc|file)_clock::now|\b(gettimeofday|clock_gettime|ftime|timespec_get)[[:space:]]*\(|[^[:alnum:]_.>:](std::|::)?(time|clock)[[:space:]]*\(|QDateTime::current|QDate::currentDate|QTime::currentTime|QElapsedTimer' platform
rule unbounded '[^[:alnum:]_.>](std::|::)?(strcpy|strcat|sprintf|vsprintf|gets|atoi|atol|atoll|atof)[[:space:]]*\('
rule reader '\b(Net|Dir)(Get|Peek)[[:alnum:]]*[[:space:]]*\(|\b(Net|Dir)Skip[[:space:]]*\(' codecs
exit $status
