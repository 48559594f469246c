# libFuzzer targets. Built only with -DBADMINTON_FUZZ=ON and clang:
#
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBADMINTON_FUZZ=ON -DBADMINTON_BENCH=OFF
#   ninja -C build-fuzz && ctest --test-dir build-fuzz -L fuzz
#
# Each fuzzer is one source file defining LLVMFuzzerTestOneInput, added with
# bm_add_fuzzer(NAME SOURCE [DICT file]). Its seed corpus is tests/fuzz/corpus/NAME/ and its
# dictionary, when it has one, the DICT file; ctest runs it as "fuzz.NAME" (label "fuzz") for
# BM_FUZZ_SECONDS seconds. Inputs it discovers go to the build folder, never into the sources; a
# crashing input is written to <build>/tests/fuzz/NAME/artifacts/.
if(NOT BADMINTON_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "BADMINTON_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()

set(BM_FUZZ_SECONDS 20 CACHE STRING "How long ctest runs each fuzzer, in seconds")
set(BM_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

# The whole tree is instrumented for coverage and checked by ASan and UBSan: the options sit on
# bm_engine as usage requirements, so every library and program built on it (bm_game, bm_app_lib,
# bm_tests, badminton, each fuzzer) compiles and links with them. Only the fuzzers link libFuzzer
# itself; the others keep their own main().
# -fno-sanitize=function: clang 14 cannot emit that check together with coverage counters in a
# coroutine ("Cannot represent a difference across sections"), and the engine's routines are
# coroutines. It only checks calls through a function pointer of the wrong type.
# float-cast-overflow is named although clang's "undefined" holds it, so that a float converted
# to an integer it does not fit (seconds to frames, a huge attribute) stays checked here whatever
# the group holds; GCC's "undefined" leaves it out.
set(BM_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function
  -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
target_compile_options(bm_engine PUBLIC ${BM_FUZZ_FLAGS})
target_link_options(bm_engine INTERFACE -fsanitize=address,undefined,float-cast-overflow)
# pugixml built from source (BM_PUGIXML_SOURCE_DIR, see cmake/Dependencies.cmake) is instrumented
# like our code, so the fuzzers explore the parser's own branches too.
if(TARGET bm_pugixml)
  target_compile_options(bm_pugixml PRIVATE ${BM_FUZZ_FLAGS})
endif()

function(bm_add_fuzzer NAME SOURCE)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "DICT" "")
  if(NOT IS_ABSOLUTE ${SOURCE})
    set(SOURCE ${BM_FUZZ_DIR}/${SOURCE})
  endif()
  add_executable(${NAME} ${SOURCE})
  target_include_directories(${NAME} PRIVATE ${BM_FUZZ_DIR}/..)
  target_compile_options(${NAME} PRIVATE ${BM_WARNINGS})
  target_link_libraries(${NAME} PRIVATE bm_game)
  target_link_options(${NAME} PRIVATE -fsanitize=fuzzer)

  set(work ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${NAME})
  file(MAKE_DIRECTORY ${work}/corpus ${work}/artifacts)
  # libFuzzer adds new inputs to the first folder given, so the build's own folder comes first.
  set(args -max_total_time=${BM_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
    -artifact_prefix=${work}/artifacts/ ${work}/corpus ${BM_FUZZ_DIR}/corpus/${NAME})
  if(arg_DICT)
    list(PREPEND args -dict=${BM_FUZZ_DIR}/${arg_DICT})
  endif()
  add_test(NAME fuzz.${NAME} COMMAND ${NAME} ${args})
  math(EXPR limit "${BM_FUZZ_SECONDS} + 120")
  set_tests_properties(fuzz.${NAME} PROPERTIES LABELS fuzz TIMEOUT ${limit}
    ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

bm_add_fuzzer(prefs_fuzz prefs_fuzz.cpp DICT prefs_fuzz.dict)
# The profile-file loader.
bm_add_fuzzer(profile_fuzz profile_fuzz.cpp)
# The tournament-file loader.
bm_add_fuzzer(tournament_fuzz tournament_fuzz.cpp)
# A whole data folder (profile, backup, preferences) through start-up's load and recovery.
bm_add_fuzzer(recovery_fuzz recovery_fuzz.cpp DICT recovery_fuzz.dict)
