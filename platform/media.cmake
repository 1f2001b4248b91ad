# The media players: WAV sounds and MIDI music on SDL2_mixer. SDL2 and
# SDL2_mixer are opened with dlopen at the first sound (media_sdl.cpp): only
# their headers are used here, so the program starts without loading them.
add_library(stakko_media_player STATIC
  media_player.cpp
  media_audio.cpp
  media_file_check.cpp
  media_sdl.cpp)
stakko_headers(stakko_media_player PUBLIC media_player.h)
target_include_directories(stakko_media_player PRIVATE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(stakko_media_player PRIVATE ${CMAKE_DL_LIBS})
