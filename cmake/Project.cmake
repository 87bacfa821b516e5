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
  # Every test sees the shared fakes and fixtures of tests/support.
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest_main GTest::gmock)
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
  dos_unit_tests(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  if(ARG_PROGRAMS)
    add_dependencies(${name} ${ARG_PROGRAMS})
  endif()
endfunction()

# Gives a library an include root of its own, spelt as the source tree ("platform/console/
# console.h"): its own sources (and its unit tests, through dos_private_headers) see every
# header of its folder; whoever links it sees only the headers named PUBLIC (ALL_PUBLIC: every
# header of the folder). The roots are folders of links in the build tree, made at configure
# time, so no other folder's private headers are reachable by accident.
function(dos_include_root target folder)
  cmake_parse_arguments(ARG "ALL_PUBLIC" "" "PUBLIC" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder}
       ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    get_filename_component(dir ${root}/private/${folder}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/private/${folder}/${header}
         SYMBOLIC)
    if(ARG_ALL_PUBLIC OR header IN_LIST ARG_PUBLIC)
      get_filename_component(dir ${root}/public/${folder}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/public/${folder}/${header}
           SYMBOLIC)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${root}/public)
  target_include_directories(${target} PRIVATE ${root}/private)
  target_include_directories(${target} PUBLIC ${root}/public)
endfunction()

# Lets a test target see a library's private headers (the unit tests beside the code).
function(dos_private_headers target library)
  if(TARGET ${target})
    target_include_directories(${target} BEFORE PRIVATE ${CMAKE_BINARY_DIR}/include/${library}/private)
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
