# One declaration per folder makes its objects, its type tables, its tests and its benchmarks.
#
#   rudar_folder(USES engine/scene            folders whose code this one calls (transitive)
#                PACKAGES sdl2                pkg-config modules that its .cpp files wrap
#                LIBRARIES bz2                libraries without a pkg-config module
#                TEST_USES engine/host        further folders that only its tests and benchmarks call
#                TEST_PROGRAMS rudar-server   targets that its tests need built
#                PROGRAM rudar-pack           for a folder of tools/: the executable made from its main.cpp
#                WHOLE_CLIENT)                link that program with every folder, so that it knows every type
#
# src/engine/base gives the targets engine_base, engine_base_tests (from tests/engine/base) and engine_base_bench (from
# bench/engine/base); tools/pack gives tools_pack and tools_pack_tests (from tests/tools/pack).

set(RUDAR_HEADERS_PER_TABLE_FILE 14)

function(rudar_objects target precompiled)
    add_library(${target} OBJECT ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
endfunction()

function(rudar_add_packages target)
    foreach(package IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${package} name)
        if(NOT TARGET PkgConfig::${name})
            pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        endif()
        target_link_libraries(${target} PRIVATE PkgConfig::${name})
        set_property(TARGET ${target} APPEND PROPERTY RUDAR_LINKS PkgConfig::${name})
    endforeach()
endfunction()

# Generates the type tables of the headers below `directory` and adds them to whatever links `target`.
function(rudar_reflect target directory precompiled)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${directory}/*.h)
    if(NOT headers)
        return()
    endif()
    list(LENGTH headers count)
    math(EXPR last "${count} / ${RUDAR_HEADERS_PER_TABLE_FILE}")
    set(stem ${PROJECT_BINARY_DIR}/generated/${target}_types)
    foreach(index RANGE ${last})
        list(APPEND tables ${stem}_${index}.cpp)
    endforeach()
    math(EXPR files "${last} + 1")
    add_custom_command(
        OUTPUT ${tables}
        COMMAND rudar-reflect --root ${PROJECT_SOURCE_DIR} --output ${stem} --files ${files} ${headers}
        DEPENDS rudar-reflect ${headers}
        DEPFILE ${stem}.d
        COMMENT "Describing the types of ${target}")
    rudar_objects(${target}_types ${precompiled} ${tables})
    target_include_directories(${target}_types PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${target}_types PRIVATE -fno-access-control)
    set_property(TARGET ${target} APPEND PROPERTY RUDAR_LINKS $<TARGET_OBJECTS:${target}_types>)
endfunction()

function(rudar_folder)
    cmake_parse_arguments(PARSE_ARGV 0 the WHOLE_CLIENT PROGRAM "USES;PACKAGES;LIBRARIES;TEST_USES;TEST_PROGRAMS")
    file(RELATIVE_PATH place ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^src/" "" folder ${place})
    string(REPLACE / _ target ${folder})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    rudar_objects(${target} precompiled ${sources})
    rudar_add_packages(${target} ${the_PACKAGES})
    set_property(TARGET ${target} APPEND PROPERTY RUDAR_LINKS $<TARGET_OBJECTS:${target}> ${the_LIBRARIES})
    set_target_properties(${target} PROPERTIES RUDAR_USES "${the_USES}" RUDAR_TEST_USES "${the_TEST_USES}"
                          RUDAR_TEST_PROGRAMS "${the_TEST_PROGRAMS}" RUDAR_PROGRAM "${the_PROGRAM}")
    set_target_properties(${target} PROPERTIES RUDAR_PACKAGES "${the_PACKAGES}" RUDAR_WHOLE_CLIENT ${the_WHOLE_CLIENT})
    set_property(GLOBAL APPEND PROPERTY RUDAR_FOLDERS ${folder})

    if(place MATCHES "^src/")
        rudar_reflect(${target} ${CMAKE_CURRENT_SOURCE_DIR} precompiled)
    else()
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

# The objects and libraries of the given folders and of all that they use.
function(rudar_links_of result)
    # Every folder's tables register themselves with engine/reflect.
    set(pending ${ARGN} engine/reflect)
    set(seen "")
    set(links "")
    while(pending)
        list(POP_FRONT pending folder)
        if(NOT folder IN_LIST seen)
            list(APPEND seen ${folder})
            string(REPLACE / _ target ${folder})
            get_property(own TARGET ${target} PROPERTY RUDAR_LINKS)
            get_property(uses TARGET ${target} PROPERTY RUDAR_USES)
            list(APPEND links ${own})
            list(APPEND pending ${uses})
        endif()
    endwhile()
    list(REMOVE_DUPLICATES links)
    set(${result} ${links} PARENT_SCOPE)
endfunction()

# What a program links for the given folders. With RUDAR_SHARED_CLIENT every program links the client's folders as
# libnatbin.so rather than copying their objects: under the sanitizers each copy is hundreds of megabytes, mostly the
# checks' records of each header's functions, and the build's programs together came to tens of gigabytes. The library
# comes first, so that a static library that it holds (imgui) is found there and not copied a second time.
function(rudar_program_links result)
    rudar_links_of(links ${ARGN})
    if(RUDAR_SHARED_CLIENT)
        get_property(client GLOBAL PROPERTY RUDAR_CLIENT_OBJECTS)
        list(REMOVE_ITEM links ${client})
        list(PREPEND links natbin)
    endif()
    set(${result} ${links} PARENT_SCOPE)
endfunction()

# An executable from the sources below `directory`, with the types of its headers described like any others.
function(rudar_checking_program name directory folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${directory}/*.cpp)
    if(NOT sources)
        return()
    endif()
    string(REPLACE / _ target ${folder})
    get_property(uses TARGET ${target} PROPERTY RUDAR_TEST_USES)
    get_property(programs TARGET ${target} PROPERTY RUDAR_TEST_PROGRAMS)
    rudar_objects(${name}_objects precompiled_for_tests ${sources})
    target_include_directories(${name}_objects PRIVATE ${PROJECT_SOURCE_DIR})
    rudar_reflect(${name}_objects ${directory} precompiled_for_tests)
    get_property(tables TARGET ${name}_objects PROPERTY RUDAR_LINKS)
    rudar_program_links(links ${folder} ${uses})
    add_executable(${name} $<TARGET_OBJECTS:${name}_objects>)
    # The libraries come first: optimised fixtures hold copies of some of their functions, and one that was taken from
    # there would drag in a fixture that the program does not use.
    target_link_libraries(${name} PRIVATE ${tables} ${links} -lstdc++ -lgmock -lgtest test_support ${ARGN})
    if(programs)
        add_dependencies(${name} ${programs})
    endif()
endfunction()

# Once every folder is declared: the library, the tools, the tests and the benchmarks.
function(rudar_link_everything)
    include(GoogleTest)
    get_property(folders GLOBAL PROPERTY RUDAR_FOLDERS)

    set(library_folders ${folders})
    list(FILTER library_folders EXCLUDE REGEX "^tools/")
    rudar_links_of(links ${library_folders})
    add_library(natbin SHARED $<TARGET_OBJECTS:precompiled>)
    target_link_libraries(natbin PRIVATE ${links})
    target_link_options(natbin PRIVATE LINKER:--no-undefined LINKER:--build-id)
    set(client ${links})
    list(FILTER client INCLUDE REGEX "^\\$<TARGET_OBJECTS:")
    set_property(GLOBAL PROPERTY RUDAR_CLIENT_OBJECTS ${client})

    add_custom_target(benchmarks)
    foreach(folder IN LISTS folders)
        string(REPLACE / _ target ${folder})
        get_property(program TARGET ${target} PROPERTY RUDAR_PROGRAM)
        if(program)
            get_property(whole TARGET ${target} PROPERTY RUDAR_WHOLE_CLIENT)
            if(whole)
                rudar_program_links(links ${folder} ${library_folders})
            else()
                rudar_program_links(links ${folder})
            endif()
            add_executable(${program} ${folder}/main.cpp)
            target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR})
            target_link_libraries(${program} PRIVATE ${links})
        endif()

        rudar_checking_program(${target}_tests ${PROJECT_SOURCE_DIR}/tests/${folder} ${folder} gtest_main)
        if(TARGET ${target}_tests)
            gtest_discover_tests(${target}_tests TEST_PREFIX ${folder}: DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                                 PROPERTIES TIMEOUT 900 ENVIRONMENT ${RUDAR_TEST_ENVIRONMENT})
        endif()

        rudar_checking_program(${target}_bench ${PROJECT_SOURCE_DIR}/bench/${folder} ${folder} bench_support)
        if(TARGET ${target}_bench)
            add_dependencies(benchmarks ${target}_bench)
            # A benchmark may measure its folder against the bare library that the folder wraps.
            get_property(packages TARGET ${target} PROPERTY RUDAR_PACKAGES)
            rudar_add_packages(${target}_bench_objects ${packages})
        endif()
    endforeach()
endfunction()
