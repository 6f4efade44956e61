# suite_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...)
#
# Gives <target> the headers of the named source folders (paths from the top of the tree, as
# the sources include them: "fmtio/fmtio.h"), and nothing else. Each folder is linked into an
# include root of the target's own under the build tree, so a folder's headers are found only
# by the target that declares it and by what links that target (PUBLIC, INTERFACE): a program
# that does not link another program's library cannot include its headers.
function(suite_headers target scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder ${ARGN})
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "suite_headers(${target}): no folder ${folder}")
    endif()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
