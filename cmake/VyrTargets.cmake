# Small declarations for the project's targets.
#
#   vyr_library(NAME [OUTPUT_NAME name] [STATIC] SOURCES ... [INCLUDES ...] [PUBLIC_LIBS ...] [LIBS ...] [PKG ...])
#   vyr_module(NAME [OUTPUT_NAME name] SOURCES ... [EXPORTS symbol...] [INCLUDES ...] [LIBS ...] [PKG ...])
#   vyr_program(NAME SOURCES ... [INCLUDES ...] [LIBS ...] [PKG ...])
#   vyr_test(NAME LABEL label... SOURCES ... [INCLUDES ...] [LIBS ...] [PKG ...] [NO_MAIN] [ENV k=v ...])
#   vyr_bench(NAME SOURCES ... [LIBS ...])
#   vyr_fuzz(NAME SOURCES ... [INCLUDES ...] [LIBS ...] [PKG ...] [PENDING])
#     PENDING: a target whose corpus holds a finding not mended yet; its replay
#     test is disabled and scripts/test --fuzz leaves it out until it is dropped.
#   vyr_relocatable(NAME SOURCES ... [INCLUDES ...] [LIBS ...])  -> NAME.o, linked with vyr_link_objects
#
# PKG names pkg-config modules (for example glib-2.0); each becomes an imported
# target PkgConfig::<name> linked privately.

include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)

function(_vyr_pkg_targets out)
  set(targets)
  foreach(pkg IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "${pkg}" id)
    if(NOT TARGET PkgConfig::${id})
      pkg_check_modules(${id} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
      # The module's name, for the pkg-config files of installed libraries.
      set_target_properties(PkgConfig::${id} PROPERTIES VYR_PC_MODULE ${pkg})
    endif()
    list(APPEND targets PkgConfig::${id})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_vyr_common_setup tgt)
  cmake_parse_arguments(A "" "" "INCLUDES;PUBLIC_INCLUDES;LIBS;PUBLIC_LIBS;PKG;PUBLIC_PKG;DEFINES" ${ARGN})
  if(A_INCLUDES)
    target_include_directories(${tgt} PRIVATE ${A_INCLUDES})
  endif()
  if(A_PUBLIC_INCLUDES)
    target_include_directories(${tgt} PUBLIC ${A_PUBLIC_INCLUDES})
  endif()
  if(A_DEFINES)
    target_compile_definitions(${tgt} PRIVATE ${A_DEFINES})
  endif()
  _vyr_pkg_targets(pkgs ${A_PKG})
  _vyr_pkg_targets(pubpkgs ${A_PUBLIC_PKG})
  target_link_libraries(${tgt} PRIVATE ${A_LIBS} ${pkgs} PUBLIC ${A_PUBLIC_LIBS} ${pubpkgs})
endfunction()

set(_VYR_MULTI SOURCES INCLUDES PUBLIC_INCLUDES LIBS PUBLIC_LIBS PKG PUBLIC_PKG DEFINES ENV)

function(vyr_library name)
  cmake_parse_arguments(A "STATIC;NO_INSTALL" "OUTPUT_NAME" "${_VYR_MULTI}" ${ARGN})
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  _vyr_common_setup(${name} INCLUDES ${A_INCLUDES} PUBLIC_INCLUDES ${A_PUBLIC_INCLUDES}
    LIBS ${A_LIBS} PUBLIC_LIBS ${A_PUBLIC_LIBS} PKG ${A_PKG} PUBLIC_PKG ${A_PUBLIC_PKG} DEFINES ${A_DEFINES})
  if(NOT A_STATIC)
    # One version for every library: the SONAME carries its major number.
    set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  endif()
  if(NOT A_STATIC AND NOT A_NO_INSTALL)
    install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endfunction()

