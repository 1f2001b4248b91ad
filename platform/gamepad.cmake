# Gamepads: SDL2's game-controller layer, opened with dlopen once the system
# shows a joystick device (gamepad_sdl.cpp), and the repeat of held controls
# at the desktop's keyboard repeat (read from XKB on X11).
find_package(Qt6 REQUIRED COMPONENTS Core Gui)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB_XKB REQUIRED IMPORTED_TARGET xcb xcb-xkb)

add_library(stakko_gamepad STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gamepad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gamepad_sdl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/joystick_devices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_repeat.cpp)
target_include_directories(stakko_gamepad PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(stakko_gamepad PRIVATE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(stakko_gamepad PUBLIC Qt6::Gui PRIVATE PkgConfig::XCB_XKB ${CMAKE_DL_LIBS})
