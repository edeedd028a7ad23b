# One warnings target for every target of the project.
add_library(quelda_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(quelda_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
endif()
# GCC 12 reports false -Wrestrict warnings inside std::string's operator+ at -O2/-O3
# (a known bug of that release, about the library's own code); they are off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quelda_warnings INTERFACE -Wno-restrict)
endif()

# quelda_core_library(<name> [deps...]): a static library of every .cpp in the
# calling folder (an interface library while the folder has no sources yet).
function(quelda_core_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE quelda_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
