# Shared build settings and the helpers that every folder's CMakeLists uses.

set(VELAN_WARNINGS -Wall -Wextra)
# GCC 12 at -O2 and above warns of overlapping copies inside std::string's
# operator+ (a known false positive of its -Wrestrict, mended in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VELAN_WARNINGS -Wno-restrict)
endif()
if(VELAN_WERROR)
  list(APPEND VELAN_WARNINGS -Werror)
endif()

if(VELAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# velan_library(NAME <target> [DEPS ...]): a static library of every .cpp under the
# calling folder, except program entry points (*_main.cpp), which belong to programs.
function(velan_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${ARG_NAME} PRIVATE ${VELAN_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# velan_program(NAME <target> SOURCES ... [DEPS ...])
function(velan_program)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_compile_options(${ARG_NAME} PRIVATE ${VELAN_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
endfunction()

# velan_test_area(NAME <target> [DEPS ...]): one GoogleTest executable of every .cpp
# in the calling folder; each test is registered with CTest.
# COST: a long-running area's tests start first in a parallel ctest.
function(velan_test_area)
  cmake_parse_arguments(ARG "" "NAME;COST" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_compile_options(${ARG_NAME} PRIVATE ${VELAN_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    VELAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELAN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${cost} ENVIRONMENT
    "VELAN_SOURCE_DIR=${PROJECT_SOURCE_DIR};VELAN_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()
