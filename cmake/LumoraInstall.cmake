# What `cmake --install` puts under the prefix, and the two ways other
# projects find it: the CMake package (find_package(Lumora)) and the
# pkg-config files (lumora, lumora-classic).
#
#   include/lumora/<folder>/...   the layers' headers, as in the source tree
#   include/lumora/tv.h, graphics.h  entry headers
#   lib/liblumora_*.a             the layers' static libraries
#   lib/cmake/Lumora/             the CMake package
#   lib/pkgconfig/lumora*.pc      the pkg-config files
#   bin/lumora                    the demonstration program
#   bin/lumora-helpc              the help compiler (Lumora::helpc)
#   share/lumora/                 ROM fonts, stroked fonts, the images file
#   share/applications, share/icons, share/man/man1
#   share/doc/lumora/             the programmer's guide (docs/) and the examples
#
# The set of libraries is not listed here: it is every library of this
# project that the top layers link (a layer added later comes along), so
# the export never names a target it lacks.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(LUMORA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/lumora)
set(LUMORA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Lumora)
set(LUMORA_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(LUMORA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/lumora)
set(lumora_version "${PROJECT_VERSION}")
if(lumora_version STREQUAL "")
  set(lumora_version 0.0.0)
endif()

# --- the libraries a program links, and what they link ---------------------
# What `uninstall` may remove: first, before anything is installed, the
# folders the installation puts files in that are there already (they, and
# the prefix's own, stay).  Lumora's own folders are never among them.
set(lumora_shared_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR}/cmake ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  ${CMAKE_INSTALL_INCLUDEDIR} ${CMAKE_INSTALL_DATADIR}/applications
  ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${CMAKE_INSTALL_MANDIR}/man1
  ${CMAKE_INSTALL_DATAROOTDIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/cmake/install_folders.cmake.in ${CMAKE_BINARY_DIR}/package/install_folders.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/package/install_folders.cmake)
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DBINARY=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing what the last cmake --install of this build put" VERBATIM)

set(lumora_top_libraries lumora_app lumora_graphview lumora_host)
set(lumora_classic_library)
if(TARGET lumora_classic_main)
  set(lumora_classic_library lumora_classic_main)
endif()

set(lumora_own_libraries)     # this project's, in the order first reached
set(lumora_pkg_modules)       # pkg-config modules of PkgConfig:: targets
set(lumora_find_packages)     # PNG, ZLIB, ... for find_dependency
set(lumora_plain_libraries)   # -lNAME for pkg-config
function(lumora_walk_links target)
  if(target IN_LIST lumora_own_libraries)
    return()
  endif()
  list(APPEND lumora_own_libraries ${target})
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(entry IN LISTS links iface)
    if(entry MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(entry ${CMAKE_MATCH_1})
    endif()
    if(entry STREQUAL "" OR entry MATCHES "NOTFOUND$" OR entry MATCHES "^\\$<")
      continue()
    endif()
    # Imported targets by their names: one made in a layer's folder is not
    # visible here.
    if(entry MATCHES "^PkgConfig::(.+)$")
      set(prefix ${CMAKE_MATCH_1})
      set(module "${${prefix}_MODULE_NAME}")
      if(module STREQUAL "")
        string(TOLOWER ${prefix} module)
      endif()
      list(APPEND lumora_pkg_modules "${prefix}=${module}")
    elseif(entry MATCHES "^([A-Za-z0-9_]+)::")
      list(APPEND lumora_find_packages ${CMAKE_MATCH_1})
    elseif(TARGET ${entry})
      lumora_walk_links(${entry})
    else()
      string(REGEX REPLACE "^-l" "" entry "${entry}")
      list(APPEND lumora_plain_libraries ${entry})
    endif()
  endforeach()
  foreach(var lumora_own_libraries lumora_pkg_modules lumora_find_packages lumora_plain_libraries)
    list(REMOVE_DUPLICATES ${var})
    set(${var} ${${var}} PARENT_SCOPE)
  endforeach()
endfunction()
foreach(target ${lumora_top_libraries})
  lumora_walk_links(${target})
endforeach()
# What only the classic main needs (its run-time) goes to lumora-classic.pc.
set(lumora_core_libraries ${lumora_own_libraries})
if(lumora_classic_library)
  lumora_walk_links(${lumora_classic_library})
endif()
set(lumora_classic_libraries ${lumora_own_libraries})
list(REMOVE_ITEM lumora_classic_libraries ${lumora_core_libraries})

# --- each library: headers, archive, exported name, include folders --------
function(lumora_install_library target)
  string(REGEX REPLACE "^lumora_" "" name ${target})
  if(target STREQUAL "lumora_classic_main")
    set(name classic)
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})

  # Include folders inside the source tree become the same folders under
  # include/lumora, those of the build tree stay with the build; other
  # folders (the system's) and generator expressions are left as they are.
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(wrapped)
  foreach(dir IN LISTS dirs)
    if(dir STREQUAL "" OR dir MATCHES "NOTFOUND$")
      continue()
    endif()
    set(in_source FALSE)
    set(in_build FALSE)
    if(IS_ABSOLUTE "${dir}")
      cmake_path(NORMAL_PATH dir OUTPUT_VARIABLE normal)
      string(REGEX REPLACE "/$" "" normal "${normal}")
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${normal}" NORMALIZE in_build)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${normal}" NORMALIZE in_source)
    endif()
    if(in_build)
      list(APPEND wrapped "$<BUILD_INTERFACE:${dir}>")
    elseif(in_source)
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${normal})
      if(relative STREQUAL "")
        list(APPEND wrapped "$<BUILD_INTERFACE:${dir}>"
                            "$<INSTALL_INTERFACE:${LUMORA_INSTALL_INCLUDEDIR}>")
      else()
        list(APPEND wrapped "$<BUILD_INTERFACE:${dir}>"
                            "$<INSTALL_INTERFACE:${LUMORA_INSTALL_INCLUDEDIR}/${relative}>")
        set_property(GLOBAL APPEND PROPERTY lumora_${name}_include_folders ${relative})
      endif()
    else()
      list(APPEND wrapped "${dir}")
    endif()
  endforeach()
  # Every layer's headers include each other as "folder/file.h", and
  # programs may write <lumora/tv.h>.
  list(APPEND wrapped "$<INSTALL_INTERFACE:${LUMORA_INSTALL_INCLUDEDIR}>"
                      "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  list(REMOVE_DUPLICATES wrapped)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${wrapped}")
  # The headers are C++20: a program that asks for less (or for nothing,
  # and gets its compiler's default) still compiles them as C++20.
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_COMPILE_FEATURES
    "$<INSTALL_INTERFACE:cxx_std_20>")

  install(TARGETS ${target} EXPORT LumoraTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

  get_target_property(source_dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${source_dir})
  if(NOT folder STREQUAL "" AND NOT folder MATCHES "^\\.\\.")
    # Public headers only: not a layer's own (the machine's wiring and
    # video state, *_internal.h) nor the browser host's, which needs
    # Emscripten.
    install(DIRECTORY ${source_dir}/ DESTINATION ${LUMORA_INSTALL_INCLUDEDIR}/${folder}
      FILES_MATCHING PATTERN "*.h"
      PATTERN "*_internal.h" EXCLUDE PATTERN "browser_*.h" EXCLUDE
      REGEX "/machine/(detail|video_state|vga_access)\\.h$" EXCLUDE)
  endif()
endfunction()
foreach(target ${lumora_own_libraries})
  lumora_install_library(${target})
endforeach()

# The data folder: installed programs find it beside themselves, and
# programs built against the installed libraries (anywhere) by the prefix
# configured.  Only a build with tests or benchmarks compiles in its own
# data folder, for the programs deep in its tree: installed libraries made
# by any other build name nothing of the build tree.
target_compile_definitions(lumora_machine PRIVATE
  LUMORA_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/lumora")
if(NOT (LUMORA_TESTS OR LUMORA_BENCH OR LUMORA_FUZZ))
  target_compile_definitions(lumora_machine PRIVATE LUMORA_NO_BUILD_TREE_DATA)
endif()

# A library built with the sanitizers needs their run-time in every program
# that links it.
if(LUMORA_SANITIZE)
  set_property(TARGET lumora_machine APPEND PROPERTY INTERFACE_LINK_OPTIONS
    "$<INSTALL_INTERFACE:-fsanitize=address,undefined>")
endif()

# Lumora::Lumora: everything but the classic main.
add_library(lumora_all INTERFACE)
target_link_libraries(lumora_all INTERFACE ${lumora_top_libraries})
# A program with its own main gets the host when it first needs the
# machine (host/own_main.cpp), a file it calls nothing in.
set(lumora_own_main_link "LINKER:--undefined=lumora_own_main_host")
target_link_options(lumora_all INTERFACE ${lumora_own_main_link})
set_target_properties(lumora_all PROPERTIES EXPORT_NAME Lumora)
install(TARGETS lumora_all EXPORT LumoraTargets)

install(FILES ${CMAKE_SOURCE_DIR}/dist/tv.h ${CMAKE_SOURCE_DIR}/dist/graphics.h
  DESTINATION ${LUMORA_INSTALL_INCLUDEDIR})

# --- the CMake package --------------------------------------------------------
install(EXPORT LumoraTargets NAMESPACE Lumora:: DESTINATION ${LUMORA_INSTALL_CMAKEDIR})
set(LUMORA_CONFIG_DEPENDENCIES "")
if(lumora_pkg_modules)
  string(APPEND LUMORA_CONFIG_DEPENDENCIES "find_dependency(PkgConfig)\n")
  foreach(pair ${lumora_pkg_modules})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 prefix)
    list(GET pair 1 module)
    string(APPEND LUMORA_CONFIG_DEPENDENCIES
      "if(NOT TARGET PkgConfig::${prefix})\n"
      "  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})\n"
      "  if(NOT ${prefix}_FOUND)\n"
      "    set(Lumora_FOUND FALSE)\n"
      "    set(Lumora_NOT_FOUND_MESSAGE \"Lumora needs the pkg-config module ${module}\")\n"
      "    return()\n"
      "  endif()\n"
      "endif()\n")
  endforeach()
endif()
foreach(package ${lumora_find_packages})
  string(APPEND LUMORA_CONFIG_DEPENDENCIES "find_dependency(${package})\n")
endforeach()
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/LumoraConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/LumoraConfig.cmake
  INSTALL_DESTINATION ${LUMORA_INSTALL_CMAKEDIR}
  PATH_VARS LUMORA_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/LumoraConfigVersion.cmake
  VERSION ${lumora_version} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/LumoraConfig.cmake
              ${CMAKE_BINARY_DIR}/package/LumoraConfigVersion.cmake
  DESTINATION ${LUMORA_INSTALL_CMAKEDIR})

