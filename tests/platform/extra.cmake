# bm_jni_tests: the host bridge against a real JVM. A small Java host of ours is compiled at build
# time; the test process starts one JVM with it on the class path.
if(NOT Java_JAVAC_EXECUTABLE OR NOT JNI_LIBRARIES)
  message(STATUS "bm_jni_tests skipped: no javac or libjvm")
  return()
endif()

# The game's own host activity (android/) is compiled with them against stand-ins for Android's
# and SDL's classes, so its names and signatures are checked against the bridge here.
set(BM_JNI_JAVA_SOURCES
  ${CMAKE_SOURCE_DIR}/android/src/com/badminton/game/GameActivity.java
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/jni/java/android/app/Activity.java
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/jni/java/android/os/Bundle.java
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/jni/java/org/libsdl/app/SDLActivity.java
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/jni/java/com/badminton/test/RecordingHost.java
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/jni/java/com/badminton/test/ShippedHostProbe.java
)
set(BM_JNI_CLASSES_DIR ${CMAKE_CURRENT_BINARY_DIR}/jni_classes)
set(BM_JNI_STAMP ${BM_JNI_CLASSES_DIR}/classes.stamp)
add_custom_command(
  OUTPUT ${BM_JNI_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BM_JNI_CLASSES_DIR}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${BM_JNI_CLASSES_DIR} ${BM_JNI_JAVA_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${BM_JNI_STAMP}
  DEPENDS ${BM_JNI_JAVA_SOURCES}
  COMMENT "Compiling the Java test host"
  VERBATIM)
add_custom_target(bm_jni_classes DEPENDS ${BM_JNI_STAMP})

add_executable(bm_jni_tests
  platform/jni/jni_host_test.cpp
  platform/jni/jvm_main.cpp
)
add_dependencies(bm_jni_tests bm_jni_classes)
target_include_directories(bm_jni_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(bm_jni_tests PRIVATE ${BM_WARNINGS})
target_compile_definitions(bm_jni_tests PRIVATE BM_JNI_CLASSES_DIR="${BM_JNI_CLASSES_DIR}")
# libjvm lives outside the linker's default paths: keep its folder in the run path.
get_filename_component(BM_JVM_LIBRARY_DIR ${JAVA_JVM_LIBRARY} DIRECTORY)
set_target_properties(bm_jni_tests PROPERTIES BUILD_RPATH ${BM_JVM_LIBRARY_DIR} INSTALL_RPATH ${BM_JVM_LIBRARY_DIR})
target_link_libraries(bm_jni_tests PRIVATE bm_game GTest::gtest GTest::gmock ${JNI_LIBRARIES})
gtest_discover_tests(bm_jni_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
