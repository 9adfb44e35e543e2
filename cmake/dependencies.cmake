# Third-party libraries, all from the packages in packages.txt.

find_package(Boost 1.81 REQUIRED)
find_package(box2d REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(pugixml REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)

# The precompiled header fits only units that are compiled with its own definitions, and no library needs these.
foreach(library PkgConfig::SDL2 PkgConfig::GLES)
    set_target_properties(${library} PROPERTIES INTERFACE_COMPILE_OPTIONS "")
endforeach()
