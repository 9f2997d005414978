# Content generated at build time (tables, images, sounds, levels) joins the `content`
# target, so the game, the tests and the benchmarks always run on a complete resource root.
add_custom_target(content ALL)

# wordloom_add_content(<target>): makes <target> part of the packaged content.
function(wordloom_add_content target)
    add_dependencies(content ${target})
endfunction()

# wordloom_glob_sources(<var> <dir>...): every .cpp below the given folders.
function(wordloom_glob_sources var)
    set(found "")
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE part CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND found ${part})
    endforeach()
    set(${var} ${found} PARENT_SCOPE)
endfunction()

# wordloom_add_subdirectories(<dir>): every direct sub-folder of <dir> that has a CMakeLists.txt.
function(wordloom_add_subdirectories dir)
    file(GLOB children CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
    list(SORT children)
    foreach(child IN LISTS children)
        get_filename_component(child_dir ${child} DIRECTORY)
        add_subdirectory(${child_dir})
    endforeach()
endfunction()

# wordloom_bind_locally(<target>): the shared library's calls of its own functions, and its
# vtables, bind to its own definitions when it is linked. The loader then resolves far fewer
# symbols at start-up (each by name, through every loaded library), which is most of the
# dynamic loader's time for C++ libraries. Nothing interposes the game's own functions.
function(wordloom_bind_locally target)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()
