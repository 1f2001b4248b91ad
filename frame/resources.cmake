# Every picture, the cursor and the icon, compiled into the program, and the
# code that finds them by name and decodes them.
set(STAKKO_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/resources)

add_library(stakko_resources STATIC
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources.h
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_decoder.h
  ${CMAKE_CURRENT_LIST_DIR}/bitmap_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bitmap_reader.h
  ${CMAKE_CURRENT_LIST_DIR}/ani_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ani_file.h
  ${CMAKE_CURRENT_LIST_DIR}/animated_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animated_cursor.h
  ${CMAKE_CURRENT_LIST_DIR}/pointer_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointer_watch.h
  ${STAKKO_RESOURCE_DIR}/stakko.qrc)
set_target_properties(stakko_resources PROPERTIES AUTORCC ON)
target_include_directories(stakko_resources PUBLIC ${PROJECT_SOURCE_DIR})
# The animated cursor is set on the game's windows, so it needs the widgets.
target_link_libraries(stakko_resources PUBLIC Qt6::Gui Qt6::Widgets PRIVATE JPEG::JPEG)

# The music and sounds the game plays from its folder, copied into the play
# folder the program runs from.
set(STAKKO_MEDIA_FILES
  ${STAKKO_RESOURCE_DIR}/media/music.MID
  ${STAKKO_RESOURCE_DIR}/media/menu.wav
  ${STAKKO_RESOURCE_DIR}/media/win.wav)
set(STAKKO_MEDIA_COPIES)
foreach(file ${STAKKO_MEDIA_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/game/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/game
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_BINARY_DIR}/game/${name}
    DEPENDS ${file}
    COMMENT "Copying ${name} into the play folder")
  list(APPEND STAKKO_MEDIA_COPIES ${CMAKE_BINARY_DIR}/game/${name})
endforeach()
add_custom_target(stakko_media ALL DEPENDS ${STAKKO_MEDIA_COPIES})
