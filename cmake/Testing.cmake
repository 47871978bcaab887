# qrn_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2): one GoogleTest executable,
# its cases registered with CTest. Tests run from the build folder with QRN_ASSETS
# pointing at the committed assets; QRN_SOURCE_DIR (a compile definition: test
# properties carry only one environment entry) names the repository.
function(qrn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  qrn_target_defaults(${name})
  target_compile_definitions(${name} PRIVATE QRN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QRN_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
