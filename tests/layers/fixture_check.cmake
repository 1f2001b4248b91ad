cmake_minimum_required(VERSION 3.25)

# The check of the layers finds each kind of fault in a small tree of
# sources (fixture/) and passes over what the layers allow.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/fixture
          -P ${CMAKE_CURRENT_LIST_DIR}/layers.cmake
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with faults:\n${output}")
endif()
set(expected
  "engine/rules.cpp: #include <QString> (the engine uses only the standard library)"
  "chooser/window.cpp: #include \"screen/main_window.h\""
  "resource_access/cursor.cpp: #include \"controls/look.h\""
  "the folder controls of the layers is missing")
foreach(fault ${expected})
  string(FIND "${output}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${fault}\n${output}")
  endif()
endforeach()
foreach(allowed "<string>" "engine/rules.h" "chooser/window.h" "resource_access/cursor.h"
                "app/main.cpp")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "reported what the layers allow: ${allowed}\n${output}")
  endif()
endforeach()
