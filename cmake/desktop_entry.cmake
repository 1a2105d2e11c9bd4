# SPDX-License-Identifier: MIT
# Install step: writes the desktop entry with the program's installed path in its Exec key and
# installs it. Set by the caller: JOVIK_ENTRY_TEMPLATE, JOVIK_ENTRY_DIR, JOVIK_BINDIR and
# JOVIK_APPLICATIONS_DIR (relative to the prefix, or absolute).
if(IS_ABSOLUTE "${JOVIK_BINDIR}")
  set(program "${JOVIK_BINDIR}/jovik")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${JOVIK_BINDIR}/jovik")
endif()
if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "The desktop entry cannot name a program path with a line break: ${program}")
endif()

# An argument with a blank or another reserved character goes in double quotes, in which ",
# `, $ and \ take a backslash; a literal % is written %%. Then the value itself escapes \.
set(exec "${program}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" JOVIK_EXEC "${exec}")

string(MD5 key "${CMAKE_INSTALL_PREFIX}")
configure_file("${JOVIK_ENTRY_TEMPLATE}" "${JOVIK_ENTRY_DIR}/${key}/jovik.desktop" @ONLY)
if(IS_ABSOLUTE "${JOVIK_APPLICATIONS_DIR}")
  set(destination "${JOVIK_APPLICATIONS_DIR}")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${JOVIK_APPLICATIONS_DIR}")
endif()
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${JOVIK_ENTRY_DIR}/${key}/jovik.desktop")
