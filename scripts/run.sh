#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"
if [ ! -x build/app/zavo-worksheets ]; then
  echo "The program's main window is not part of this build yet; only the libraries and tests are." >&2
  exit 1
fi
exec build/app/zavo-worksheets "$@"
