# `cmake --install build --prefix X`: the programs, their manual pages, the example molecules
# and the documents, in the standard places. Test helpers (graph_demo, make_examples ...),
# benchmarks and the tools that made the examples (examples/*.cpp, *.sh) are not installed.
include(GNUInstallDirs)

get_property(DOS_INSTALLED_PROGRAMS GLOBAL PROPERTY DOS_PROGRAMS)
install(TARGETS ${DOS_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(DOS_MAN_PAGES)
  install(FILES ${DOS_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
  PATTERN "*.cpp" EXCLUDE
  PATTERN "*.sh" EXCLUDE
  PATTERN "CMakeLists.txt" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/LICENSE)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The release history, compressed as Debian keeps it (changelog.gz of a native package).
set(DOS_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${DOS_CHANGELOG}
  COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/packaging/changelog' > '${DOS_CHANGELOG}'"
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${DOS_CHANGELOG})
install(FILES ${DOS_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
