// SPDX-License-Identifier: MIT
// Built only by the test plain_libraries_see_no_qt, with the plain libraries alone: their
// headers compile, and the Qt header at the end must not be found.
#include "core/calculator.h"
#include "core/num_text.h"
#include "keys/key_positions.h"
#include "keys/key_table.h"
#include "keys/key_text.h"
#include "keys/qt_keys.h"
#include "keys/virtual_key.h"
#include "keys/virtual_key_codes.h"
#include "platform/file_io.h"
#include "settings/ini_text.h"
#include "units/twips.h"

// clang-format off: the Qt header stays last, after every plain header has compiled.
#include <QString>
// clang-format on

int main() {
  return 0;
}
