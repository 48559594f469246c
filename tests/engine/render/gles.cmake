# bm_gles_tests: the tests that draw through a GL context or find fonts, on the engine alone, for
# the GL ES stage of CI (a BADMINTON_GLES build without fontconfig), which builds only this
# program. The same tests run in bm_tests in every build; names here carry the prefix "Gles.".
if(NOT BADMINTON_GLES)
  return()
endif()
add_executable(bm_gles_tests
  ${CMAKE_CURRENT_LIST_DIR}/gl_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shader_es_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gles_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/engine/ui/font_table_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/engine/ui/font_test.cpp
)
target_include_directories(bm_gles_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
target_compile_options(bm_gles_tests PRIVATE ${BM_WARNINGS})
target_link_libraries(bm_gles_tests PRIVATE bm_engine GTest::gtest GTest::gmock)
target_compile_definitions(bm_gles_tests PRIVATE BM_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
  BM_BINARY_DIR="${CMAKE_BINARY_DIR}" BM_GLSLANG="${BM_GLSLANG_VALIDATOR}")
gtest_discover_tests(bm_gles_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_PREFIX "Gles.")
