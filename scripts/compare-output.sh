#!/usr/bin/env bash
# Compares the program's whole output at two commits, to be run before a change lands:
#   scripts/compare-output.sh BASE [HEAD]
# BASE and HEAD are commits (HEAD: the work tree as it is, when left out). Each is built in
# Release in a folder of its own under build-compare/ (base; head for the work tree,
# head-commit for a HEAD commit; a commit from an export of its tree in base-src, head-src), with
# the output writer of tools/output_dump copied in from this work tree, so that both sides are
# written by the same program. Each writes, at fixed seeds, every topic's sets (each preset,
# both answer forms) as page pictures in each print mode, page counts and every question's
# texts, then the table of typed questions and engine inputs; scripts/compare_output.py sets
# the two side by side. The report is build-compare/report/index.html; the last line printed
# is "N topics compared, N the same, N differing".
#
# Settings, from the environment: ZV_COMPARE_JOBS processes to build and write with (4),
# ZV_COMPARE_QUESTIONS questions per set (4), ZV_COMPARE_DPI page resolution (50).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BASE [HEAD]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
area="$root/build-compare"
jobs=${ZV_COMPARE_JOBS:-4}
questions=${ZV_COMPARE_QUESTIONS:-4}
dpi=${ZV_COMPARE_DPI:-50}
start=$(date +%s)

commit_of() { git -C "$root" rev-parse --verify --quiet "$1^{commit}" || { echo "not a commit: $1" >&2; exit 2; }; }

# The tree of the commit in the folder, exported again only when the commit is another one
# (the files then keep their times and the build stays current). An export takes the time
# of its making (tar -m): with the commit's own time, files of a commit older than the last
# build would look older than what was built from another commit's files.
export_tree() {
  local commit=$1 dest=$2
  if [ "$(cat "$dest/.compared-commit" 2>/dev/null)" != "$commit" ]; then
    rm -rf "$dest"
    mkdir -p "$dest"
    git -C "$root" archive "$commit" | tar -x -m -C "$dest"
    echo "$commit" > "$dest/.compared-commit"
  fi
}

# The output writer of this work tree, and its CMake entry where the tree has none.
add_writer() {
  local tree=$1
  mkdir -p "$tree/tools/output_dump"
  cp -p "$root"/tools/output_dump/* "$tree/tools/output_dump/"
  if ! grep -q 'ZV_OUTPUT_DUMP' "$tree/CMakeLists.txt"; then
    cat >> "$tree/CMakeLists.txt" <<'EOF'

# Added by scripts/compare-output.sh: the output writer it builds.
option(ZV_OUTPUT_DUMP "Build the output writer of scripts/compare-output.sh" OFF)
if(ZV_OUTPUT_DUMP)
  add_subdirectory(tools/output_dump)
endif()
EOF
  fi
}

build_writer() {
  local tree=$1 build=$2
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_SANITIZE=OFF -DZV_TSAN=OFF \
    -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=OFF -DZV_FUZZ=OFF -DZV_OUTPUT_DUMP=ON > "$build.configure.log" 2>&1 \
    || { cat "$build.configure.log" >&2; return 1; }
  cmake --build "$build" -j"$jobs" --target zv_output_dump > "$build.build.log" 2>&1 \
    || { tail -50 "$build.build.log" >&2; return 1; }
}

# Every topic written by `jobs` processes at once, each taking every jobs-th topic.
write_output() {
  local build=$1 out=$2
  rm -rf "$out"
  mkdir -p "$out"
  local pids=() k
  for ((k = 0; k < jobs; ++k)); do
    QT_QPA_PLATFORM=offscreen "$build/tools/output_dump/zv_output_dump" "$out" --shard "$k/$jobs" \
      --questions "$questions" --dpi "$dpi" > "$out.shard$k.log" 2>&1 &
    pids+=($!)
  done
  local failed=0
  for k in "${!pids[@]}"; do
    # The writer names each topic it finished: the one after the last named is where it failed.
    wait "${pids[$k]}" || {
      echo "output writer $k of $build failed after: $(grep -v '^QStandardPaths' "$out.shard$k.log" | tail -1)" >&2
      echo "see $out.shard$k.log; one topic alone: $build/tools/output_dump/zv_output_dump DIR --only NAME" >&2
      failed=1
    }
  done
  return $failed
}

mkdir -p "$area"
base_commit=$(commit_of "$1")
export_tree "$base_commit" "$area/base-src"
add_writer "$area/base-src"
base_label="$1 ($(git -C "$root" rev-parse --short "$base_commit"))"
if [ $# -eq 2 ]; then
  head_commit=$(commit_of "$2")
  export_tree "$head_commit" "$area/head-src"
  add_writer "$area/head-src"
  head_tree="$area/head-src"
  head_build="$area/head-commit"
  head_label="$2 ($(git -C "$root" rev-parse --short "$head_commit"))"
else
  head_tree="$root"
  head_build="$area/head"
  head_label="the work tree"
fi

echo "Building $base_label and $head_label ..."
build_writer "$area/base-src" "$area/base"
build_writer "$head_tree" "$head_build"
built=$(date +%s)
echo "Writing the output of each ..."
write_output "$area/base" "$area/out-base"
write_output "$head_build" "$area/out-head"
written=$(date +%s)
rm -rf "$area/report"
echo "Built in $((built - start)) s, written in $((written - built)) s; report: $area/report/index.html"
python3 "$root/scripts/compare_output.py" --jobs "$jobs" "$area/out-base" "$area/out-head" "$area/report" "$base_label" "$head_label"
