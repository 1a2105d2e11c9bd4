#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds the probe target that links only the plain libraries and includes a Qt header: the
# build must fail there, on that header alone, or a plain library has reached Qt.
#   tests/plain_libraries_see_no_qt.sh CMAKE BUILD_FOLDER
set -u
out=$("$1" --build "$2" --target plain_libraries_see_no_qt 2>&1)
status=$?
errors=$(grep -c 'error:' <<<"$out")
if [[ $status -ne 0 && $errors -eq 1 ]] && grep -q 'QString: No such file' <<<"$out"; then
  echo "the plain libraries build without Qt: <QString> is not found"
  exit 0
fi
printf '%s\n' "$out"
echo "expected the probe to fail on <QString> alone (status $status, $errors errors)" >&2
exit 1
