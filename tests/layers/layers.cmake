cmake_minimum_required(VERSION 3.25)

# Checks which header each folder of the game includes.
#
#   cmake -DROOT=<source folder> -P layers.cmake
#
# The layers, from the bottom up. A file may include headers of its own
# folder and of the folders of lower layers, never of a higher layer and
# never of another folder of its own layer: the windows know one another
# only through the small interfaces that the program entry connects.
set(layers
  "engine"
  "platform"
  "media pads"
  "resource_access"
  "controls"
  "screen scores chooser about splash"
  "app")

# The engine is standard C++: besides its own headers it includes only
# these.
set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
  chrono cinttypes climits clocale cmath compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
  cwctype deque exception execution filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
  memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
  regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P layers.cmake")
endif()

set(faults "")
set(level 0)
set(lower "")
foreach(layer ${layers})
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder ${folders})
    if(NOT IS_DIRECTORY ${ROOT}/${folder})
      string(APPEND faults "  the folder ${folder} of the layers is missing\n")
      continue()
    endif()
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(file ${files})
      file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
      foreach(line ${lines})
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"/]+)/[^\"]*\"")
          set(included ${CMAKE_MATCH_1})
          if(NOT included STREQUAL folder AND NOT included IN_LIST lower)
            string(STRIP "${line}" line)
            string(APPEND faults "  ${file}: ${line} (${folder} may include only ${folder}")
            if(lower)
              string(REPLACE ";" ", " allowed "${lower}")
              string(APPEND faults ", ${allowed}")
            endif()
            string(APPEND faults ")\n")
          endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*\"")
          string(STRIP "${line}" line)
          string(APPEND faults "  ${file}: ${line} (name a header by its folder)\n")
        elseif(folder STREQUAL "engine" AND line MATCHES "#[ \t]*include[ \t]*<([^>]*)>")
          if(NOT CMAKE_MATCH_1 IN_LIST standard_headers)
            string(STRIP "${line}" line)
            string(APPEND faults "  ${file}: ${line} (the engine uses only the standard library)\n")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(APPEND lower ${folders})
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
message(STATUS "Every folder includes only its own and lower layers' headers.")
