# Common settings for every target of ours.

set(ORVANE_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wsuggest-override -Wimplicit-fallthrough
  -Wmisleading-indentation -Wduplicated-cond -Wlogical-op -Wformat=2
  # Designated initializers name only the fields they set; the rest keep their defaults.
  -Wno-missing-field-initializers
  # GCC 12 reports std::string copies inside libstdc++ at -O2 and above (a known false
  # positive); -Wnull-dereference is left out for the same reason.
  -Wno-restrict)

set(ORVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)

# Warnings, and sanitizers when asked. Everything below gui/ takes the sanitizers;
# gui/ only links their runtime so that it can load the sanitized libraries.
function(orvane_target target)
  cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${ORVANE_WARNINGS})
  if(ORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ORVANE_SANITIZE)
    if(ARG_GUI)
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    else()
      target_compile_options(${target} PRIVATE ${ORVANE_SANITIZER_FLAGS})
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
  endif()
endfunction()

# A static library for one platform/ module: platform_<name> (alias platform::<name>),
# built from the .cpp files of the calling folder.
#   orvane_platform_module(name [PUBLIC libs...] [PRIVATE libs...])
function(orvane_platform_module name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A module with headers only so far.
    add_library(platform_${name} INTERFACE)
    target_include_directories(platform_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(platform_${name} INTERFACE ${ARG_PUBLIC})
  else()
    add_library(platform_${name} STATIC ${sources})
    target_include_directories(platform_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(platform_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    orvane_target(platform_${name})
  endif()
  add_library(platform::${name} ALIAS platform_${name})
endfunction()

# One GoogleTest executable, registered with CTest test by test.
function(orvane_test name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  orvane_target(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  orvane_test_environment(${name} LANG=en_US.UTF-8 TZ=UTC ORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR})
endfunction()

# Sets the environment of every test that gtest_discover_tests found in `target`, given as
# NAME=VALUE arguments. (Its own PROPERTIES option keeps only the first entry of a list.)
function(orvane_test_environment target)
  list(JOIN ARGN ";" environment)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake")
  file(WRITE ${script}
    "if(DEFINED ${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
