find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
                  sdl2 SDL2_image SDL2_mixer glesv2 freetype2 fontconfig bullet pugixml libzip libcrypto libcurl)

# Some of the libraries ask for feature macros that would clash with the precompiled header.
set_target_properties(PkgConfig::PLATFORM PROPERTIES INTERFACE_COMPILE_OPTIONS "")

add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE PkgConfig::PLATFORM nlohmann_json::nlohmann_json)
# The game server's libraries: everything links them, but only the server's files see their headers.
pkg_check_modules(SERVER REQUIRED IMPORTED_TARGET sqlite3 libpq)
find_package(Boost 1.74 REQUIRED)
target_link_libraries(platform_libraries INTERFACE ${SERVER_LINK_LIBRARIES})
foreach(name Recast Detour DetourCrowd)
  find_library(${name}_LIBRARY ${name} REQUIRED)
  target_link_libraries(platform_libraries INTERFACE ${${name}_LIBRARY})
endforeach()
