# Gamepads: SDL2's game-controller layer, opened with dlopen once the system
# shows a joystick device (gamepad_sdl.cpp), and the repeat of held controls
# at the desktop's keyboard repeat (read from XKB on X11).
pkg_check_modules(XCB_XKB REQUIRED IMPORTED_TARGET xcb xcb-xkb)

add_library(stakko_gamepad STATIC
  gamepad.cpp
  gamepad_sdl.cpp
  joystick_devices.cpp
  key_repeat.cpp)
stakko_headers(stakko_gamepad PUBLIC gamepad.h joystick_devices.h key_repeat.h)
target_include_directories(stakko_gamepad PRIVATE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(stakko_gamepad PUBLIC Qt6::Gui PRIVATE PkgConfig::XCB_XKB ${CMAKE_DL_LIBS})
