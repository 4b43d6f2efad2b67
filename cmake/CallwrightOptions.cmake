# Build switches shared by every folder.

option(CALLWRIGHT_WERROR "Treat warnings as errors" OFF)
option(CALLWRIGHT_TESTS "Build the GoogleTest suites" ON)
option(CALLWRIGHT_BENCH "Build the Google Benchmark programs" ON)
option(CALLWRIGHT_DESK "Build the desk and its Qt window system" ON)
# Precompiled headers save the sanitizer builds of CI much of their time. Off
# by default: ccache caches a compile that uses one only with extra settings.
option(CALLWRIGHT_PCH "Precompile the headers that the test suites and the Qt libraries share" OFF)
set(CALLWRIGHT_SANITIZE "" CACHE STRING
    "Sanitizers to build with: empty, 'address,undefined' or 'thread'")

# Fuzz targets need libFuzzer, which only clang has.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    option(CALLWRIGHT_FUZZ "Build the libFuzzer targets" ON)
else()
    set(CALLWRIGHT_FUZZ OFF)
endif()
set(CALLWRIGHT_FUZZ_SECONDS 5 CACHE STRING "How long each fuzz target runs as a test")

add_compile_options(-Wall -Wextra)
if(CALLWRIGHT_WERROR)
    add_compile_options(-Werror)
endif()
# GCC takes the files of a unity batch for headers, and warns of each class
# there that stands on one in an anonymous namespace, as every test fixture does.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()

if(CALLWRIGHT_SANITIZE)
    add_compile_options(-fsanitize=${CALLWRIGHT_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${CALLWRIGHT_SANITIZE})
    if(CALLWRIGHT_SANITIZE MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()