# --- pkg-config ---------------------------------------------------------------
# The prefix is worked out from the .pc file's own place, so an
# installation moved with `cmake --install --prefix` still holds together.
file(RELATIVE_PATH pc_to_prefix /prefix/${LUMORA_INSTALL_PKGCONFIGDIR} /prefix)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
set(LUMORA_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
set(LUMORA_PC_REQUIRES)
foreach(pair ${lumora_pkg_modules})
  string(REGEX REPLACE "^[^=]*=" "" module ${pair})
  list(APPEND LUMORA_PC_REQUIRES ${module})
endforeach()
foreach(package ${lumora_find_packages})
  if(package STREQUAL "PNG")
    list(APPEND LUMORA_PC_REQUIRES libpng)
  elseif(package STREQUAL "ZLIB")
    list(APPEND LUMORA_PC_REQUIRES zlib)
  elseif(package STREQUAL "Threads")
    list(APPEND lumora_plain_libraries pthread)
  else()
    message(WARNING "lumora.pc: no pkg-config module known for ${package}")
  endif()
endforeach()
list(REMOVE_DUPLICATES LUMORA_PC_REQUIRES)
string(REPLACE ";" " " LUMORA_PC_REQUIRES "${LUMORA_PC_REQUIRES}")
# The layers call each other both ways (framework, mouse, display): one
# group lets the linker go round them until nothing is missing.
set(LUMORA_PC_LIBS "-Wl,--undefined=lumora_own_main_host -Wl,--start-group")
foreach(target ${lumora_core_libraries})
  string(APPEND LUMORA_PC_LIBS " -l${target}")
endforeach()
string(APPEND LUMORA_PC_LIBS " -Wl,--end-group")
# The libraries are C++: a C program (a classic BGI one) links with cc too.
string(APPEND LUMORA_PC_LIBS " -lstdc++ -lm")
foreach(library ${lumora_plain_libraries})
  string(APPEND LUMORA_PC_LIBS " -l${library}")
endforeach()
if(LUMORA_SANITIZE)
  string(APPEND LUMORA_PC_LIBS " -fsanitize=address,undefined")
endif()
set(LUMORA_PC_VERSION ${lumora_version})
# The headers need C++20, which lumora.pc asks for; a C program (a classic
# one, on lumora-classic) must not get -std=c++20, so both packages share
# everything else through lumora-base.pc.
foreach(pc lumora-base lumora)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/package/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/${pc}.pc DESTINATION ${LUMORA_INSTALL_PKGCONFIGDIR})
endforeach()
if(lumora_classic_library)
  # The classic headers' folder (bgi/classic), as the library gives it.
  get_property(classic_folders GLOBAL PROPERTY lumora_classic_include_folders)
  set(LUMORA_PC_CLASSIC_CFLAGS)
  list(REMOVE_DUPLICATES classic_folders)
  foreach(folder ${classic_folders})
    string(APPEND LUMORA_PC_CLASSIC_CFLAGS " -I\${includedir}/lumora/${folder}")
  endforeach()
  set(LUMORA_PC_CLASSIC_LIBS)
  foreach(target ${lumora_classic_libraries})
    string(APPEND LUMORA_PC_CLASSIC_LIBS " -l${target}")
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/lumora-classic.pc.in
    ${CMAKE_BINARY_DIR}/package/lumora-classic.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/lumora-classic.pc DESTINATION ${LUMORA_INSTALL_PKGCONFIGDIR})
