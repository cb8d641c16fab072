#!/usr/bin/env bash
# Builds the fuzzers of the pure text functions and parsers natively (clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer; no Wine) and runs each for a while:
#   tools/fuzz.sh [SECONDS_EACH] [NAME...]     (default 10 s each, every fuzzer)
# Each run first replays fuzz/regressions/NAME/ (inputs that once failed), then fuzzes
# from fuzz/corpus/NAME/ plus what earlier runs found (build/fuzz/work/NAME/).
# Fails when a fuzzer finds a crash or a broken property; the input is kept in
# build/fuzz/artifacts/NAME/.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ALL=(BaseText HalfWidth SplitCharacters WrapText FormatAmount IniDocument EmojiCodes ChatLog)
if [ $# -ge 1 ] && ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh [SECONDS_EACH] [NAME...]   (names: ${ALL[*]})" >&2
  exit 2
fi
SECONDS_EACH=${1:-10}
shift || true
NAMES=("$@")
[ ${#NAMES[@]} -eq 0 ] && NAMES=("${ALL[@]}")
for n in "${NAMES[@]}"; do
  [ -f "$ROOT/fuzz/${n}Fuzzer.cpp" ] || { echo "fuzz: no fuzzer named $n (names: ${ALL[*]})" >&2; exit 2; }
done

CXX=${FUZZ_CXX:-clang++}
command -v "$CXX" >/dev/null || { echo "fuzz: $CXX not found; tools/setup.sh installs clang" >&2; exit 1; }
OUT="$ROOT/build/fuzz"
mkdir -p "$OUT/obj"
# The sources under test build without Windows headers; code page 936 comes from
# iconv and the file functions are stubs (fuzz/).
LIB_SOURCES=(base/Text.cpp base/HalfWidth.cpp render/TextEngine.cpp render/RichTextPlan.cpp
             render/ChatLayout.cpp render/IniDocument.cpp app/ChatLog.cpp fuzz/Gbk936Iconv.cpp fuzz/FilesStub.cpp)
FLAGS=(-std=c++20 -g -O1 -Wall -Wextra -I"$ROOT" -fno-sanitize-recover=undefined)
SANITIZE=address,undefined

# Rebuilds an object when its source or any header it may include is newer.
newest_header=$(find "$ROOT/base" "$ROOT/render" "$ROOT/app" "$ROOT/fuzz" -name '*.h' -printf '%T@\n' | sort -n | tail -1)
stale() { [ ! -f "$2" ] || [ "$1" -nt "$2" ] ||
          awk -v h="$newest_header" -v o="$(stat -c %Y "$2")" 'BEGIN { exit !(h > o) }'; }

start=$(date +%s)
objects=()
for src in "${LIB_SOURCES[@]}"; do
  obj="$OUT/obj/$(echo "$src" | tr / _).o"
  objects+=("$obj")
  if stale "$ROOT/$src" "$obj"; then
    "$CXX" "${FLAGS[@]}" -fsanitize=fuzzer-no-link,$SANITIZE -c "$ROOT/$src" -o "$obj"
  fi
done
for n in "${NAMES[@]}"; do
  bin="$OUT/$n"
  if stale "$ROOT/fuzz/${n}Fuzzer.cpp" "$bin" || [ -n "$(find "$OUT/obj" -newer "$bin" -print -quit)" ]; then
    "$CXX" "${FLAGS[@]}" -fsanitize=fuzzer,$SANITIZE "$ROOT/fuzz/${n}Fuzzer.cpp" "${objects[@]}" -o "$bin"
  fi
done
echo "fuzz: ${#NAMES[@]} fuzzers built (or up to date) in $(( $(date +%s) - start )) s; running each for $SECONDS_EACH s"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
failed=()
for n in "${NAMES[@]}"; do
  bin="$OUT/$n" log="$OUT/$n.log"
  mkdir -p "$OUT/work/$n" "$OUT/artifacts/$n"
  regressions=()
  if [ -d "$ROOT/fuzz/regressions/$n" ]; then
    mapfile -t regressions < <(find "$ROOT/fuzz/regressions/$n" -type f | sort)
  fi
  ok=1
  if [ ${#regressions[@]} -gt 0 ] && ! "$bin" "${regressions[@]}" >"$log" 2>&1; then
    ok=0
  fi
  if [ $ok = 1 ] && ! "$bin" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -artifact_prefix="$OUT/artifacts/$n/" "$OUT/work/$n" "$ROOT/fuzz/corpus/$n" >>"$log" 2>&1; then
    ok=0
  fi
  if [ $ok = 1 ]; then
    runs=$(sed -n 's/^#\([0-9]*\).*DONE.*/\1/p' "$log" | tail -1)
    echo "fuzz: $n ok (${#regressions[@]} regression cases, ${runs:-?} runs)"
  else
    failed+=("$n")
    echo "fuzz: $n FAILED; log $log:"
    grep -E 'ERROR|property failed|runtime error|SUMMARY|Test unit written|^    #[0-9]' "$log" | head -30 | sed 's/^/  /'
    echo "  once fixed, keep the input as a regression case in fuzz/regressions/$n/"
  fi
done
echo "fuzz: done in $(( $(date +%s) - start )) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
