# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# Reads the release notes (changes.txt, format described at its head) and
# turns them into the package's changelog (the English text) and the
# AppStream releases (English, and the Russian text as its translation).
#
#   lotviza_read_changes(SOURCE VERSION MAINTAINER [REVISION FIRST])
#
# sets, in the caller's scope:
#   LOTVIZA_RELEASE_DATE        the newest release's date, YYYY-MM-DD
#   LOTVIZA_DEBIAN_CHANGELOG    the whole changelog in Debian's format, each
#                               release under its own version
#   LOTVIZA_PACKAGE_CHANGELOG   the same with the Debian revision REVISION
#                               after the versions from FIRST on (1.4.0-1):
#                               the Debian source package's, whose releases
#                               before FIRST were native
#   LOTVIZA_APPSTREAM_RELEASES  the <release> elements, newest first
# A malformed file stops the configuration with the line at fault.

# "Tue, 22 Dec 2026 12:00:00 +0000" for 2026-12-22 at 12:00 (UTC): the
# weekday by Sakamoto's method.
function(lotviza_rfc2822_date year month day time out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(names Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR m "${month} - 1")
  math(EXPR d "${day} + 0")
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  list(GET offsets ${m} offset)
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
  list(GET names ${weekday} weekday_name)
  list(GET months ${m} month_name)
  if(d LESS 10)
    set(d "0${d}")
  endif()
  set(${out} "${weekday_name}, ${d} ${month_name} ${year} ${time}:00 +0000" PARENT_SCOPE)
endfunction()

function(lotviza_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(lotviza_read_changes source version maintainer)
  set(revision "${ARGV3}")
  set(first_revised "${ARGV4}")
  file(READ "${source}" text)
  # Semicolons would split the list of lines: carried as a control byte.
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(changelog "")
  set(package_changelog "")
  set(releases "")
  set(release_count 0)
  set(line_number 0)
  set(in_item FALSE)
  # Whether the lines being read are an item's Russian text.
  set(in_russian FALSE)
  # Each release is gathered in these and written out at the next heading
  # (and at the end).
  set(current_version "")
  set(current_date "")
  set(debian_items "")
  set(xml_items "")
  set(item_text "")
  set(russian_text "")

  macro(finish_item)
    if(in_item)
      if(russian_text STREQUAL "")
        message(FATAL_ERROR "${source}:${line_number}: the item before has no Russian text "
          "(a line \"= ...\" after it)")
      endif()
      lotviza_xml_escape("${item_text}" escaped)
      string(APPEND xml_items "          <li>${escaped}</li>\n")
      lotviza_xml_escape("${russian_text}" escaped)
      string(APPEND xml_items "          <li xml:lang=\"ru\">${escaped}</li>\n")
      set(in_item FALSE)
      set(in_russian FALSE)
      set(russian_text "")
    endif()
  endmacro()
  macro(finish_release)
    finish_item()
    if(release_count GREATER 0)
      if(debian_items STREQUAL "")
        message(FATAL_ERROR "${source}: release ${current_version} lists no change")
      endif()
      lotviza_rfc2822_date(${current_year} ${current_month} ${current_day} ${current_time} stamp)
      if(NOT changelog STREQUAL "")
        string(APPEND changelog "\n")
        string(APPEND package_changelog "\n")
      endif()
      set(package_version "${current_version}")
      if(NOT revision STREQUAL "" AND current_version VERSION_GREATER_EQUAL first_revised)
        set(package_version "${current_version}-${revision}")
      endif()
      set(entry_tail " unstable; urgency=medium\n\n${debian_items}\n -- ${maintainer}  ${stamp}\n")
      string(APPEND changelog "lotviza (${current_version})${entry_tail}")
      string(APPEND package_changelog "lotviza (${package_version})${entry_tail}")
      string(APPEND releases
        "    <release version=\"${current_version}\" date=\"${current_date}\">\n"
        "      <description>\n"
        "        <ul>\n"
        "${xml_items}"
        "        </ul>\n"
        "      </description>\n"
        "    </release>\n")
    endif()
    set(debian_items "")
    set(xml_items "")
  endmacro()

  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(REPLACE "${semicolon}" ";" line "${line}")
    string(LENGTH "${line}" length)
    if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    # The Russian text is not in the changelog.
    if(length GREATER 76 AND NOT line MATCHES "^= " AND NOT (in_russian AND line MATCHES "^  "))
      # Debian's changelog lines stay within 80 columns with the indent.
      message(FATAL_ERROR "${source}:${line_number}: longer than 76 bytes")
    endif()
    set(date_pattern "([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])")
    set(time_pattern "([0-2][0-9]:[0-5][0-9])")
    if(line MATCHES "^(([0-9]+\\.[0-9]+\\.[0-9]+) )?(${date_pattern})( ${time_pattern})?$")
      set(heading_version "${CMAKE_MATCH_2}")
      set(heading_date "${CMAKE_MATCH_3}")
      set(heading_year "${CMAKE_MATCH_4}")
      set(heading_month "${CMAKE_MATCH_5}")
      set(heading_day "${CMAKE_MATCH_6}")
      set(heading_time "${CMAKE_MATCH_8}")
      if(heading_time STREQUAL "")
        set(heading_time "12:00")
      endif()
      finish_release()
      if(release_count EQUAL 0)
        if(NOT heading_version STREQUAL "")
          message(FATAL_ERROR "${source}:${line_number}: the newest release takes its "
            "version from project() in CMakeLists.txt; leave the version out")
        endif()
        set(heading_version "${version}")
        set(LOTVIZA_RELEASE_DATE "${heading_date}" PARENT_SCOPE)
      elseif(heading_version STREQUAL "")
        message(FATAL_ERROR "${source}:${line_number}: an older release needs its version")
      endif()
      set(current_version "${heading_version}")
      set(current_date "${heading_date}")
      set(current_year "${heading_year}")
      set(current_month "${heading_month}")
      set(current_day "${heading_day}")
      set(current_time "${heading_time}")
      math(EXPR release_count "${release_count} + 1")
    elseif(line MATCHES "^- (.+)$" AND release_count GREATER 0)
      finish_item()
      set(in_item TRUE)
      set(item_text "${CMAKE_MATCH_1}")
      string(APPEND debian_items "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^= (.+)$" AND in_item AND NOT in_russian)
      set(in_russian TRUE)
      set(russian_text "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ].*)$" AND in_russian)
      string(APPEND russian_text " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ].*)$" AND in_item)
      string(APPEND item_text " ${CMAKE_MATCH_1}")
      string(APPEND debian_items "    ${CMAKE_MATCH_1}\n")
    else()
      message(FATAL_ERROR "${source}:${line_number}: neither a release heading nor an item: ${line}")
    endif()
  endforeach()
  finish_release()
  if(release_count EQUAL 0)
    message(FATAL_ERROR "${source}: no release")
  endif()

  set(LOTVIZA_DEBIAN_CHANGELOG "${changelog}" PARENT_SCOPE)
  set(LOTVIZA_PACKAGE_CHANGELOG "${package_changelog}" PARENT_SCOPE)
  set(LOTVIZA_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
endfunction()
