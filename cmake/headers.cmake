# Each library's headers, seen only by the library and what links it.
#
# zarnel_headers(<library> [FROM <folder>] <header>...) makes the headers
# (named from the current source folder, or from <folder> of the source
# tree) includable as "<folder>/<header>" by the library's
# own sources and by every target that links it, and by nothing else: the
# folder ${CMAKE_BINARY_DIR}/headers/<library> holds a link to each, and is
# the library's include path. No target has the source tree itself as an
# include path, so a header of a library that a target does not link is not
# found, and the build fails at that #include.
function(zarnel_headers library)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM" "")
  if(arg_FROM)
    set(folder ${arg_FROM})
  else()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${CMAKE_BINARY_DIR}/headers/${library})
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS arg_UNPARSED_ARGUMENTS)
    set(link ${root}/${folder}/${header})
    get_filename_component(dir ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${link} SYMBOLIC)
  endforeach()
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${library} INTERFACE ${root})
  else()
    target_include_directories(${library} PUBLIC ${root})
  endif()
endfunction()
