# SPDX-License-Identifier: MIT
# The core and UI tests once more, built with ASan and UBSan in a tree of their own beside this
# one, from the same sources and with the same warnings. Its build is part of this build; its
# tests run as one test here, so one ctest runs everything.
include(ExternalProject)
set(JOVIK_SANITIZED_DIR ${CMAKE_BINARY_DIR}/sanitized)
ExternalProject_Add(sanitized_tree
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${JOVIK_SANITIZED_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DJOVIK_SANITIZE=ON
             -DJOVIK_STRICT=${JOVIK_STRICT} -DJOVIK_SANITIZED_TESTS=OFF
             -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
  INSTALL_COMMAND ""
  # Sources change under it: look at them at every build.
  BUILD_ALWAYS ON
  STEP_TARGETS build)

add_test(NAME sanitized_tests
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${JOVIK_SANITIZED_DIR} -L "^(core|ui)$"
          --output-on-failure --no-tests=error -j4)
set_tests_properties(sanitized_tests PROPERTIES LABELS sanitize TIMEOUT 900)
