# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The release notes reader (packaging/Changes.cmake): a well-formed file
# turned into the changelog and the AppStream releases exactly, and the
# malformed ones refused.
#
#   cmake -DPACKAGING_DIR=... -DWORK_DIR=... -P tests/package/ChangesTest.cmake
#
# With -DCHANGES=FILE it only reads FILE, as one case of the driver below.
include("${PACKAGING_DIR}/Changes.cmake")

if(DEFINED CHANGES)
  lotviza_read_changes("${CHANGES}" 2.0.0 "A Maintainer <a@example.org>")
  file(WRITE "${CHANGES}.changelog" "${LOTVIZA_DEBIAN_CHANGELOG}")
  file(WRITE "${CHANGES}.releases" "${LOTVIZA_APPSTREAM_RELEASES}")
  file(WRITE "${CHANGES}.date" "${LOTVIZA_RELEASE_DATE}")
  return()
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(failures 0)

# Reads CONTENT as a changes file in a process of its own; sets ok_var.
function(read_case name content ok_var)
  set(file "${WORK_DIR}/${name}.txt")
  file(WRITE "${file}" "${content}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DPACKAGING_DIR=${PACKAGING_DIR} -DCHANGES=${file}
    -P "${CMAKE_CURRENT_LIST_FILE}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(status EQUAL 0)
    set(${ok_var} TRUE PARENT_SCOPE)
  else()
    set(${ok_var} FALSE PARENT_SCOPE)
  endif()
  set(case_errors "${errors}" PARENT_SCOPE)
endfunction()

# A newest release without a version, an older one with it and a time; a
# semicolon and the characters XML escapes; a January date, whose weekday
# counts from the year before; Russian texts of one line and of two, one
# longer than an English line may be.
read_case(good [=[
# comment
2027-01-04 09:30
- Faster; smaller.
  Continued <here> & there.
= Быстрее; меньше.
  Дальше <здесь> & там.
- Second item.
= Второй пункт, длиннее семидесяти шести байтов, которых хватает на английский.

1.9.0 2026-12-22
- First.
= Первый.
]=] ok)
if(NOT ok)
  message(SEND_ERROR "good: refused: ${case_errors}")
  math(EXPR failures "${failures} + 1")
else()
  file(READ "${WORK_DIR}/good.txt.changelog" changelog)
  file(READ "${WORK_DIR}/good.txt.releases" releases)
  file(READ "${WORK_DIR}/good.txt.date" date)
  set(expected_changelog [=[
lotviza (2.0.0) unstable; urgency=medium

  * Faster; smaller.
    Continued <here> & there.
  * Second item.

 -- A Maintainer <a@example.org>  Mon, 04 Jan 2027 09:30:00 +0000

lotviza (1.9.0) unstable; urgency=medium

  * First.

 -- A Maintainer <a@example.org>  Tue, 22 Dec 2026 12:00:00 +0000
]=])
  set(expected_releases [=[
    <release version="2.0.0" date="2027-01-04">
      <description>
        <ul>
          <li>Faster; smaller. Continued &lt;here&gt; &amp; there.</li>
          <li xml:lang="ru">Быстрее; меньше. Дальше &lt;здесь&gt; &amp; там.</li>
          <li>Second item.</li>
          <li xml:lang="ru">Второй пункт, длиннее семидесяти шести байтов, которых хватает на английский.</li>
        </ul>
      </description>
    </release>
    <release version="1.9.0" date="2026-12-22">
      <description>
        <ul>
          <li>First.</li>
          <li xml:lang="ru">Первый.</li>
        </ul>
      </description>
    </release>
]=])
  foreach(what changelog releases)
    if(NOT "${${what}}" STREQUAL "${expected_${what}}")
      message(SEND_ERROR "good: the ${what} is\n${${what}}\nnot\n${expected_${what}}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  if(NOT date STREQUAL "2027-01-04")
    message(SEND_ERROR "good: release date ${date}")
    math(EXPR failures "${failures} + 1")
  endif()
endif()

# Each of these must stop the configuration.
set(bad_cases
  "newest-with-version|2.0.0 2027-01-04\n- A.\n= А.\n"
  "older-without-version|2027-01-04\n- A.\n= А.\n\n2026-12-22\n- B.\n= Б.\n"
  "no-release|# nothing\n"
  "release-without-items|2027-01-04\n\n1.9.0 2026-12-22\n- B.\n= Б.\n"
  "item-before-heading|- A.\n= А.\n2027-01-04\n- B.\n= Б.\n"
  "stray-line|2027-01-04\n- A.\n= А.\nnot indented\n"
  "bad-date|2027-1-04\n- A.\n= А.\n"
  "too-long|2027-01-04\n- 0123456789012345678901234567890123456789012345678901234567890123456789012345\n= А.\n"
  "no-russian-last|2027-01-04\n- A.\n"
  "no-russian-before-item|2027-01-04\n- A.\n- B.\n= Б.\n"
  "russian-twice|2027-01-04\n- A.\n= А.\n= Б.\n"
  "russian-without-item|2027-01-04\n= А.\n")
foreach(case IN LISTS bad_cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 content)
  read_case(${name} "${content}" ok)
  if(ok)
    message(SEND_ERROR "${name}: accepted")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
message(STATUS "PASS")
