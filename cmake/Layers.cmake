# Includes point one way: engine <- services <- library <- publisher <- game.
# No target sees src/ itself. Each gets a folder of links to the layers it may
# include, so an include that points the wrong way fails to compile.
set(CLACKRUN_SRC ${CMAKE_SOURCE_DIR}/src)

function(clackrun_layer_includes target)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(layer IN LISTS ARGN)
        get_filename_component(parent ${root}/${layer} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        if(NOT EXISTS ${root}/${layer})
            file(CREATE_LINK ${CLACKRUN_SRC}/${layer} ${root}/${layer} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
