# Installs a library that applications link, as an application developer
# finds it: headers under include/<name>/, <name>.pc, and the CMake package
# <name> with the imported target vyr::<name>.
#
#   vyr_install_library(TARGET [HEADERS file...] [HEADER_DIRS dir...]
#     [REQUIRES package...] [INCLUDES_FROM folder...] [PRIVATE_MODULES module...]
#     [DESCRIPTION text])
#
# HEADERS land flat in include/<name>/; HEADER_DIRS keep their sub-folders.
# REQUIRES names the packages of this project whose headers these headers
# include (linked too); INCLUDES_FROM the include/<folder>s of this project
# they include without linking their library (the HAL's plain types, say).
# The pkg-config modules the target links publicly become Requires, those it
# and its static parts link privately Requires.private; PRIVATE_MODULES adds
# modules the build finds another way (OpenSSL's libcrypto).
#
# The files are written once every target exists (at the end of the top
# directory), so that static parts defined later are seen.

include_guard(GLOBAL)
include(CMakePackageConfigHelpers)

function(vyr_install_library target)
  cmake_parse_arguments(A "" "DESCRIPTION" "HEADERS;HEADER_DIRS;REQUIRES;INCLUDES_FROM;PRIVATE_MODULES" ${ARGN})
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  if(NOT A_DESCRIPTION)
    set(A_DESCRIPTION "${name} library of the TV middleware")
  endif()
  set(dest ${CMAKE_INSTALL_INCLUDEDIR}/${name})
  if(A_HEADERS)
    install(FILES ${A_HEADERS} DESTINATION ${dest})
  endif()
  foreach(dir IN LISTS A_HEADER_DIRS)
    install(DIRECTORY ${dir}/ DESTINATION ${dest} FILES_MATCHING PATTERN "*.h" PATTERN "*.def")
  endforeach()
  set_target_properties(${target} PROPERTIES
    VYR_PACKAGE_NAME ${name}
    VYR_PACKAGE_DESCRIPTION "${A_DESCRIPTION}"
    VYR_PACKAGE_REQUIRES "${A_REQUIRES}"
    VYR_PACKAGE_INCLUDES_FROM "${A_INCLUDES_FROM}"
    VYR_PACKAGE_PRIVATE_MODULES "${A_PRIVATE_MODULES}")
  # A deferred call's arguments are read when it runs: the name goes in now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _vyr_write_package [[${target}]])")
endfunction()

