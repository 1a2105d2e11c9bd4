// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace jovik {

QIcon AppIcon();

}  // namespace jovik
