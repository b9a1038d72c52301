# Every folder's sources are picked up by glob so that a new file needs no edit in the build.
# hoopdrop_sources(out dir...): the .cpp files under src/<dir> for each dir, into out.
function(hoopdrop_sources out)
    set(files)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
