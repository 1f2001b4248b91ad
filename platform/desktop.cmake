# Small stand-ins for the desktop services the game uses: the error box, the
# shell, the screen saver, the taskbar button, the caption animation, the help
# engine, the window fonts, the build-time settings, the look for a display
# (and at the scale of a Wayland compositor's outputs) before the toolkit
# starts, the owner a window names on Wayland, the style that reads its icons
# when drawn and the lookup of functions in the libraries opened with dlopen.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

add_library(stakko_platform STATIC
  caption_animation.cpp
  display.cpp
  error_box.cpp
  help_engine.cpp
  icon_style.cpp
  screen_saver.cpp
  settings.cpp
  shell.cpp
  taskbar.cpp
  wayland_probe.cpp
  window_fonts.cpp
  window_parent.cpp)
stakko_headers(stakko_platform PUBLIC
  caption_animation.h display.h error_box.h help_engine.h icon_style.h library_functions.h
  screen_saver.h settings.h shell.h taskbar.h wayland_probe.h window_fonts.h
  window_parent.h)
target_link_libraries(stakko_platform PUBLIC Qt6::Widgets PRIVATE PkgConfig::XCB)
target_compile_definitions(stakko_platform PRIVATE
  STAKKO_HOME_PAGE="${STAKKO_HOME_PAGE}"
  STAKKO_AUTHOR_MAIL="${STAKKO_AUTHOR_MAIL}"
  STAKKO_APP_ID="${STAKKO_APP_ID}")
