# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The installed paths that the desktop entry and the manual pages name, for
# one installation prefix. Included by DesktopEntry.cmake and ManPages.cmake
# at install time, when the prefix is known.
#
# In: PREFIX, GAMESDIR, DATADIR (the last two relative to PREFIX, as
# GNUInstallDirs gives them, or absolute).
# Out: LOTVIZA_BINDIR (the program's folder), LOTVIZA_PROGRAM,
# LOTVIZA_DATADIR, LOTVIZA_DICTIONARY_DIR.
foreach(dir GAMESDIR DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(full_${dir} "${${dir}}")
  else()
    set(full_${dir} "${PREFIX}/${${dir}}")
  endif()
endforeach()
set(LOTVIZA_BINDIR "${full_GAMESDIR}")
set(LOTVIZA_PROGRAM "${full_GAMESDIR}/lotviza")
set(LOTVIZA_DATADIR "${full_DATADIR}")
set(LOTVIZA_DICTIONARY_DIR "${full_DATADIR}/lotviza")
