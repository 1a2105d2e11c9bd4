// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace jovik::testing {

// Names each row of a parameterised suite after its own `name` field, so a failing row keeps
// the same readable name from build to build and can be run alone with `ctest -R`.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace jovik::testing
