# Compiler set-up shared by every target: ccache, warnings, sanitizers.
find_program(ZV_CCACHE ccache)
if(ZV_CCACHE)
  # Precompiled headers change the preprocessor output in ways ccache must be told to accept.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      # Clones in other folders (CI) can then reuse each other's results.
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
      ${ZV_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# lld links the large sanitized test programs several times faster than the default linker,
# and the program's first build with them (scripts/deps.sh installs it).
find_program(ZV_LLD ld.lld)
if(ZV_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(ZV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ZV_TSAN)
  # ThreadSanitizer cannot share a process with AddressSanitizer.
  if(ZV_SANITIZE)
    message(FATAL_ERROR "ZV_TSAN and ZV_SANITIZE exclude each other: use a build folder for each")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Batches of sources compiled as one unit: every header and every inline function a batch
# uses is parsed (and, sanitized, instrumented) once instead of once per file, which is
# where most of a build goes. Every build batches the same way, so the sanitized test build
# CI runs compiles exactly the units the program's own build does; scripts/check_alone.py
# proves that each source also compiles on its own, as -DZV_UNITY=OFF compiles it.
option(ZV_UNITY "Compile sources in batches (unity build)" ON)
if(ZV_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  # Large enough that headers are shared widely, small enough that both cores of a small
  # CI machine stay busy and one batch's compiler stays well under a gigabyte.
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 12)
endif()

if(ZV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every layer is instrumented for coverage; only the fuzz programs link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
