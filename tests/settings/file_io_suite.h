#pragma once
// What file_io_test.cpp and file_io_posix_test.cpp share: the suite's name and what
// the implementation under test can do.

#include <string>

// The portable build names its suite; the native one takes the default and can ask
// whether a process still runs.
#ifdef QUELDA_FILE_IO_SUITE
constexpr bool kKnowsProcesses = false;
#else
#define QUELDA_FILE_IO_SUITE FileIo
constexpr bool kKnowsProcesses = true;
#endif

// /proc/self/fd lists this test's descriptors on Linux; a Windows build run under wine
// may see it too, but there it lists the emulator's, which come and go on their own.
#ifdef _WIN32
constexpr bool kOwnDescriptorList = false;
#else
constexpr bool kOwnDescriptorList = true;
#endif

namespace quelda::fileio {

// Bytes a text-mode stream would change, and a NUL.
inline const std::string kOddBytes{"[A]\r\nk=\0v\r\n\x1a\xff\n\r", 15};

}  // namespace quelda::fileio
