# The Debian package, made by `cpack -G DEB` in a build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-stakko)
set(CPACK_PACKAGE_VENDOR "Velmora Stakko")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmora Stakko developers <${STAKKO_AUTHOR_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game that uncovers a picture")
# The launcher and the desktop entry are written with the prefix the install
# runs with. Staged through DESTDIR that prefix is /usr; otherwise CPack would
# install under a prefix inside its staging folder, and the launcher would
# name that folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME velmora-stakko)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora Stakko developers <${STAKKO_AUTHOR_MAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${STAKKO_HOME_PAGE})
# The summary above is the first line; CPack indents these lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Figures of four or five cells fall into a well ten cells wide and twenty
deep; shift, turn and drop them, and fill rows to clear them. Every cleared
row speeds up the fall, brings in five-cell figures step by step and
uncovers one of five pictures chosen before the game. The ten best results
are kept for each player. Russian and English interface, MIDI music and a
help file.")
# The libraries the program links come from dpkg-shlibdeps; the rest is what
# it opens at run time: libjpeg (loaded with dlopen for each picture), SDL2
# and SDL2_mixer (loaded with dlopen at the first sound; dpkg-shlibdeps sees
# none of the three), the soundfont its MIDI music is played with, the fonts
# of its windows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libjpeg62-turbo, libsdl2-2.0-0, libsdl2-mixer-2.0-0, timgm6mb-soundfont, fonts-liberation2, fonts-wine")
# Help, home page and mail are opened through xdg-open. The help file needs a
# viewer of compiled HTML help registered for its type, which no desktop has
# by default: apt installs recommended packages unless told otherwise, so
# Help works out of the box while a player may still go without a viewer.
# Both viewers register for application/vnd.ms-htmlhelp; xchm is the smaller.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xchm | kchmviewer")

include(CPack)
