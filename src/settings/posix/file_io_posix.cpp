// The file primitives on POSIX systems. The executable path comes from Linux's
// /proc/self/exe; on other POSIX systems it is unknown ("").

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "settings/file_io.h"

namespace quelda::fileio {
namespace {

bool IsMissingErrno(int e) {
    return e == ENOENT || e == ENOTDIR;
}

FileTime TimeOf(const timespec& t) {
    return FileTime{static_cast<std::int64_t>(t.tv_sec), static_cast<std::int32_t>(t.tv_nsec)};
}

Stamp StampOf(const struct stat& st) {
    Stamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modified = TimeOf(st.st_mtim);
    s.changed = TimeOf(st.st_ctim);
    s.permissions = static_cast<unsigned>(st.st_mode & 07777);
    return s;
}

bool ReadAll(int fd, std::string& out) {
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

State Stat(const std::string& path, Stamp& stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return IsMissingErrno(errno) ? State::Missing : State::Unreadable;
    if (!S_ISREG(st.st_mode)) return State::Unreadable;
    stamp = StampOf(st);
    return State::Present;
}

State ReadWhole(const std::string& path, std::string& content, Stamp& stamp) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IsMissingErrno(errno) ? State::Missing : State::Unreadable;
    struct stat st {};
    std::string text;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAll(fd, text);
    ::close(fd);
    if (!ok) return State::Unreadable;
    content = std::move(text);
    stamp = StampOf(st);
    return State::Present;
}

bool IsWritable(const std::string& path) {
    // The effective ids, as the open for writing would check them.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool ReplaceAtomically(const std::string& path, std::string_view content,
                       std::optional<unsigned> keepMode, bool durable, Stamp& stamp) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    if (name.empty()) return false;
    const std::filesystem::path folder = target.parent_path();

    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const std::string tmpName = "." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(counter.fetch_add(1));
        tmp = (folder / tmpName).string();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    struct stat st {};
    bool ok = (!keepMode || ::fchmod(fd, static_cast<mode_t>(*keepMode & 07777)) == 0) &&
              WriteAll(fd, content) && (!durable || ::fsync(fd) == 0) &&
              ::rename(tmp.c_str(), path.c_str()) == 0;
    if (ok) ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    stamp = StampOf(st);
    if (!durable) return true;
    // Make the rename itself durable; the data already is.
    const std::string dir = folder.empty() ? std::string(".") : folder.string();
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

FileTime Now() {
    // File times are stamped from the real-time clock, so "now" must come from it too.
    timespec t{};
    std::timespec_get(&t, TIME_UTC);
    return TimeOf(t);
}

std::string ExecutablePath() {
    // The kernel's link to the running image; canonical() also resolves any
    // symlinks in the folders above it.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return std::string();
    }
    return exe.string();
}

}  // namespace quelda::fileio
