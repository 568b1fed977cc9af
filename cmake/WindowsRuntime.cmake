# Run at install time on a Windows build (install(SCRIPT)): puts every DLL the
# programs and Qt plugins load beside them, from the folders in
# Q3V_RUNTIME_FOLDERS: the part of windeployqt that a cross-build needs, as
# windeployqt itself runs only on Windows. A DLL found in none of them is the
# system's own (kernel32.dll, …).
#
# Set before it runs: Q3V_RUNTIME_PROGRAMS (the installed programs),
# Q3V_RUNTIME_PLUGINS (Qt plugin files, as "FOLDER/FILE" below Q3V_QT_PLUGINS),
# Q3V_QT_PLUGINS, Q3V_RUNTIME_FOLDERS, Q3V_OBJDUMP, Q3V_STRIP.
cmake_policy(VERSION 3.22)
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# CMake gives the names of Windows DLLs in lower case; the folders here lie
# on a disk that tells case apart, so each name is looked up in what they hold.
set(known "")
foreach(folder IN LISTS Q3V_RUNTIME_FOLDERS)
  file(GLOB dlls "${folder}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" lower)
    if(NOT DEFINED "found_${lower}")
      set("found_${lower}" "${dll}")
    endif()
  endforeach()
endforeach()

set(plugins "")
foreach(plugin IN LISTS Q3V_RUNTIME_PLUGINS)
  get_filename_component(folder "${plugin}" DIRECTORY)
  file(INSTALL "${Q3V_QT_PLUGINS}/${plugin}" DESTINATION "${destination}/${folder}")
  list(APPEND plugins "${destination}/${plugin}")
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "windows+pe")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${Q3V_OBJDUMP}")
set(look_into ${Q3V_RUNTIME_PROGRAMS} ${plugins})
set(copied "")
# Each round reads the DLLs the last one found, until no new one is named.
while(look_into)
  file(GET_RUNTIME_DEPENDENCIES LIBRARIES ${look_into} UNRESOLVED_DEPENDENCIES_VAR names
       RESOLVED_DEPENDENCIES_VAR resolved PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-")
  foreach(path IN LISTS resolved)
    get_filename_component(name "${path}" NAME)
    list(APPEND names "${name}")
  endforeach()
  set(look_into "")
  foreach(name IN LISTS names)
    string(TOLOWER "${name}" lower)
    if(DEFINED "found_${lower}" AND NOT lower IN_LIST copied)
      list(APPEND copied "${lower}")
      file(INSTALL "${found_${lower}}" DESTINATION "${destination}")
      get_filename_component(real "${found_${lower}}" NAME)
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND "${Q3V_STRIP}" --strip-unneeded "${destination}/${real}" COMMAND_ERROR_IS_FATAL ANY)
      endif()
      list(APPEND look_into "${destination}/${real}")
    endif()
  endforeach()
endwhile()
