# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# Writes the manual pages, English and Russian, for one installation prefix
# (their FILES sections name the installed paths), compressed as Debian
# wants them: gzip -9 without a name or time stamp.
#
# In: SOURCE_DIR, OUTPUT_DIR, GZIP, PROJECT_VERSION, LOTVIZA_RELEASE_DATE,
# LOTVIZA_APPSTREAM_ID, and what InstallPaths.cmake takes.
# Out: OUTPUT_DIR/lotviza.6.gz and OUTPUT_DIR/ru/lotviza.6.gz.
include("${CMAKE_CURRENT_LIST_DIR}/InstallPaths.cmake")
foreach(page lotviza.6 ru/lotviza.6)
  if(page MATCHES "^ru/")
    set(source "${SOURCE_DIR}/lotviza.ru.6.in")
  else()
    set(source "${SOURCE_DIR}/lotviza.6.in")
  endif()
  configure_file("${source}" "${OUTPUT_DIR}/${page}" @ONLY)
  execute_process(COMMAND "${GZIP}" -9nf "${OUTPUT_DIR}/${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${OUTPUT_DIR}/${page}")
  endif()
endforeach()