endif()

# --- the program and what goes with it ----------------------------------------
if(TARGET lumora)
  install(TARGETS lumora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The help compiler, for programs that compile their help at build time:
# Lumora::helpc in the CMake package, the variable helpc in pkg-config's.
if(TARGET lumora-helpc)
  set_target_properties(lumora-helpc PROPERTIES EXPORT_NAME helpc)
  install(TARGETS lumora-helpc EXPORT LumoraTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${LUMORA_DATA_DIR}/ DESTINATION ${LUMORA_INSTALL_DATADIR})
# In the data folder: its path, put in front of a program's files by the
# packages, is how the program finds the folder after a move.
install(FILES ${CMAKE_SOURCE_DIR}/dist/lumora_package.h DESTINATION ${LUMORA_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/lumora.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/lumora.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The guide and the examples, which build from there as from the source
# tree (placed as there, so the guide's links hold).
set(LUMORA_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumora)
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide.md DESTINATION ${LUMORA_INSTALL_DOCDIR}/docs)
# Sources only: an example built in place leaves a build folder behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples DESTINATION ${LUMORA_INSTALL_DOCDIR}
  FILES_MATCHING PATTERN "*.c" PATTERN "*.cpp" PATTERN "*.h" PATTERN "*.md"
                 PATTERN "*.script" PATTERN "*.txt"
  PATTERN "build" EXCLUDE REGEX "/examples/[^/]+/[^/]+/" EXCLUDE)
set(LUMORA_FULL_DOCDIR ${CMAKE_INSTALL_PREFIX}/${LUMORA_INSTALL_DOCDIR})
configure_file(${CMAKE_SOURCE_DIR}/dist/lumora.1.in ${CMAKE_BINARY_DIR}/package/lumora.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/lumora.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- the API reference (not part of the default build) ----------------------
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/docs ${CMAKE_BINARY_DIR}/docs)
endif()
