# The media players: WAV sounds mixed by us on SDL2's audio output, MIDI
# music on SDL2_mixer. SDL2 is opened with dlopen at the first sound file,
# SDL2_mixer (with FluidSynth) at the first MIDI file (media_sdl.cpp): only
# their headers are used here, so the program starts without loading them.
find_package(Threads REQUIRED)
add_library(stakko_media_player STATIC
  ${CMAKE_CURRENT_LIST_DIR}/media_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_voices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_wave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_file_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_sdl.cpp)
target_include_directories(stakko_media_player PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(stakko_media_player PRIVATE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(stakko_media_player PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
