#pragma once
// Permission checks under root: root reads, writes and renames whatever the permission
// bits say, so a test of a read-only file or folder runs its body in a child process
// that has become an ordinary user (nobody).

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace quelda::testing {

/// Runs body as an ordinary user when `needed` and this process is root (else right
/// here); the child reports its own failures and fails the test here through its exit
/// status.
inline void AsOrdinaryUserIfRoot(bool needed, const std::function<void()>& body) {
    if (!needed || ::geteuid() != 0) {
        body();
        return;
    }
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        if (dropped) body();
        std::fflush(stdout);
        ::_exit(dropped && !::testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as an ordinary user";
}

}  // namespace quelda::testing
