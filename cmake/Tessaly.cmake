# Shared build rules: warnings, sanitizers, ccache, and helpers that keep each module's CMake short.

# Precompiled headers: GoogleTest and the standard headers the tests use most, built once with the test
# entry point's library and reused by every test binary, whose sources would each parse them again. A
# library's unity batches already parse them once per batch and gain nothing. GCC only: the fuzz build's
# clang keeps plain includes.
option(TESSALY_PCH "Precompiled headers for the test binaries" ON)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(TESSALY_PCH OFF)
endif()
# GCC before 13 does not keep a header's diagnostic pragmas in its precompiled form, so the pragmas with
# which libstdc++'s char_traits.h silences its own known false positives in std::string's inlined copies
# are lost, and those warnings surface in every test that concatenates strings. The binaries that reuse
# the header get the same three switches the pragmas set.
set(TESSALY_PCH_OPTIONS)
if(TESSALY_PCH AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(TESSALY_PCH_OPTIONS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# The compiler's ccache: a precompiled header's time stamps and macros must not keep it from hitting, so the
# launcher sets the sloppiness that needs for this build alone, leaving the machine's ccache as it is.
# A launcher given to configure (the fuzz build's check brings its own) takes ccache's place.
find_program(TESSALY_CCACHE ccache)
if(TESSALY_CCACHE AND NOT DEFINED CACHE{CMAKE_CXX_COMPILER_LAUNCHER})
  set(TESSALY_CCACHE_LAUNCHER ${CMAKE_COMMAND} -E env
                              CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                              ${TESSALY_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${TESSALY_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TESSALY_CCACHE_LAUNCHER})
endif()

# The fastest linker Debian packages: a hundred test binaries link in seconds rather than minutes.
find_program(TESSALY_MOLD mold)
if(TESSALY_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
# The default build keeps line tables only: a backtrace or a debugger still names file and line, while full
# debug information made each object four times its size and each compile a third slower. Debug builds (the
# sanitizers') keep all of it.
# GCC writes each object's debug information to a file beside it (split DWARF), leaving the binaries the line tables
# and an index: copying and compressing it again into each of the test binaries that link an object was half of
# their link time. Version 4, whose split form addr2line still reads (gdb and llvm-symbolizer read either), named
# before the level, which a version after it would raise to -g2. The sanitizers' Debug builds and clang's fuzz build
# keep it whole.
set(TESSALY_SPLIT_DEBUG "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(TESSALY_SPLIT_DEBUG "-gdwarf-4 -gsplit-dwarf ")
endif()
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 ${TESSALY_SPLIT_DEBUG}-g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 ${TESSALY_SPLIT_DEBUG}-g1 -DNDEBUG")
# Test code is built for the build's speed: the test binaries' own sources and their support compile
# unoptimised, which took 60-85% of -O1's time for the largest unity batches, while the libraries they test,
# the player, the screen walker and the tools keep the build's level, so what is tested is what ships. The
# tests' time goes to the libraries and the players they start, not to their own code. Floating point is the
# same at any level (no contraction, no excess precision on these targets). -Og warns of uninitialised members
# inside libstdc++'s own inlined code. Debug builds (the sanitizers') keep theirs.
set(TESSALY_TEST_OPTIMIZE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
# The tree holds a few hundred static libraries and test binaries: thin archives (which name their objects
# instead of copying them) and binaries with compressed debug sections keep a whole build within a small
# disk. Objects keep theirs as they are, so a compiler cache filled before stays valid.
add_link_options(-Wl,--compress-debug-sections=zlib)
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

set(TESSALY_WARNINGS -Wall -Wextra)
# CI builds our own targets with warnings as errors; a local build shows them and goes on.
option(TESSALY_WERROR "Treat warnings in the project's own code as errors" $ENV{CI})
if(TESSALY_WERROR)
  list(APPEND TESSALY_WARNINGS -Werror)
endif()
# Log lines name source files from the top of the tree, the same on every machine and in every checkout.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
# Lock-free containers use the 16-byte compare-and-swap.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  add_compile_options(-mcx16)
endif()

if(TESSALY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Tests provoke exhaustion on purpose: the sanitizers' allocators must answer it with null as malloc does.
# Mesa's own leaks and thread synchronisation are left to Mesa (cmake/lsan.supp, cmake/tsan.supp).
set(TESSALY_TEST_ENVIRONMENT "ASAN_OPTIONS=allocator_may_return_null=1;TSAN_OPTIONS=allocator_may_return_null=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")

# Seconds a test binary may run. The shell's binary, which drives players, took 340 s on two processors
# (30 December 2026); under either sanitizer each of its four parts took 1,000–1,340 s on a loaded machine
# (1 January 2027), so there they get more.
set(TESSALY_TEST_TIMEOUT 1200)
if(TESSALY_SANITIZE OR TESSALY_TSAN)
  set(TESSALY_TEST_TIMEOUT 2400)
endif()
if(TESSALY_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # GCC warns at every standalone fence that ThreadSanitizer does not model it; the warning stays shown
  # but must not stop a warnings-as-errors build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-error=tsan)
  endif()
endif()

# The sources below a folder, with every subfolder that has a CMakeLists.txt of its own (a library of its
# own, with its own tests) left out. TESTS keeps only the sources in "tests" folders, NO_TESTS leaves them
# out; both look at the path below the folder, so a checkout that itself sits in a "tests" folder builds.
function(tessaly_sources_below out dir which)
  get_filename_component(dir ${dir} ABSOLUTE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.cpp)
  if(which STREQUAL "TESTS")
    list(FILTER sources INCLUDE REGEX "(^|/)tests/")
  else()
    list(FILTER sources EXCLUDE REGEX "(^|/)tests/")
  endif()
  list(TRANSFORM sources PREPEND "${dir}/")
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(list_file ${lists})
    cmake_path(GET list_file PARENT_PATH library_dir)
    foreach(source ${sources})
      cmake_path(IS_PREFIX library_dir "${source}" inside)
      if(inside)
        list(REMOVE_ITEM sources "${source}")
      endif()
    endforeach()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tessaly_module(<target> [REGISTERED] [MANAGED_IMAGE] [PUBLIC <lib>...] [PRIVATE <lib>...]): a static
# library of the calling folder's sources, its tests (folders named "tests") left out. PUBLIC is what the
# module's headers include, PRIVATE what only its sources use. This call is the one place a module's
# dependencies are written: the start-up lists, the whole-archive links and the layer check all follow from
# what it records.
#
# REGISTERED: the module joins programs through a registration unit (`<Module>Module.cpp` holding
# `TESSALY_MODULE_REGISTRATION(<target>, register, cleanup);`). Its needs are the registered modules it
# links, directly or through others; every program that links it gets it in its generated start-up list.
# MANAGED_IMAGE: the module's managed classes join their image from static initialisers that nothing
# references, so every program that links the module links all of it.
function(tessaly_module target)
  cmake_parse_arguments(M "REGISTERED;MANAGED_IMAGE" "" "PUBLIC;PRIVATE" ${ARGN})
  # The links themselves stay on the target, where cmake/TessalyModules.cmake reads them.
  set_property(GLOBAL APPEND PROPERTY TESSALY_MODULES ${target})
  tessaly_sources_below(sources ${CMAKE_CURRENT_SOURCE_DIR} NO_TESTS)
  # A module of headers only still carries its include path and what its headers need.
  if(NOT sources)
    if(M_REGISTERED OR M_MANAGED_IMAGE)
      message(FATAL_ERROR "${target}: a module of headers only has no unit to register nor classes to link whole")
    endif()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_PUBLIC})
    return()
  endif()
  if(M_REGISTERED)
    set_property(GLOBAL APPEND PROPERTY TESSALY_REGISTERED_MODULES ${target})
    # Written at the end of configure, once every module's links are known.
    list(APPEND sources ${TESSALY_MODULE_LISTS_DIR}/${target}.needs.cpp)
  endif()
  if(M_MANAGED_IMAGE)
    set_property(GLOBAL APPEND PROPERTY TESSALY_MANAGED_IMAGES ${target})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${TESSALY_WARNINGS})
  target_link_libraries(${target} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${TESSALY_UNITY} UNITY_BUILD_BATCH_SIZE 32)
endfunction()

# What each test binary and test support library compiles and the links its call declares, one line each:
# name, its CMakeLists.txt, its sources and its links, the names apart by spaces. Written to
# <build>/modules/tests.tsv at the end of configure; scripts/check-layers.py lets a test source include what
# every binary that compiles it declares.
function(tessaly_record_test_reach target sources libs)
  set(relative)
  foreach(source ${sources})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
    list(APPEND relative ${source})
  endforeach()
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
  list(JOIN relative " " relative)
  list(JOIN libs " " libs)
  set_property(GLOBAL APPEND_STRING PROPERTY TESSALY_TEST_REACH "${target}\t${where}\t${relative}\t${libs}\n")
endfunction()

function(tessaly_write_test_reach)
  get_property(lines GLOBAL PROPERTY TESSALY_TEST_REACH)
  tessaly_write_if_changed(${TESSALY_MODULE_LISTS_DIR}/tests.tsv "${lines}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tessaly_write_test_reach)

# Test sources in unity batches as the libraries' are: a test file parses far more of the engine's headers than
# it compiles of its own, and one parse for sixteen files took a quarter of the compile time of the files one by
# one. GCC sees a file a batch includes as a header, where a fixture class in an anonymous namespace that a test
# derives from is reported as a subobject's linkage; in a test binary that is the rule, not a mistake. The files
# in cmake/unity-apart.txt clash with another file of their binary (a name both give a helper of their own, a
# namespace one of them brings in) and are compiled on their own.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-apart.txt TESSALY_UNITY_APART REGEX "^[^#]")
list(TRANSFORM TESSALY_UNITY_APART PREPEND ${PROJECT_SOURCE_DIR}/)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                           ${CMAKE_CURRENT_LIST_DIR}/unity-apart.txt)
function(tessaly_test_unity target sources)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${TESSALY_UNITY} UNITY_BUILD_BATCH_SIZE 16)
  foreach(source ${sources})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(source IN_LIST TESSALY_UNITY_APART)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(TESSALY_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# tessaly_tests(<target> LABEL <label> [SHARDS <n>] [DIRS <folder>...] [SOURCES <file>...] LIBS <lib>...):
# one GoogleTest binary of the "tests" folders below the given folders (the calling folder by default) and the
# extra sources (test support shared with another binary), registered with ctest under the label. SHARDS
# registers the binary as n ctest entries, <target>_<i>of<n>, each running every n-th of its tests (GoogleTest's
# own sharding), so that ctest runs the parts of a long binary side by side; together they run each test once.
# A fresh build has no times of an earlier run to order by, so the parts carry a cost that starts them before
# the short binaries, which then fill the processors around them instead of leaving one part running alone.
function(tessaly_tests target)
  cmake_parse_arguments(T "" "LABEL;SHARDS" "DIRS;SOURCES;LIBS" ${ARGN})
  if(NOT T_DIRS)
    set(T_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources ${T_SOURCES})
  foreach(dir ${T_DIRS})
    tessaly_sources_below(found ${dir} TESTS)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  tessaly_record_test_reach(${target} "${sources}" "${T_LIBS}")
  target_compile_options(${target} PRIVATE ${TESSALY_WARNINGS} ${TESSALY_TEST_OPTIMIZE})
  tessaly_test_unity(${target} "${sources}")
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Threads::Threads)
  if(TESSALY_PCH)
    target_precompile_headers(${target} REUSE_FROM tessaly_testing)
    target_compile_options(${target} PRIVATE ${TESSALY_PCH_OPTIONS})
  endif()
  if(NOT T_SHARDS)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${TESSALY_TEST_TIMEOUT}
                                               ENVIRONMENT "${TESSALY_TEST_ENVIRONMENT}")
    return()
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR part "${index} + 1")
    set(name ${target}_${part}of${T_SHARDS})
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${TESSALY_TEST_TIMEOUT} COST 1000 ENVIRONMENT
                         "${TESSALY_TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# tessaly_debug_allocator_test(<binary> <label> <filter>): the binary's tests the gtest filter names again with every
# allocation served by the debug allocator, whose freed blocks fault when used. Its blocks are mappings of their
# own, which the leak checker does not scan, so what only they point to would read as leaked.
function(tessaly_debug_allocator_test binary label filter)
  add_test(NAME ${binary}_debugallocator COMMAND ${binary} --gtest_brief=1 --gtest_filter=${filter} -debugallocator)
  set_tests_properties(
    ${binary}_debugallocator
    PROPERTIES LABELS ${label} TIMEOUT ${TESSALY_TEST_TIMEOUT} ENVIRONMENT
               "${TESSALY_TEST_ENVIRONMENT};ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=0")
endfunction()

# tessaly_test_support(<target> [OPTIMIZED] LIBS <lib>...): the calling folder's sources, test support that the
# test binaries of several modules share. An object library, compiled once and linked whole into each binary
# that names it, so that what registers itself from a static initialiser (a test environment) stays in.
# OPTIMIZED support keeps the build's level, as the libraries do, and so goes without the shared precompiled
# header, which is built as test code is.
function(tessaly_test_support target)
  cmake_parse_arguments(S "OPTIMIZED" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} OBJECT ${sources})
  tessaly_record_test_reach(${target} "${sources}" "${S_LIBS}")
  target_link_libraries(${target} PUBLIC ${S_LIBS} GTest::gtest GTest::gmock Threads::Threads)
  if(S_OPTIMIZED)
    target_compile_options(${target} PRIVATE ${TESSALY_WARNINGS})
    return()
  endif()
  target_compile_options(${target} PRIVATE ${TESSALY_WARNINGS} ${TESSALY_TEST_OPTIMIZE})
  if(TESSALY_PCH)
    target_precompile_headers(${target} REUSE_FROM tessaly_testing)
    target_compile_options(${target} PRIVATE ${TESSALY_PCH_OPTIONS})
  endif()
endfunction()

# Each program's start-up list and what else follows from the modules' declarations.
include(${CMAKE_CURRENT_LIST_DIR}/TessalyModules.cmake)
