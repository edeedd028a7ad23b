/*
 * Checks the running program's folder against what /proc/self/exe resolves to, and that a path
 * gains a slash only when it lacks one.
 */
#include "settings/appdir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace quelda {
namespace {

TEST(AppDir, FolderOfTheRunningExecutableWithOneSlash) {
    const std::string dir = AppDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // For the one-character path "/", size() - 2 would wrap round and substr would throw, so the
    // slice starts at 0.
    EXPECT_NE(dir.substr(dir.size() > 1 ? dir.size() - 2 : 0), "//");
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(dir, exe.parent_path().string() + "/");
    EXPECT_TRUE(std::filesystem::exists(dir + exe.filename().string()));
}

TEST(AppDir, OneTrailingSlash) {
    EXPECT_EQ(WithTrailingSlash("/"), "/");
    EXPECT_EQ(WithTrailingSlash("/opt/quelda"), "/opt/quelda/");
    EXPECT_EQ(WithTrailingSlash("/opt/quelda/"), "/opt/quelda/");
}

}  // namespace
}  // namespace quelda
