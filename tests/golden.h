#pragma once
// Golden files: bytes that an earlier version of the code produced, kept under
// tests/<area>/golden/ so that a rewrite can show it produces them unchanged.
// QUELDA_WRITE_GOLDEN=1 in the environment writes the files instead of comparing
// (only for a new golden file; an existing one changes only with the file format).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace quelda::testing {

/// Expects actual to equal the golden file tests/<relativePath>, byte for byte.
inline void ExpectGolden(const std::string& relativePath, const std::string& actual) {
    const char* source = std::getenv("QUELDA_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "QUELDA_SOURCE_DIR is not set (run the test through ctest)";
    const std::string path = std::string(source) + "/tests/" + relativePath;
    const char* write = std::getenv("QUELDA_WRITE_GOLDEN");
    if (write != nullptr && std::string(write) == "1") {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path;
    const std::string golden((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(actual, golden) << "differs from " << path;
}

}  // namespace quelda::testing
