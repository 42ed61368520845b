# Helpers shared by every area.

# zlv_add_library(<name> SOURCES ... [LIBS ...])
# A static library whose headers are included relative to the repository root
# (e.g. #include "station/core/TextFile.h").
function(zlv_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zlv_add_test(<name> SOURCES ... [LIBS ...] [GUI] [TIMEOUT seconds])
# One GoogleTest binary per area. The shared test main points HOME and XDG_* at a
# temporary folder; with GUI it creates an offscreen QApplication.
function(zlv_add_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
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
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZLV_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZLV_BINARY_DIR=${CMAKE_BINARY_DIR}")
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
