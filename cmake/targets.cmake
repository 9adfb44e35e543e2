# How layers and programs are declared.

add_library(mitosa_common INTERFACE)
target_include_directories(mitosa_common INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(mitosa_common INTERFACE fmt::fmt Threads::Threads)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")

# Declares a target that only holds a precompiled header of third-party headers.
function(mitosa_precompiled_header name)
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(${name} PRIVATE mitosa_common)
    target_precompile_headers(${name} PRIVATE ${ARGN})

    # A precompiled header holds absolute paths: it is never cached, and the cache knows it by this sum instead.
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
    set(sum "")
    foreach(header ${ARGN})
        file(SHA256 ${header} hash)
        string(APPEND sum ${hash})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT ${sum})
endfunction()

mitosa_precompiled_header(mitosa_pch ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# Declares the layer in src/<folder>; its target is the folder with "_" for "/". Layers are object libraries, so
# the linker keeps the types that register themselves.
function(layer folder)
    string(REPLACE "/" "_" name ${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp ${sources})
    target_link_libraries(${name} PRIVATE mitosa_common)
    target_precompile_headers(${name} REUSE_FROM mitosa_pch)

    set(closure ${name})
    foreach(below ${ARGN})
        string(REPLACE "/" "_" below ${below})
        get_target_property(inherited ${below} MITOSA_LAYERS)
        list(APPEND closure ${inherited})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set_target_properties(${name} PROPERTIES MITOSA_LAYERS "${closure}")
endfunction()

# Links the given layer targets into a program, with all that they stand on.
function(mitosa_link_layers target)
    target_link_libraries(${target} PRIVATE mitosa_common)
    foreach(name ${ARGN})
        get_target_property(closure ${name} MITOSA_LAYERS)
        target_link_libraries(${target} PRIVATE ${closure})
    endforeach()
endfunction()
