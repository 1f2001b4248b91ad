# Precompiled headers. The Qt headers cost seconds in every file that
# includes them: they are compiled once, and every target built on the Qt
# widgets uses that one copy (one for the game's code, one with GoogleTest
# for the test programs, as GoogleTest's settings differ). A target that
# does not use the widgets (the engine, the score file) is left as it is,
# so it still sees only the headers it includes itself.
#
# stakko_share_precompiled_headers() is called once every folder is read.
option(STAKKO_PRECOMPILED_HEADERS "Compile the Qt and standard headers once for all targets" ON)

set(STAKKO_PRECOMPILED
  <algorithm> <array> <cstdint> <cstdlib> <functional> <memory> <stdexcept> <string> <vector>
  <QAction> <QApplication> <QByteArray> <QCoreApplication> <QDialog> <QDir> <QEvent> <QFile>
  <QFont> <QGuiApplication> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMessageBox>
  <QMouseEvent> <QObject> <QPainter> <QPixmap> <QPoint> <QRect> <QScreen> <QString>
  <QStringList> <QTimer> <QToolButton> <QWidget>)

# Whether <target> links <wanted> (an imported target's name or a regular
# expression of names), itself or through our own libraries.
function(stakko_links_to target wanted out)
  set(found FALSE)
  set(seen ${target})
  set(queue ${target})
  while(queue AND NOT found)
    list(POP_FRONT queue current)
    get_target_property(imported ${current} IMPORTED)
    set(links)
    if(NOT imported)
      get_target_property(type ${current} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${current} LINK_LIBRARIES)
        if(direct)
          list(APPEND links ${direct})
        endif()
      endif()
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND links ${interface})
      endif()
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "${wanted}")
        set(found TRUE)
      elseif(TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(stakko_targets_of_folder dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    stakko_targets_of_folder(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(stakko_share_precompiled_headers)
  if(NOT STAKKO_PRECOMPILED_HEADERS)
    return()
  endif()
  # The targets that hold the two copies: built from an empty file with the
  # same settings as the targets that use them.
  set(empty ${PROJECT_BINARY_DIR}/precompiled_headers.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "// Holds the precompiled headers.\n")
  add_library(stakko_precompiled_qt STATIC ${empty})
  target_link_libraries(stakko_precompiled_qt PRIVATE Qt6::Widgets)
  target_precompile_headers(stakko_precompiled_qt PRIVATE ${STAKKO_PRECOMPILED})
  set(holders stakko_precompiled_qt)
  if(TARGET GTest::gtest)
    add_library(stakko_precompiled_qt_gtest STATIC ${empty})
    target_link_libraries(stakko_precompiled_qt_gtest PRIVATE Qt6::Widgets GTest::gtest)
    target_precompile_headers(stakko_precompiled_qt_gtest PRIVATE
      ${STAKKO_PRECOMPILED} <gtest/gtest.h>)
    target_compile_options(stakko_precompiled_qt_gtest PRIVATE ${STAKKO_TEST_COMPILE_OPTIONS})
    list(APPEND holders stakko_precompiled_qt_gtest)
  endif()

  stakko_targets_of_folder(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target IN_LIST holders OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    # Any setting the headers see must be the same as in the holder, or the
    # compiler cannot use the copy. The generator's own project is its own.
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(source_dir MATCHES "/resources/generator$")
      continue()
    endif()
    # A target compiled with settings of its own (the fuzz targets) says so.
    get_target_property(own_headers ${target} DISABLE_PRECOMPILE_HEADERS)
    if(own_headers)
      continue()
    endif()
    stakko_links_to(${target} "^Qt6::Widgets$" widgets)
    if(NOT widgets)
      continue()
    endif()
    stakko_links_to(${target} "^(GTest::|Qt6::Test$)" gtest)
    get_target_property(optimized ${target} STAKKO_OPTIMIZED_TEST)
    if(gtest AND optimized AND STAKKO_TEST_COMPILE_OPTIONS)
      # Compiled with the game's settings, not the tests': the copy would not fit.
      continue()
    elseif(gtest AND TARGET stakko_precompiled_qt_gtest)
      target_precompile_headers(${target} REUSE_FROM stakko_precompiled_qt_gtest)
    elseif(NOT gtest)
      target_precompile_headers(${target} REUSE_FROM stakko_precompiled_qt)
    endif()
  endforeach()
endfunction()

# The test programs' own code is compiled with STAKKO_TEST_COMPILE_OPTIONS
# (set by the sanitized build), except a program whose own code carries the
# load and says so with the target property STAKKO_OPTIMIZED_TEST.
function(stakko_set_test_compile_options)
  if(NOT STAKKO_TEST_COMPILE_OPTIONS)
    return()
  endif()
  stakko_targets_of_folder(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target STREQUAL "stakko_precompiled_qt_gtest" OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(optimized ${target} STAKKO_OPTIMIZED_TEST)
    stakko_links_to(${target} "^(GTest::|Qt6::Test$)" test)
    if(test AND NOT optimized)
      target_compile_options(${target} PRIVATE ${STAKKO_TEST_COMPILE_OPTIONS})
    endif()
  endforeach()
endfunction()
