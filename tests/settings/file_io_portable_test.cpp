// What only the standard-library file layer does differently from a native one.

#include <gtest/gtest.h>

#include "settings/file_io.h"

namespace quelda::fileio {
namespace {

TEST(PortableFileIo, ExecutablePathIsUnknownRatherThanGuessed) {
    EXPECT_EQ(ExecutablePath(), "");
}

}  // namespace
}  // namespace quelda::fileio
