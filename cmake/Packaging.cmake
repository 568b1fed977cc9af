# One CPack setup: a Debian package on Linux, a ZIP of the installed tree on
# Windows (cross-built by scripts/windows.sh, see the README).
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
  # The ZIP is one folder, as windeployqt would leave it: the programs, their
  # DLLs (Qt's, the compiler's runtime, libRevadov), the Qt plugins they load,
  # the language files, the README and the licence notes.
  find_program(Q3V_OBJDUMP NAMES ${CMAKE_OBJDUMP} objdump REQUIRED)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                  OUTPUT_VARIABLE compiler_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                  OUTPUT_VARIABLE thread_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(compiler_runtime "${compiler_runtime}" DIRECTORY)
  get_filename_component(thread_runtime "${thread_runtime}" DIRECTORY)
  get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(qt_bin "${qt_core}" DIRECTORY)
  set(runtime_setup "
    set(Q3V_RUNTIME_PROGRAMS \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Q3V.exe\"
      \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/q3vtool.exe\"
      \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:Revadov>\")
    set(Q3V_QT_PLUGINS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}\")
    set(Q3V_RUNTIME_PLUGINS platforms/qwindows.dll styles/qwindowsvistastyle.dll)
    set(Q3V_RUNTIME_FOLDERS \"${qt_bin}\" \"${compiler_runtime}\" \"${thread_runtime}\")
    set(Q3V_OBJDUMP \"${Q3V_OBJDUMP}\")
    set(Q3V_STRIP \"${CMAKE_STRIP}\")")
  install(CODE "${runtime_setup}")
  install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WindowsRuntime.cmake)
  # Qt finds its plugins beside the program, and its translations (the
  # German texts of its own dialogs) in translations/.
  file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
  install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The host's file: translations are the same on every system.
  install(FILES ${QT_HOST_PATH}/share/qt6/translations/qtbase_de.qm DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(Q3V_WINDOWS_LICENCES "" CACHE PATH "A folder of licence notes of the libraries built for Windows")
  if(Q3V_WINDOWS_LICENCES)
    install(DIRECTORY ${Q3V_WINDOWS_LICENCES}/ DESTINATION ${CMAKE_INSTALL_BINDIR}/licences)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME q3v-${PROJECT_VERSION}-windows-x64)
else()
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
