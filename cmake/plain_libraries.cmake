# SPDX-License-Identifier: MIT
# The libraries without Qt, shared by the program's build and the fuzz build (fuzz/), which
# compiles them again with clang's sanitizers. JOVIK_SOURCE_DIR is the repository's top.

# The headers of src/FOLDER, included as "FOLDER/name.h", for TARGET and what links it, and no
# other folder's: the build's own folder holds a root with a link to that one folder alone.
function(jovik_folder_root target folder)
  set(root ${CMAKE_BINARY_DIR}/folder_roots/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${JOVIK_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The calculator itself: plain C++, no Qt, so the windows can only show what it holds.
add_library(jovik_core STATIC
  ${JOVIK_SOURCE_DIR}/src/core/num_text.cpp
  ${JOVIK_SOURCE_DIR}/src/core/calculator.cpp
  ${JOVIK_SOURCE_DIR}/src/core/text_list.cpp)
jovik_folder_root(jovik_core core)

# The settings file's text format: plain C++ too, so the fuzzer needs no Qt.
add_library(jovik_ini STATIC ${JOVIK_SOURCE_DIR}/src/settings/ini_text.cpp
                             ${JOVIK_SOURCE_DIR}/src/settings/ini_encoding.cpp)
jovik_folder_root(jovik_ini settings)

# The keys: virtual-key codes, the key event's virtual key, the main window's key table, the
# key boxes' texts. Plain C++: the Qt key numbers it reads are its own copy, checked against
# Qt's where the windows read their key events (src/widgets/key_event.cpp).
add_library(jovik_keys STATIC
  ${JOVIK_SOURCE_DIR}/src/keys/virtual_key.cpp
  ${JOVIK_SOURCE_DIR}/src/keys/key_positions.cpp
  ${JOVIK_SOURCE_DIR}/src/keys/key_table.cpp
  ${JOVIK_SOURCE_DIR}/src/keys/key_text.cpp)
jovik_folder_root(jovik_keys keys)
target_link_libraries(jovik_keys PUBLIC jovik_core)

# Twips and pixels: one header.
add_library(jovik_units INTERFACE)
jovik_folder_root(jovik_units units)

# Bounded reads of regular files only, file replacement that a full disk cannot cut short, and
# where the program's files live: plain POSIX, no Qt.
add_library(jovik_files STATIC
  ${JOVIK_SOURCE_DIR}/src/platform/file_io.cpp
  ${JOVIK_SOURCE_DIR}/src/platform/file_places.cpp)
jovik_folder_root(jovik_files platform)
