# Helpers shared by every area.
include(GoogleTest)

# zlv_add_library(<name> SOURCES ... [LIBS ...])
# A static library whose headers are included relative to the repository root
# (e.g. #include "station/core/TextFile.h").
function(zlv_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# The environment of every test process: offscreen windows, the source and build folders
# for fixtures and helper programs, and the sanitizers' options in a sanitizer build.
set(ZLV_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "ZLV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "ZLV_BINARY_DIR=${CMAKE_BINARY_DIR}"
  ${ZLV_SANITIZER_ENVIRONMENT})

# zlv_add_test(<name> SOURCES ... [LIBS ...] [GUI] [TIMEOUT seconds] [RESOURCE_LOCK name])
# One GoogleTest binary per area. The shared test main points HOME and XDG_* at a
# temporary folder of its own; with GUI it creates an offscreen QApplication.
# Each test case is registered with CTest on its own ("<suite>.<case>", found by running
# the binary with --gtest_list_tests when ctest starts), so "ctest -j" spreads one
# binary's cases over the cores and a failure names its case. Every case runs in a
# process of its own with TIMEOUT (default 600 s) and the environment above. Cases of
# binaries that name the same RESOURCE_LOCK never run at the same time (for an outside
# service whose state they all see, such as the one MariaDB test server).
function(zlv_add_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT;RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    set(_main zlv_testmain_gui)
  else()
    set(_main zlv_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${_main} GTest::gtest GTest::gmock)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set(_lock "")
  if(ARG_RESOURCE_LOCK)
    set(_lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  # CTest properties cannot carry a list through the discovery, so the environment
  # travels as "env NAME=value ... <binary>" (for the discovery run too).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${ZLV_TEST_ENVIRONMENT}")
  gtest_discover_tests(${name}
    EXTRA_ARGS --gtest_brief=1
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 300
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS ${name} ${_lock})
endfunction()

# zlv_test_needs(<test binary> <target>...)
# Makes a test binary build after programs it starts (simulators, peers). Checked once
# every area is configured, so the program's area may come later in the build.
function(zlv_test_needs test)
  foreach(t IN LISTS ARGN)
    cmake_language(EVAL CODE "
      cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _zlv_add_dep_if_present ${test} ${t})")
  endforeach()
endfunction()

function(_zlv_add_dep_if_present test t)
  if(TARGET ${test} AND TARGET ${t})
    add_dependencies(${test} ${t})
  endif()
endfunction()

# zlv_add_program(<name> SOURCES ... [LIBS ...] [GUI] [TESTS test sources...] [TIMEOUT s])
# One program of the suite in three lines. SOURCES must hold main.cpp: every other source
# goes into the library <name>_lib (name with "-" as "_") that both the program and its
# tests link, so the tests reach the program's classes. GUI makes it a windowed program
# (linked with the station library's GUI parts, tests under an offscreen QApplication).
# The program is installed into bin/. TESTS adds the test binary <name>_tests (same
# underscores), which is built after the program and finds it as ZLV_PROGRAM_EXE.
function(zlv_add_program name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS;TESTS" ${ARGN})
  string(REPLACE "-" "_" _id ${name})
  set(_main_sources ${ARG_SOURCES})
  list(FILTER _main_sources INCLUDE REGEX "(^|/)main\\.cpp$")
  set(_lib_sources ${ARG_SOURCES})
  list(FILTER _lib_sources EXCLUDE REGEX "(^|/)main\\.cpp$")
  if(NOT _main_sources)
    message(FATAL_ERROR "zlv_add_program(${name}): SOURCES has no main.cpp")
  endif()
  set(_libs ${ARG_LIBS})
  if(ARG_GUI)
    list(APPEND _libs zlv_station_gui Qt6::Widgets)
  endif()
  zlv_add_library(${_id}_lib SOURCES ${_lib_sources} LIBS ${_libs})
  add_executable(${name} ${_main_sources})
  target_link_libraries(${name} PRIVATE ${_id}_lib)
  install(TARGETS ${name} RUNTIME DESTINATION bin)
  if(ARG_TESTS)
    set(_gui "")
    if(ARG_GUI)
      set(_gui GUI)
    endif()
    set(_timeout "")
    if(ARG_TIMEOUT)
      set(_timeout TIMEOUT ${ARG_TIMEOUT})
    endif()
    zlv_add_test(${_id}_tests SOURCES ${ARG_TESTS} LIBS ${_id}_lib ${_gui} ${_timeout})
    add_dependencies(${_id}_tests ${name})
    target_compile_definitions(${_id}_tests PRIVATE ZLV_PROGRAM_EXE="$<TARGET_FILE:${name}>")
  endif()
endfunction()
