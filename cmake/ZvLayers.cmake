# zv_add_layer(<name> DEPS <targets...> [SEPARATE <sources...>] [EXCLUDE <sources...>])
# Builds the layer library zv_<name> from every source below the layer's folder.
# Layers are object libraries: stored classes register themselves from static
# initialisers, and an object library keeps every object in each program it links into.
# New files join the build without editing a list; CONFIGURE_DEPENDS re-globs on build.
function(zv_add_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;SEPARATE;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A program's entry lives beside its layer but belongs to the program, not the library.
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  # A layer whose folder holds no sources yet has no library; programs skip it.
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    return()
  endif()
  add_library(zv_${name} OBJECT ${sources})
  target_include_directories(zv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dep ${ARG_DEPS})
    if(TARGET ${dep})
      target_link_libraries(zv_${name} PUBLIC ${dep})
    endif()
  endforeach()
  set_target_properties(zv_${name} PROPERTIES AUTOMOC ON)
  # Sanitized code at -O0 spends most of its time in calls a compiler would inline; the
  # test command optimises the layers every test runs through. The sanitizers check the same
  # accesses at -O1, and only Debug flags are raised, never a Release build's lowered. A header
  # precompiled without optimisation cannot serve an optimised compile.
  if(name IN_LIST ZV_OPTIMIZED_LAYERS)
    target_compile_options(zv_${name} PRIVATE $<$<CONFIG:Debug>:-O1>)
  else()
    zv_reuse_pch(zv_${name} zv_pch)
  endif()
  zv_compile_separately(${ARG_SEPARATE})
endfunction()

# In the batched build (ZV_UNITY) the files of a batch share one translation unit, so two
# file-local helpers of the same name collide. The sources named here (relative to the
# calling folder) are compiled on their own instead; renaming the helper lets a file rejoin.
function(zv_compile_separately)
  if(ARGN)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# Every layer a program uses is named here: object libraries pass their objects only to
# the targets that link them directly.
function(zv_link_layers target)
  foreach(layer ${ARGN})
    if(TARGET zv_${layer})
      target_link_libraries(${target} PRIVATE zv_${layer})
    endif()
  endforeach()
endfunction()

# Precompiled headers pay only where sources are compiled one by one. Batches share their
# headers already, and a sanitized header is some 150 MB that every batch would load; the
# batched builds also keep to the includes each batch itself names, as CI compiles them.
set(zv_pch_default OFF)
if(NOT ZV_UNITY)
  set(zv_pch_default ON)
endif()
option(ZV_PCH "Use precompiled headers" ${zv_pch_default})

# zv_reuse_pch(<target> <from>): the target compiles with <from>'s precompiled header.
function(zv_reuse_pch target from)
  if(ZV_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# One shared precompiled header for the Qt headers used almost everywhere.
add_library(zv_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(zv_pch PUBLIC Qt6::Core Qt6::Gui)
if(ZV_PCH)
  target_precompile_headers(zv_pch PUBLIC
    <QtCore/QByteArray> <QtCore/QString> <QtCore/QList> <QtCore/QHash>
    <QtCore/QCoreApplication> <cstdint> <cstring> <string> <vector> <memory>)
endif()
