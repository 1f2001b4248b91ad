# The media players: WAV sounds and MIDI music on SDL2_mixer.
add_library(stakko_media_player STATIC
  ${CMAKE_CURRENT_LIST_DIR}/media_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_file_check.cpp)
target_include_directories(stakko_media_player PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(stakko_media_player PRIVATE SDL2::SDL2 SDL2_mixer::SDL2_mixer)
