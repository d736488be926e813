# Every third-party library comes from Debian and is found the standard way.
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem system iostreams locale)
# Boost's JSON parser still includes the old <boost/bind.hpp> and names its placeholders
# unqualified, so they must stay global; saying so outright stops the deprecation note in
# every file that reads JSON. The parser does not build with BOOST_BIND_NO_PLACEHOLDERS.
add_compile_definitions(BOOST_BIND_GLOBAL_PLACEHOLDERS)
find_package(ZLIB REQUIRED)
find_package(glfw3 3.3 REQUIRED)
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# GLM is header-only.
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(dusk_glm INTERFACE)
target_include_directories(dusk_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})

# Debian's libstb already holds the stb_image and stb_image_write code.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(dusk_stb INTERFACE)
target_include_directories(dusk_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(dusk_stb INTERFACE ${STB_LIBRARY})

if(DUSK_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(DUSK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
