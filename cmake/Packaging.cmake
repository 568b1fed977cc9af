# One CPack setup: a Debian package on Linux, a ZIP of the installed tree on
# Windows (after windeployqt, see the README).
set(CPACK_PACKAGE_NAME q3v)
set(CPACK_PACKAGE_VENDOR "Q3V")
# The maintainer field: set it to the team's address before publishing.
set(CPACK_PACKAGE_CONTACT "Q3V developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Q3V paints the high-detail (Zoom4) graphics of the railway simulation\nTramvik: vehicles (.fz4) and landscape tiles (.gz4). q3vtool draws them as\nPNG sheets, imports sheets back and makes thumbnails for file managers.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The Qt libraries and the C++ runtime, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libRevadov comes with the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/paintfield")
# The window needs a platform plugin, which no library link names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

if(WIN32)
  # windeployqt, run at install time, puts the Qt libraries and plugins beside
  # the programs, so that the ZIP runs where Qt is not installed.
  foreach(program Q3V q3vtool)
    qt_generate_deploy_app_script(TARGET ${program} OUTPUT_SCRIPT deploy_${program} NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT ${deploy_${program}})
  endforeach()
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
