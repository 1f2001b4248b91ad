# Runs at install time. The launcher and the desktop entry name the installed
# program, data folder and launcher by their full paths, which are known only
# once the install prefix is: `cmake --install --prefix` may choose another
# one than the build did. DESTDIR is applied by file(INSTALL) below.
#
# In: CMAKE_INSTALL_PREFIX and, from the build, STAKKO_GAMES_DIR,
# STAKKO_PROGRAM_DIR, STAKKO_DATA_DIR, STAKKO_APPS_DIR (each relative to the
# prefix or absolute), STAKKO_APP_ID (the desktop entry's id),
# STAKKO_TEMPLATE_DIR and STAKKO_WORK_DIR.

function(stakko_full_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A path as one sh word: in single quotes, each quote of its own closed,
# escaped and reopened.
function(stakko_sh_quote text out)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

# A path as the program of a desktop entry's Exec line: in double quotes if it
# holds a reserved character, with the quote escapes of the Exec key, then the
# string escapes of every value (a backslash doubled) and percent signs
# doubled, so that no path is read as a field code.
function(stakko_desktop_exec path out)
  set(text "${path}")
  if(text MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" text "${text}")
    set(text "\"${text}\"")
  endif()
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "%" "%%" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_INSTALL_PREFIX MATCHES "[\n\r]")
  message(FATAL_ERROR "The install prefix holds a line break; a desktop entry cannot name it.")
endif()

stakko_full_path("${STAKKO_GAMES_DIR}" games_dir)
stakko_full_path("${STAKKO_PROGRAM_DIR}" program_dir)
stakko_full_path("${STAKKO_DATA_DIR}" data_dir)
stakko_full_path("${STAKKO_APPS_DIR}" apps_dir)

stakko_sh_quote("${program_dir}/velmora-stakko" STAKKO_LAUNCH_PROGRAM)
stakko_sh_quote("${data_dir}" STAKKO_LAUNCH_DATA)
stakko_desktop_exec("${games_dir}/velmora-stakko" STAKKO_DESKTOP_EXEC)

configure_file("${STAKKO_TEMPLATE_DIR}/velmora-stakko.sh.in"
               "${STAKKO_WORK_DIR}/velmora-stakko" @ONLY)
configure_file("${STAKKO_TEMPLATE_DIR}/velmora-stakko.desktop.in"
               "${STAKKO_WORK_DIR}/${STAKKO_APP_ID}.desktop" @ONLY)

file(INSTALL "${STAKKO_WORK_DIR}/velmora-stakko" DESTINATION "${games_dir}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
file(INSTALL "${STAKKO_WORK_DIR}/${STAKKO_APP_ID}.desktop" DESTINATION "${apps_dir}")
