# Each library gets an include root of its own under the build tree, holding
# links to its own headers only, spelled as in the sources ("fandata/X.h").
# A library sees its own root and, through its PUBLIC dependencies, the roots
# of the libraries it names; a header of a library it does not name (an upper
# layer) is not found, so an include that climbs a layer fails to compile.
#
# The links are kept from one configure to the next: only a missing or wrong
# link is made and only a link to a header that has gone is removed, so a
# configure of an unchanged tree leaves the include roots (and the header
# configured into one of them) as they were, and the build after it has
# nothing to do.
#
# brisanto_stage_headers(<library> <folder below src/> <headers...>)
function(brisanto_stage_headers name folder)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(wanted)
  foreach(h ${ARGN})
    get_filename_component(n ${h} NAME)
    set(link ${root}/${folder}/${n})
    list(APPEND wanted ${link})
    set(current "")
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
    endif()
    if(NOT current STREQUAL h)
      file(MAKE_DIRECTORY ${root}/${folder})
      file(REMOVE ${link})
      file(CREATE_LINK ${h} ${link} SYMBOLIC)
    endif()
  endforeach()
  # Links left from an earlier configure may point at headers since removed.
  # Headers generated into the folder (configure_file) are files, not links,
  # and stay; so do the subfolders another call stages.
  file(GLOB staged LIST_DIRECTORIES false ${root}/${folder}/*)
  foreach(old ${staged})
    if(IS_SYMLINK ${old} AND NOT old IN_LIST wanted)
      file(REMOVE ${old})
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
