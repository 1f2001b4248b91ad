# The media players: WAV sounds mixed by us on SDL2's audio output, MIDI
# music on SDL2_mixer. SDL2 is opened with dlopen at the first sound file,
# SDL2_mixer (with FluidSynth) at the first MIDI file (media_sdl.cpp): only
# their headers are used here, so the program starts without loading them.
find_package(Threads REQUIRED)
add_library(stakko_media_player STATIC
  media_audio.cpp
  media_file_check.cpp
  media_output.cpp
  media_player.cpp
  media_sdl.cpp
  media_voices.cpp
  media_wave.cpp)
stakko_headers(stakko_media_player PUBLIC media_error.h media_player.h)
target_include_directories(stakko_media_player PRIVATE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(stakko_media_player PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
