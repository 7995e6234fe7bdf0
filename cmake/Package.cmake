# The installed game: the program in bin/, the demo park in
# share/halvenor/, the desktop entry and the icon where the freedesktop
# conventions look for them; and its Debian package (cpack -G DEB), whose
# library dependencies dpkg-shlibdeps finds from the program.
install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/halvenor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/halvenor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME halvenor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D theme-park management game")
set(CPACK_PACKAGE_DESCRIPTION
    "Build and run a theme park: lay footpaths, place rides, shops and plants, hire staff and watch the visitors.")
set(CPACK_PACKAGE_CONTACT "Halvenor developers <halvenor@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program ships without its debugging symbols.
set(CPACK_STRIP_FILES ON)
# The game's text is drawn with the fonts that fontconfig maps its faces to;
# libepoxy opens the OpenGL library when the window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fontconfig, libgl1")
include(CPack)