# EXPORTS lists the only symbols the module exports (a linker version script);
# modules install to <libdir>/hw, so their RPATH reaches <libdir> as $ORIGIN/..
function(vyr_module name)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "EXPORTS;${_VYR_MULTI}" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "lib" INSTALL_RPATH "$ORIGIN/..;$ORIGIN")
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  _vyr_common_setup(${name} INCLUDES ${A_INCLUDES} PUBLIC_INCLUDES ${A_PUBLIC_INCLUDES}
    LIBS ${A_LIBS} PUBLIC_LIBS ${A_PUBLIC_LIBS} PKG ${A_PKG} DEFINES ${A_DEFINES})
  if(A_EXPORTS)
    list(JOIN A_EXPORTS ";\n    " symbols)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    file(GENERATE OUTPUT ${script} CONTENT "{\n  global:\n    ${symbols};\n  local:\n    *;\n};\n")
    target_link_options(${name} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/hw)
endfunction()

function(vyr_program name)
  cmake_parse_arguments(A "NO_INSTALL" "" "${_VYR_MULTI}" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _vyr_common_setup(${name} INCLUDES ${A_INCLUDES} LIBS ${A_LIBS} PKG ${A_PKG} DEFINES ${A_DEFINES})
  if(NOT A_NO_INSTALL)
    set_property(GLOBAL APPEND PROPERTY VYR_PROGRAMS ${name})
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()

# One GoogleTest program; every test case runs as its own ctest process.
function(vyr_test name)
  cmake_parse_arguments(A "NO_MAIN" "TIMEOUT" "LABEL;${_VYR_MULTI}" ${ARGN})
  if(NOT VYR_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  _vyr_common_setup(${name} INCLUDES ${A_INCLUDES} LIBS ${A_LIBS} PKG ${A_PKG} DEFINES ${A_DEFINES})
  if(A_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock vyrtestsupport)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock vyrtestsupport vyrtestmain)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set(props TIMEOUT ${A_TIMEOUT})
  if(A_ENV)
    # gtest_discover_tests cannot carry a list of variables, so the test main
    # sets them from a table compiled into the program.
    set(table "")
    foreach(kv IN LISTS A_ENV)
      string(REPLACE "\\" "\\\\" kv "${kv}")
      string(REPLACE "\"" "\\\"" kv "${kv}")
      string(APPEND table "    \"${kv}\",\n")
    endforeach()
    set(envsrc ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cpp)
    file(GENERATE OUTPUT ${envsrc} CONTENT
      "extern const char* const vyr_test_env[];\nconst char* const vyr_test_env[] = {\n${table}    nullptr};\n")
    target_sources(${name} PRIVATE ${envsrc})
  endif()
  if("tsan" IN_LIST A_LABEL)
    # The ThreadSanitizer build makes only these programs.
    if(NOT TARGET vyr_tsan_tests)
      add_custom_target(vyr_tsan_tests)
    endif()
    add_dependencies(vyr_tsan_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  # gtest_discover_tests flattens a list given in PROPERTIES (two labels would
  # become a label and a stray property), so the labels are set by a script
  # read after the discovered tests, on the list discovery leaves behind.
  set(labelsrc ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(GENERATE OUTPUT ${labelsrc} CONTENT
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${A_LABEL}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labelsrc})
endfunction()

function(vyr_bench name)
  cmake_parse_arguments(A "" "" "${_VYR_MULTI}" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY VYR_PROGRAMS ${name})
  _vyr_common_setup(${name} INCLUDES ${A_INCLUDES} LIBS ${A_LIBS} PKG ${A_PKG} DEFINES ${A_DEFINES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark vyrbenchsupport vyrcommon)
endfunction()

# programs.list in the build folder: every installed program and benchmark, one path a
# line, for the test that runs each with --help (TEST, which is made to depend
# on them). Called once the whole tree is read.
function(vyr_write_program_list test)
  get_property(programs GLOBAL PROPERTY VYR_PROGRAMS)
  set(content "")
  foreach(p IN LISTS programs)
    string(APPEND content "$<TARGET_FILE:${p}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/programs.list CONTENT "${content}")
  if(TARGET ${test})
    add_dependencies(${test} ${programs})
  endif()
endfunction()

# A relocatable object NAME.o (ld -r of its sources' objects) for a program
# outside this tree to link; an install carries it in an archive of its
# folder's objects (vyr_relocatable_archive), never as a loose object in
# <libdir>. The custom target NAME builds it; LIBS only give the usage
# requirements (headers) to compile with.
function(vyr_relocatable name)
  cmake_parse_arguments(A "" "" "${_VYR_MULTI}" ${ARGN})
  add_library(${name}_parts OBJECT ${A_SOURCES})
  _vyr_common_setup(${name}_parts INCLUDES ${A_INCLUDES} LIBS ${A_LIBS} PKG ${A_PKG} DEFINES ${A_DEFINES})
  set(out ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${name}.o)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_LINKER} -r -o ${out} $<TARGET_OBJECTS:${name}_parts>
    DEPENDS ${name}_parts $<TARGET_OBJECTS:${name}_parts>
    COMMAND_EXPAND_LISTS VERBATIM
    COMMENT "Linking relocatable object ${name}.o")
  add_custom_target(${name} ALL DEPENDS ${out})
  set_target_properties(${name} PROPERTIES VYR_OBJECT ${out})
endfunction()

# lib<ARCHIVE>.a of the relocatable objects OBJECTS..., installed to <libdir>:
# a program links them from an install with -Wl,--whole-archive.
function(vyr_relocatable_archive archive)
  set(objs "")
  foreach(obj IN LISTS ARGN)
    get_target_property(path ${obj} VYR_OBJECT)
    list(APPEND objs ${path})
  endforeach()
  set(out ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/lib${archive}.a)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${out}
    COMMAND ${CMAKE_AR} qcs ${out} ${objs}
    DEPENDS ${ARGN} ${objs}
    VERBATIM
    COMMENT "Archiving lib${archive}.a")
  add_custom_target(${archive} ALL DEPENDS ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# Links the relocatable objects made by vyr_relocatable into a target, among
# its own objects (before the libraries they need).
function(vyr_link_objects target)
  foreach(obj IN LISTS ARGN)
    get_target_property(path ${obj} VYR_OBJECT)
    set_source_files_properties(${path} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${target} PRIVATE ${path})
    add_dependencies(${target} ${obj})
  endforeach()
endfunction()

# add_subdirectory for every child folder of <dir> that has a CMakeLists.txt.
function(vyr_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# One fuzz target: SOURCES define LLVMFuzzerTestOneInput; its seed corpus (and
# every finding kept as a regression case) lies in tests/fuzz/corpus/NAME.
# Every build gets NAME_replay and the ctest fuzz_replay.NAME, which runs the
# corpus through it; a VYR_FUZZ build also gets NAME_fuzz, the libFuzzer
# program scripts/test --fuzz runs.
function(vyr_fuzz name)
  cmake_parse_arguments(A "PENDING" "" "${_VYR_MULTI}" ${ARGN})
  if(NOT VYR_BUILD_TESTS)
    return()
  endif()
  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  add_executable(${name}_replay ${A_SOURCES})
  _vyr_common_setup(${name}_replay INCLUDES ${A_INCLUDES} LIBS ${A_LIBS} PKG ${A_PKG} DEFINES ${A_DEFINES})
  target_link_libraries(${name}_replay PRIVATE vyrfuzzreplay)
  add_test(NAME fuzz_replay.${name} COMMAND ${name}_replay ${corpus})
  set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS fuzz TIMEOUT 300)
  if(A_PENDING)
    set_tests_properties(fuzz_replay.${name} PROPERTIES DISABLED TRUE)
  endif()
  if(VYR_FUZZ)
    add_executable(${name}_fuzz ${A_SOURCES})
    _vyr_common_setup(${name}_fuzz INCLUDES ${A_INCLUDES} LIBS ${A_LIBS} PKG ${A_PKG} DEFINES ${A_DEFINES})
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    if(NOT A_PENDING)
      set_property(GLOBAL APPEND PROPERTY VYR_FUZZ_TARGETS ${name})
    endif()
  endif()
endfunction()
