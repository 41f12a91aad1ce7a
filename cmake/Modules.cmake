# strike_module(name dir deps...): a static library from every .cpp in dir (not recursive).
# Includes are rooted at the repository, so code writes #include "platform/core/Scene.h".
# Warnings are errors only where asked: CI configures with -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
set(STRIKE_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 reports false -Wrestrict/-Wstringop-* positives inside libstdc++ code at -O3 and with sanitizers.
set(STRIKE_GCC12 "$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>")
list(APPEND STRIKE_WARNINGS "$<${STRIKE_GCC12}:-Wno-restrict;-Wno-stringop-overflow;-Wno-stringop-overread>")

function(strike_module name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${STRIKE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# strike_tests(name dir deps...): one GoogleTest executable from every .cpp under dir, registered
# with CTest case by case under the label "unit".
function(strike_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${STRIKE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  # Tests read the shipped content from the source tree, wherever the build folder is.
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60
                       ENVIRONMENT "STRIKEOPS_CONTENT=${CMAKE_SOURCE_DIR}/assets")
endfunction()
