# There is one precompiled header, built once per flavour: the engine is always optimised, the game
# as the preset says. It is compiled from standard input so that it holds no path of this checkout;
# CMake's own would, and then no two checkouts could share a cached object.
function(add_flavour flavour optimisation)
  set(header ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
  set(output ${PROJECT_BINARY_DIR}/${flavour}.pch)
  get_directory_property(options COMPILE_OPTIONS)
  get_directory_property(definitions COMPILE_DEFINITIONS)
  list(TRANSFORM definitions PREPEND -D)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E chdir / ${CMAKE_CXX_COMPILER} -std=c++20 ${options} ${definitions} ${optimisation}
            -fpch-instantiate-templates -Xclang -fno-pch-timestamp -x c++-header - -o ${output} < ${header}
    DEPENDS ${header} ${CMAKE_CXX_COMPILER}
    COMMENT "Precompiling headers for the ${flavour}")
  add_custom_target(${flavour}_header DEPENDS ${output})
  add_library(${flavour}_flavour INTERFACE)
  add_dependencies(${flavour}_flavour ${flavour}_header)
  target_compile_options(${flavour}_flavour INTERFACE ${optimisation} "SHELL:-include-pch ${flavour}.pch")
  target_link_libraries(${flavour}_flavour INTERFACE fmt::fmt glm::glm)
endfunction()

add_flavour(engine -O2)
add_flavour(game ${DOUBLETON_GAME_OPTIMISATION})

# An object library of every source below a folder, its main.cpp aside.
function(add_folder name folder)
  cmake_parse_arguments(arg "" "FLAVOUR" "LIBRARIES;EXCLUDE" ${ARGN})
  if(NOT arg_FLAVOUR)
    set(arg_FLAVOUR game)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${folder}/*.cpp)
  foreach(pattern "/main\\.cpp$" ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX ${pattern})
  endforeach()
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PRIVATE ${arg_FLAVOUR}_flavour ${arg_LIBRARIES})
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/${arg_FLAVOUR}.pch)
  endif()
endfunction()

# A program of one main file and the folders named after it.
function(add_program name main)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE game_flavour platform_libraries)
  foreach(folder IN LISTS ARGN)
    if(TARGET ${folder})
      # Wrapped, or the folder named "debug" would be read as a keyword.
      target_link_libraries(${name} PRIVATE $<1:${folder}>)
    endif()
  endforeach()
endfunction()
