# Each library gets an include root of its own under the build tree, holding
# links to its own headers only, spelled as in the sources ("fandata/X.h").
# A library sees its own root and, through its PUBLIC dependencies, the roots
# of the libraries it names; a header of a library it does not name (an upper
# layer) is not found, so an include that climbs a layer fails to compile.
#
# brisanto_stage_headers(<library> <folder below src/> <headers...>)
function(brisanto_stage_headers name folder)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  foreach(h ${ARGN})
    get_filename_component(n ${h} NAME)
    set(link ${root}/${folder}/${n})
    if(NOT EXISTS ${link})
      file(MAKE_DIRECTORY ${root}/${folder})
      file(CREATE_LINK ${h} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# One static library per src/ folder: every .cpp in the folder is part of it.
function(brisanto_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  # Links left from an earlier configure may point at headers since removed.
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/include/${name})
  brisanto_stage_headers(${name} ${folder} ${headers})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest program per library under tests/.
# WIDGETS: the program gets one QApplication for all its tests.
function(brisanto_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_WIDGETS)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/QtApp.cpp)
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BRISANTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRISANTO_STAGE_DIR="${BRISANTO_STAGE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
