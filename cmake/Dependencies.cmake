# Every library comes from a Debian package installed by tools/install-deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenAL REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# cpp-httplib (Debian ships it as a library): the local feed server and the download tests.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Recast/Detour ships libraries and headers but no CMake package.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

# Pictures from files and downloads: libpng and libjpeg-turbo.
find_package(PNG REQUIRED)
# zlib comes with libpng; its CRC-32 checks PNG chunks read without decoding.
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)

# stb is header-only (stb_image_write for screenshots, stb_truetype for fonts, test pictures).
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(STRIKE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(STRIKE_BENCH)
  find_package(benchmark REQUIRED)
endif()
