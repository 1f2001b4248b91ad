# Small stand-ins for the desktop services the game uses: the error box, the
# shell, the screen saver, the taskbar button, the caption animation, the help
# engine, the window fonts, the build-time settings and the look for a
# display before the toolkit starts.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

add_library(stakko_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/caption_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_saver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_fonts.cpp
)
target_include_directories(stakko_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(stakko_platform PUBLIC Qt6::Widgets PRIVATE PkgConfig::XCB)
target_compile_definitions(stakko_platform PRIVATE
  STAKKO_HOME_PAGE="${STAKKO_HOME_PAGE}"
  STAKKO_AUTHOR_MAIL="${STAKKO_AUTHOR_MAIL}")
