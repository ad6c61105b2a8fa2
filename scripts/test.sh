#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. The benchmarks are built too, not run. The fuzz programs are built
# with clang and run for a short fixed number of inputs over their seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${ZV_TEST_BUILD_DIR:-build-test}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"
# The fuzz programs run first, so that CTest's summary closes the output.
bash scripts/fuzz.sh -runs=${ZV_FUZZ_RUNS:-1500} -seed=1
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
