# The top-level file turns testing on and finds GoogleTest only after this
# folder is read.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
stakko_folder_test_label(package)

add_executable(stakko_packaging_tests ${CMAKE_CURRENT_LIST_DIR}/icon_scaling_test.cpp)
target_link_libraries(stakko_packaging_tests PRIVATE stakko_icon_scaling GTest::gtest_main)
target_compile_definitions(stakko_packaging_tests PRIVATE STAKKO_MAIN_ICON_PATH="${STAKKO_MAIN_ICON}")
gtest_discover_tests(stakko_packaging_tests)

# Needs the whole game built: it installs it; and it makes the Debian package
# from the source with dpkg-buildpackage. lintian, appstreamcli, debhelper and
# hardening-check come from scripts/setup; without them the test fails.
find_program(STAKKO_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(STAKKO_DESKTOP_FILE_VALIDATE)
  add_test(NAME packaging_install
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  # Compiles the game for the package and runs lintian, which takes a while
  # on a busy machine.
  set_tests_properties(packaging_install PROPERTIES TIMEOUT 1800)
else()
  message(STATUS "desktop-file-validate (desktop-file-utils) not found: the install test is left out")
endif()
