# Compiler settings shared by every target, and the precompiled headers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

find_package(PkgConfig REQUIRED)

# Relative paths let checkouts in different places share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

add_compile_definitions(_GLIBCXX_ASSERTIONS $<$<BOOL:${RUDAR_SHIPPING}>:RUDAR_SHIPPING>)
add_compile_options(-pthread -ffp-contract=off -fwrapv -fno-semantic-interposition -fvisibility-inlines-hidden
                    -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
    # GCC 12 raises these inside the standard library, on correct code, once it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread -Wno-use-after-free -Wno-free-nonheap-object -Wno-dangling-pointer)
else()
    # Only the fuzzers are built with clang; its own warnings on code that GCC passes are not theirs to fail on.
    add_compile_options(-Wno-error)
    # Sized deallocation is standard C++ and on by default in GCC, but clang before 17 leaves it off, which hides the
    # sized global operator delete that the block pool calls. With it, both compilers give memory back the same way,
    # and the address sanitizer checks each size given back against the size taken.
    add_compile_options(-fsized-deallocation)
endif()
add_link_options(-pthread -fuse-ld=mold)
include_directories(${PROJECT_SOURCE_DIR}/src)
link_libraries(fmt)

# Coverage for the fuzzers of fuzz/: every object they link is instrumented, and each fuzzer brings its own main.
option(RUDAR_FUZZ "Build the fuzzers of fuzz/ (with clang)" OFF)
if(RUDAR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(RUDAR_SANITIZERS)
    add_compile_options(-fsanitize=${RUDAR_SANITIZERS} -fno-sanitize-recover=all -fno-sanitize=vptr)
    add_link_options(-fsanitize=${RUDAR_SANITIZERS})
endif()

# GCC 12's leak check misreads the thread-local blocks of libraries loaded at run time (the graphics driver) and now and
# then crashes on them, unless it leaves them to the loader.
set(RUDAR_TEST_ENVIRONMENT ASAN_OPTIONS=intercept_tls_get_addr=0)
if(RUDAR_SANITIZERS STREQUAL "thread")
    # The libraries from outside the project are not instrumented; ThreadSuppressions.txt says why it names them.
    set(RUDAR_TEST_ENVIRONMENT "TSAN_OPTIONS=suppressions='${PROJECT_SOURCE_DIR}/cmake/ThreadSuppressions.txt'")
endif()

function(rudar_precompile target)
    set(source ${PROJECT_BINARY_DIR}/generated/Empty.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/Precompiled.txt headers)
    list(APPEND headers ${ARGN})
    list(TRANSFORM headers REPLACE "(.+)" "<\\1>")
    add_library(${target} OBJECT ${source})
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

rudar_precompile(precompiled)
rudar_precompile(precompiled_for_tests gtest/gtest.h gmock/gmock.h)
if(RUDAR_SANITIZERS STREQUAL "thread")
    # Asio uses fences, which this sanitizer does not follow; its queues are locked as well.
    add_compile_options(-Wno-tsan)
endif()
