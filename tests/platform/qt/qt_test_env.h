#pragma once
// The one QtPlatform of the test binary (a QApplication cannot be made twice).

#include "platform/qt/qt_platform.h"

namespace quelda::test {

QtPlatform& Qt();

}  // namespace quelda::test
