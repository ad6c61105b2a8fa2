#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each over its committed seed corpus. Arguments go to every fuzz program, so
#   bash scripts/fuzz.sh -runs=2000             a short fixed run (the test command's)
#   bash scripts/fuzz.sh -max_total_time=3600   an hour per program
# New inputs that reach new code are kept in $build/fuzz-found/<name>/, never in the
# committed corpus; a crash leaves its input in $build/fuzz-crashes/. Each crash found
# becomes a test before it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZV_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${ZV_FUZZ_JOBS:-$(nproc)}
# -O1 with line tables, as fuzzing builds usually are: the sanitizers' reports keep their
# file and line, and the compiler writes far less than at -O2 with full debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DZV_SANITIZE=ON -DZV_FUZZ=ON -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=OFF
targets=()
for src in fuzz/*.cpp; do
  targets+=("fuzz_$(basename "$src" .cpp)")
done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/fuzz-crashes"
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  found="$build/fuzz-found/$name"
  mkdir -p "$found"
  echo "== $target $*"
  # A minute per input: the sanitized engine takes some 20 s over a few large powers, which
  # are slow rather than stuck; anything past a minute is a hang.
  "$build/fuzz/$target" -timeout=60 -rss_limit_mb=4096 -artifact_prefix="$build/fuzz-crashes/$name-" \
    "$@" "$found" "fuzz/corpus/$name"
done