# The pkg-config modules of the PkgConfig:: targets in `items`; in-tree
# static, object and interface libraries are followed (their code or
# headers come with the library), shared ones are packages of their own.
function(_vyr_collect_modules out property)
  set(modules)
  set(seen)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<" OR NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(module ${item} VYR_PC_MODULE)
    if(module)
      list(APPEND modules ${module})
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    get_target_property(type ${item} TYPE)
    if(imported OR type STREQUAL "SHARED_LIBRARY")
      continue()
    endif()
    get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND queue ${more})
    endif()
    if(property STREQUAL "LINK_LIBRARIES" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(more ${item} LINK_LIBRARIES)
      if(more)
        list(APPEND queue ${more})
      endif()
    endif()
  endwhile()
  list(REMOVE_DUPLICATES modules)
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

function(_vyr_write_package target)
  foreach(p NAME DESCRIPTION REQUIRES INCLUDES_FROM PRIVATE_MODULES)
    get_target_property(${p} ${target} VYR_PACKAGE_${p})
    if(NOT ${p})
      set(${p} "")
    endif()
  endforeach()
  get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
  get_target_property(private ${target} LINK_LIBRARIES)
  if(NOT public)
    set(public "")
  endif()
  if(NOT private)
    set(private "")
  endif()
  # A direct public module is the application's too; the rest (the private
  # ones and what the static parts pull in) only the library's.
  set(direct)
  foreach(item IN LISTS public)
    if(TARGET ${item})
      get_target_property(module ${item} VYR_PC_MODULE)
      if(module)
        list(APPEND direct ${module})
      endif()
    endif()
  endforeach()
  _vyr_collect_modules(inner LINK_LIBRARIES ${private})
  list(APPEND inner ${PRIVATE_MODULES})
  if(direct)
    list(REMOVE_ITEM inner ${direct})
  endif()
  list(REMOVE_DUPLICATES inner)

  set(version ${PROJECT_VERSION})
  set(soversion ${PROJECT_VERSION_MAJOR})
  set(work ${CMAKE_BINARY_DIR}/packages/${NAME})
  set(cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/${NAME})
  set(pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  # Both files find the prefix from where they lie, so the tree can move.
  file(RELATIVE_PATH pc_up /x/${pcdir} /x)
  file(RELATIVE_PATH cmake_up /x/${cmakedir} /x)

  set(cflags "-I\${includedir}/${NAME}")
  set(cmake_includes "\${_prefix}/${CMAKE_INSTALL_INCLUDEDIR}/${NAME}")
  foreach(folder IN LISTS INCLUDES_FROM)
    string(APPEND cflags " -I\${includedir}/${folder}")
    string(APPEND cmake_includes ";\${_prefix}/${CMAKE_INSTALL_INCLUDEDIR}/${folder}")
  endforeach()
  list(JOIN REQUIRES " " pc_requires)
  list(JOIN direct " " pc_direct)
  string(STRIP "${pc_requires} ${pc_direct}" pc_requires)
  list(JOIN inner " " pc_private)
  file(WRITE ${work}/${NAME}.pc
"prefix=\${pcfiledir}/${pc_up}
exec_prefix=\${prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${NAME}
Description: ${DESCRIPTION}
Version: ${version}
Requires: ${pc_requires}
Requires.private: ${pc_private}
Cflags: ${cflags}
Libs: -L\${libdir} -l${NAME}
")

  set(links)
  set(deps "")
  foreach(req IN LISTS REQUIRES)
    string(APPEND deps "find_dependency(${req} ${version} CONFIG HINTS \"\${CMAKE_CURRENT_LIST_DIR}/..\")\n")
    list(APPEND links vyr::${req})
  endforeach()
  if(direct)
    string(APPEND deps "find_dependency(PkgConfig)\n")
    foreach(module IN LISTS direct)
      string(MAKE_C_IDENTIFIER "vyr_${module}" id)
      string(APPEND deps "if(NOT TARGET PkgConfig::${id})\n  pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET ${module})\nendif()\n")
      list(APPEND links PkgConfig::${id})
    endforeach()
  endif()
  file(WRITE ${work}/${NAME}Config.cmake
"# ${NAME} ${version}: ${DESCRIPTION}; the imported target vyr::${NAME}.
include(CMakeFindDependencyMacro)
${deps}get_filename_component(_prefix \"\${CMAKE_CURRENT_LIST_DIR}/${cmake_up}\" ABSOLUTE)
if(NOT TARGET vyr::${NAME})
  add_library(vyr::${NAME} SHARED IMPORTED)
  set_target_properties(vyr::${NAME} PROPERTIES
    IMPORTED_LOCATION \"\${_prefix}/${CMAKE_INSTALL_LIBDIR}/lib${NAME}.so.${version}\"
    IMPORTED_SONAME \"lib${NAME}.so.${soversion}\"
    INTERFACE_INCLUDE_DIRECTORIES \"${cmake_includes}\"
    INTERFACE_LINK_LIBRARIES \"${links}\")
endif()
unset(_prefix)
")
  write_basic_package_version_file(${work}/${NAME}ConfigVersion.cmake
    VERSION ${version} COMPATIBILITY SameMajorVersion)
  install(FILES ${work}/${NAME}.pc DESTINATION ${pcdir})
  install(FILES ${work}/${NAME}Config.cmake ${work}/${NAME}ConfigVersion.cmake DESTINATION ${cmakedir})
endfunction()
