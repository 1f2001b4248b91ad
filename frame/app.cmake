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
# The media files are copied by the resources' target, defined in a folder
# read after this one: the dependency is added once every folder is read.
function(stakko_app_depends_on_media)
  if(TARGET stakko_media)
    add_dependencies(velmora-stakko stakko_media)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL stakko_app_depends_on_media)
