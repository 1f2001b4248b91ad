# The program: its entry, the splash and the About window. It is built into
# the play folder ${CMAKE_BINARY_DIR}/game, beside the music and sounds.
set(CMAKE_AUTOMOC ON)

add_library(stakko_frame STATIC
  ${CMAKE_CURRENT_LIST_DIR}/splash_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_window.h
  ${CMAKE_CURRENT_LIST_DIR}/about_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_window.h)
target_include_directories(stakko_frame PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(stakko_frame PUBLIC stakko_resources stakko_platform Qt6::Widgets)

add_executable(velmora-stakko ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
set_target_properties(velmora-stakko PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/game)
target_link_libraries(velmora-stakko PRIVATE
  stakko_frame stakko_screen stakko_chooser stakko_scores stakko_platform
  stakko_resources Qt6::Widgets)
# Building the program fills its play folder: the media files, copied by the
# resources' target, and the help file, copied by the help folder's. Both are
# defined in folders read after this one: the dependencies are added once
# every folder is read.
function(stakko_app_depends_on_play_folder)
  foreach(files stakko_media stakko_help)
    if(TARGET ${files})
      add_dependencies(velmora-stakko ${files})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL stakko_app_depends_on_play_folder)
