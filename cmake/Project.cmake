# Helpers shared by every folder.

# A program of the set: an executable put into build/bin/.
function(dos_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # The release every program reports (for --version), from the project() line.
  target_compile_definitions(${name} PRIVATE PROGRAM_VERSION="${PROJECT_VERSION}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  # The programs that are installed, with a manual page each (cmake/Install.cmake).
  set_property(GLOBAL APPEND PROPERTY DOS_PROGRAMS ${name})
endfunction()

# Unit tests beside the code: one GoogleTest executable, its tests registered with CTest.
function(dos_unit_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SOURCE_DIR="${CMAKE_SOURCE_DIR}" BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# End-to-end tests that run the built programs (tests/): they may use the process helpers.
function(dos_e2e_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  dos_unit_tests(${name} SOURCES ${ARG_SOURCES} LIBS test_support ${ARG_LIBS})
  if(ARG_PROGRAMS)
    add_dependencies(${name} ${ARG_PROGRAMS})
  endif()
endfunction()

# A libFuzzer target (only with BUILD_FUZZERS): NAME_fuzz, run by .ci/fuzz with the seeds of
# fuzz_seeds/NAME_fuzz/ in its folder.
function(dos_fuzz_target name)
  if(NOT BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
