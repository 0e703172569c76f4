# Writes the desktop entry for one installation prefix: the program in its
# bin folder, and the dictionaries' folder as the working directory, since
# the program reads its dictionaries from there.
#
# In: TEMPLATE, OUTPUT, PREFIX, BINDIR, DATADIR (the last two as
# GNUInstallDirs gives them: relative to PREFIX, or absolute).
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(full_${dir} "${${dir}}")
  else()
    set(full_${dir} "${PREFIX}/${${dir}}")
  endif()
endforeach()
set(LOTVIZA_BINDIR "${full_BINDIR}")
set(LOTVIZA_DICTIONARY_DIR "${full_DATADIR}/lotviza")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
