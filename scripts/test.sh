#!/usr/bin/env bash
# Installs what is missing, proves with GCC that every changed source compiles on its own,
# builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
# The benchmarks are built too, not run. The fuzz programs are built with clang and run for
# a short fixed number of inputs over their seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${ZV_TEST_BUILD_DIR:-build-test}
jobs=$(nproc)
# The builds compile sources in batches, as the program's own build (scripts/run.sh) does;
# a source must also compile alone, as a file-by-file build (-DZV_UNITY=OFF) compiles it.
# That folder is only configured: the check takes its compile commands.
cmake -S . -B "$build-alone" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_UNITY=OFF -DZV_PCH=OFF \
  -DZV_BUILD_BENCH=ON >/dev/null
ZV_CHECK_JOBS=$jobs python3 scripts/check_alone.py "$build-alone"
# Line tables are all a sanitizer's report needs; full debug information would double what
# the compiler writes and the linker reads. clang compiles the sanitized batches in two thirds
# of GCC's time; GCC, the program's own compiler, has compiled every changed source above.
# The layers that every test runs through are optimised (-O1, as the fuzz build is): the
# tests then take some three fifths of their time at -O0, for a fifth more of compiling. The
# layers above them, the tests and the benchmarks stay at -O0: optimised, they would cost more
# to compile than they save.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_CXX_COMPILER=clang++ -DZV_SANITIZE=ON -DZV_BUILD_BENCH=ON \
  "-DZV_OPTIMIZED_LAYERS=core;math;figures;graphs;document"
cmake --build "$build" -j "$jobs"
# The fuzz programs run first, so that CTest's summary closes the output.
bash scripts/fuzz.sh -runs=${ZV_FUZZ_RUNS:-1500} -seed=1
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
