# The libraries without Qt, shared by the program's build and the fuzz build (fuzz/), which
# compiles them again with clang's sanitizers. JOVIK_SOURCE_DIR is the repository's top.

# The calculator itself: plain C++, no Qt, so the windows can only show what it holds.
add_library(jovik_core STATIC
  ${JOVIK_SOURCE_DIR}/src/core/num_text.cpp
  ${JOVIK_SOURCE_DIR}/src/core/calculator.cpp
  ${JOVIK_SOURCE_DIR}/src/core/text_list.cpp)
target_include_directories(jovik_core PUBLIC ${JOVIK_SOURCE_DIR}/src)

# The settings file's text format: plain C++ too, so the fuzzer needs no Qt.
add_library(jovik_ini STATIC ${JOVIK_SOURCE_DIR}/src/settings/ini_text.cpp
                             ${JOVIK_SOURCE_DIR}/src/settings/ini_encoding.cpp)
target_include_directories(jovik_ini PUBLIC ${JOVIK_SOURCE_DIR}/src)

# The keys: virtual-key codes, the key event's virtual key, the main window's key table, the
# key boxes' texts. Plain C++: the Qt key numbers it reads are its own copy, checked against
# Qt's where the windows read their key events (src/widgets/key_event.cpp).
add_library(jovik_keys STATIC
  ${JOVIK_SOURCE_DIR}/src/keys/virtual_key.cpp
  ${JOVIK_SOURCE_DIR}/src/keys/key_positions.cpp
  ${JOVIK_SOURCE_DIR}/src/keys/key_table.cpp
  ${JOVIK_SOURCE_DIR}/src/keys/key_text.cpp)
target_include_directories(jovik_keys PUBLIC ${JOVIK_SOURCE_DIR}/src)
target_link_libraries(jovik_keys PUBLIC jovik_core)

# Twips and pixels: one header.
add_library(jovik_units INTERFACE)
target_include_directories(jovik_units INTERFACE ${JOVIK_SOURCE_DIR}/src)

# Bounded reads of regular files only, file replacement that a full disk cannot cut short, and
# where the program's files live: plain POSIX, no Qt.
add_library(jovik_files STATIC
  ${JOVIK_SOURCE_DIR}/src/platform/file_io.cpp
  ${JOVIK_SOURCE_DIR}/src/platform/file_places.cpp)
target_include_directories(jovik_files PUBLIC ${JOVIK_SOURCE_DIR}/src)
