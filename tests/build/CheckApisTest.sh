#!/usr/bin/env bash
# scripts/check-apis.sh: finds each forbidden call where the rules forbid it,
# and nothing in comments, texts, members or the folders where it is allowed.
# Usage: CheckApisTest.sh SOURCE_DIR
set -u
src=${1:?source dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
mkdir -p app platform/base codecs tests sim
cat >app/Found.cpp <<'CPP'
void A() { std::strcpy(a, b); }
void B() { sprintf(a, "%d", 1); }
int C() { return atoi(t); }
long D() { return std::time(nullptr); }
auto E() { return std::chrono::steady_clock::now(); }
void F() { NetGetU32(buf, &at, &v); }
void G() { uint32_t v; DirPeekU16(buf, 6, &v); }
CPP
cat >app/Clean.cpp <<'CPP'
// strcpy(a, b) and time(nullptr) in a comment
/* atoi(x)
   NetGetU32(buf, &at, &v) */
const char* kText = "sprintf(a, b) time(0)";
char quote = '"'; int after = atoi2(x);
void H() { snprintf(a, n, "%d", 1); strncpy(a, b, n); m.time(); p->time(); CTime::GetTime(); }
void I() { WireReader in(buf, n); uint32_t v = in.U32(); NetPutU32(buf, &at, v); }
CPP
echo 'long Now() { return std::time(nullptr); }' >platform/base/Clock.cpp
echo 'void Get() { NetGetU32(buf, &at, &v); }' >codecs/Reader.cpp
echo 'void T() { std::strcpy(a, "x"); std::time(nullptr); NetGetU32(buf, &at, &v); }' >tests/T.cpp
echo 'int S() { return atoi(v); }' >sim/S.cpp
out=$("$src/scripts/check-apis.sh" app/Found.cpp app/Clean.cpp platform/base/Clock.cpp codecs/Reader.cpp tests/T.cpp sim/S.cpp)
result=$?
echo "$out"
status=0
[ $result -eq 1 ] || { echo "exit status $result, not 1"; status=1; }
expected='app/Found.cpp:1: unbounded:
app/Found.cpp:2: unbounded:
app/Found.cpp:3: unbounded:
app/Found.cpp:4: clock:
app/Found.cpp:5: clock:
app/Found.cpp:6: reader:
app/Found.cpp:7: reader:'
got=$(grep -oE '^[^ ]+ [a-z]+:' <<<"$out" | sort)
[ "$got" = "$expected" ] || { echo "expected:"; echo "$expected"; echo "got:"; echo "$got"; status=1; }
"$src/scripts/check-apis.sh" app/Clean.cpp platform/base/Clock.cpp || { echo "clean files refused"; status=1; }
exit $status
