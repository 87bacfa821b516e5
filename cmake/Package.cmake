# The Debian package: `cpack -G DEB` in the build folder (./project.sh package). The install
# rules of cmake/Install.cmake under /usr, binaries stripped, the library packages found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "dosprograms developers <dosprograms@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS-era molecule, Pascal and curve programs for Linux")
set(CPACK_PACKAGE_DESCRIPTION
  "Small programs of the DOS era, with their German dialogues, texts, bytes\n"
  "and exit codes, at home on a Linux terminal, in a window, through pipes and\n"
  "on the print spooler: tebix types in the atoms of a molecule, vistal draws\n"
  "a molecule as a sketch or as lit, dithered space-filling spheres, qex copies\n"
  "a Pascal source with its keywords in one spelling to the screen, a printer\n"
  "or a file, and curveplot plots a smooth Akima curve through nine points.")
if(TARGET zevconv)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
    "\nzevconv converts molecules between .ZEV files and the common chemical file\n"
    "formats.")
endif()
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printer's PDF reads the DejaVu Sans Mono faces from their files (platform/print).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# qex prints through lp.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client | cups-bsd")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
