# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT

# Writes the desktop entry for one installation prefix: the program in its
# folder, and the dictionaries' folder as the working directory, since the
# program reads its dictionaries from there.
#
# In: TEMPLATE, OUTPUT, and what InstallPaths.cmake takes.
include("${CMAKE_CURRENT_LIST_DIR}/InstallPaths.cmake")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
