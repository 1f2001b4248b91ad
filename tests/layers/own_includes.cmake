cmake_minimum_required(VERSION 3.25)

# Checks that every file compiled with the shared precompiled headers
# includes, itself or through the headers it includes, what it uses of
# them: the compiler puts all of them in front of every such file, so a
# missing include would show only in a build without them (the fuzz
# targets', another compiler's). Compiling every file again without them
# would take minutes; the preprocessor alone lists what a file includes in a
# fraction of that.
#
#   cmake -DBUILD=<build folder> -DROOT=<source folder>
#         -DPRECOMPILED=<the headers, comma-separated> -P own_includes.cmake
#
# A Qt class of the precompiled headers counts as used where its name
# stands in the file outside comments; it is declared by the header that
# its include file names (<QKeyEvent> is "qevent.h"). Of the standard
# library the names below are checked, by the files of the library that
# declare them; <algorithm>, <cstdint> and <cstdlib> come with nearly every
# header and are left out.
set(standard_names
  "std::function=bits/std_function.h"
  "std::unique_ptr=bits/unique_ptr.h" "std::make_unique=bits/unique_ptr.h"
  "std::shared_ptr=bits/shared_ptr.h" "std::make_shared=bits/shared_ptr.h"
  "std::vector=bits/stl_vector.h"
  "std::array=array"
  "std::string=bits/basic_string.h"
  "std::runtime_error=stdexcept" "std::logic_error=stdexcept"
  "std::invalid_argument=stdexcept" "std::out_of_range=stdexcept")

if(NOT BUILD OR NOT ROOT OR NOT PRECOMPILED)
  message(FATAL_ERROR
    "usage: cmake -DBUILD=<build folder> -DROOT=<source folder> -DPRECOMPILED=<headers> -P own_includes.cmake")
endif()
file(READ ${BUILD}/compile_commands.json commands)
string(REPLACE "," ";" precompiled "${PRECOMPILED}")

# The header that declares each Qt class of the precompiled headers, found
# beside the include file of its name in the folders a command searches.
function(find_qt_headers arguments out)
  set(found "")
  foreach(header ${precompiled})
    if(NOT header MATCHES "^<(Q[A-Za-z]+)>$")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    set(declaring "")
    set(next_is_folder FALSE)
    foreach(argument ${arguments})
      set(folder "")
      if(next_is_folder)
        set(folder ${argument})
        set(next_is_folder FALSE)
      elseif(argument MATCHES "^-(isystem|I)$")
        set(next_is_folder TRUE)
      elseif(argument MATCHES "^-(isystem|I)(.+)$")
        set(folder ${CMAKE_MATCH_2})
      endif()
      if(folder AND EXISTS ${folder}/${name})
        file(STRINGS ${folder}/${name} lines REGEX "#include")
        if(lines MATCHES "#include \"([a-z0-9_]+\\.h)\"")
          set(declaring ${CMAKE_MATCH_1})
          break()
        endif()
      endif()
    endforeach()
    if(declaring)
      list(APPEND found "${name}=${declaring}")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The compiler's arguments for one file without the precompiled headers and
# without an output: the command's own, less those.
function(arguments_without_precompiled command out)
  separate_arguments(arguments UNIX_COMMAND "${command}")
  set(kept "")
  set(skip 0)
  foreach(argument ${arguments})
    if(skip GREATER 0)
      math(EXPR skip "${skip} - 1")
    elseif(argument MATCHES "^-(o|include|MT|MF|MQ|Xclang)$")
      set(skip 1)
    elseif(NOT argument MATCHES "^-(c|Winvalid-pch|MD|MMD)$")
      list(APPEND kept ${argument})
    endif()
  endforeach()
  # The file compiled comes last.
  list(POP_BACK kept)
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
set(qt_names "")
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON command GET "${commands}" ${index} command)
  if(NOT command MATCHES "cmake_pch")
    continue()
  endif()
  string(JSON source GET "${commands}" ${index} file)
  string(JSON folder GET "${commands}" ${index} directory)
  if(source MATCHES "cmake_pch\\.hxx\\.cxx$|precompiled_headers\\.cpp$")
    continue()
  endif()
  # A unity build compiles files of the sources together in one.
  set(files ${source})
  if(source MATCHES "unity_[0-9]+_cxx\\.cxx$")
    file(STRINGS ${source} lines REGEX "^#include \"")
    set(files "")
    foreach(line ${lines})
      if(line MATCHES "^#include \"(.*)\"")
        list(APPEND files ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endif()
  arguments_without_precompiled("${command}" arguments)
  if(NOT qt_names)
    find_qt_headers("${arguments}" qt_names)
  endif()
  foreach(file ${files})
    # Files the build generates are not ours to mend.
    string(FIND "${file}" "${ROOT}/" in_root)
    string(FIND "${file}" "${BUILD}/" in_build)
    if(NOT in_root EQUAL 0 OR in_build EQUAL 0)
      continue()
    endif()
    file(READ ${file} text)
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    set(used "")
    foreach(pair ${qt_names} ${standard_names})
      string(REGEX MATCH "^([^=]+)=(.+)$" pair "${pair}")
      set(name ${CMAKE_MATCH_1})
      set(header ${CMAKE_MATCH_2})
      if(text MATCHES "(^|[^A-Za-z0-9_:])${name}([^A-Za-z0-9_]|$)")
        list(APPEND used "${name}=${header}")
      endif()
    endforeach()
    if(NOT used)
      continue()
    endif()
    execute_process(COMMAND ${arguments} -M ${file}
      WORKING_DIRECTORY ${folder}
      RESULT_VARIABLE status
      OUTPUT_VARIABLE depends
      ERROR_VARIABLE errors)
    file(RELATIVE_PATH shown ${ROOT} ${file})
    math(EXPR checked "${checked} + 1")
    if(NOT status EQUAL 0)
      string(REGEX MATCH "[^\n]*error[^\n]*" error "${errors}")
      string(APPEND faults "  ${shown}: ${error}\n")
      continue()
    endif()
    string(REGEX REPLACE "[ \t\\\\\n]+" " " depends "${depends} ")
    foreach(pair ${used})
      string(REGEX MATCH "^([^=]+)=(.+)$" pair "${pair}")
      string(FIND "${depends}" "/${CMAKE_MATCH_2} " at)
      if(at EQUAL -1)
        string(APPEND faults
          "  ${shown}: uses ${CMAKE_MATCH_1}, but includes nothing that declares it (${CMAKE_MATCH_2})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR
    "Files that compile only with the precompiled headers (include what they use):\n${faults}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no file compiled with the precompiled headers was found in ${BUILD}")
endif()
message(STATUS "${checked} files include what they use of the precompiled headers")
