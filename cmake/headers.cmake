# What each library lets its users include.
#
#   stakko_headers(<target> PUBLIC <header>...)
#
# Every header is included by its folder and name ("screen/main_window.h").
# The users of <target> see the headers listed after PUBLIC and nothing else
# of its folder: each one is linked into a folder of the build that only the
# target's users have on their include path. The target's own sources see
# their whole folder. A file that includes a header of a library it does not
# link therefore fails to compile, instead of building by chance.
function(stakko_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})

  set(public_root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${public_root})
  file(MAKE_DIRECTORY ${public_root}/${folder})
  foreach(header ${arg_PUBLIC})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${target}: no header ${folder}/${header}")
    endif()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${public_root}/${folder}/${header}
         SYMBOLIC)
  endforeach()

  set(own_root ${PROJECT_BINARY_DIR}/include-own/${target})
  file(REMOVE_RECURSE ${own_root})
  get_filename_component(parent ${own_root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${own_root}/${folder} SYMBOLIC)

  if(arg_PUBLIC)
    target_include_directories(${target} INTERFACE ${public_root})
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} PRIVATE ${own_root})
  endif()
endfunction()
