// The file primitives on POSIX systems. The executable path comes from Linux's
// /proc/self/exe; on other POSIX systems it is unknown (""). A replacement is
// written to an unnamed file (Linux's O_TMPFILE) that gets its temporary name only
// for the moment before the rename; where the file system or the system lacks it,
// a named temporary file is written instead.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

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

// Makes the entries of a folder durable (a rename into it).
void FlushFolder(const std::string& folder) {
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Does the disk work of new files on a thread of its own, so that their writers need
// not wait for the disk: the folder flush after a new file's rename, or the whole end
// of a CreateLater. A file's data is on the disk before its name appears, so a power
// loss can only lose the name: the file is then missing, never empty, and nothing
// older existed under that name. The thread ends when it runs out of work; the end of
// the process waits for the jobs left. While held (HoldFlushes) the jobs wait.
class Flusher {
  public:
    ~Flusher() { Finish(); }

    // False when no job can be queued or no thread started: the caller does the work.
    bool Add(std::function<void()> work) noexcept {
        try {
            std::function<void()> job = std::move(work);
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!running_) {
                try {
                    // Detached: it ends on its own, and its stack goes with it.
                    std::thread([this] { Run(); }).detach();
                } catch (const std::system_error&) {
                    jobs_.pop_back();
                    return false;
                }
                running_ = true;
            }
            return true;
        } catch (...) {
            return false;
        }
    }

    void Hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }

    void Release() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }

    void Finish() {
        Release();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !running_; });
    }

  private:
    // A program writes new files at its first start and rarely after that: the
    // thread ends when no work is left, and the next new file starts another.
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !held_; });
            if (jobs_.empty()) break;
            const std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        running_ = false;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;
    bool held_ = false;
};

Flusher& TheFlusher() {
    static Flusher flusher;
    return flusher;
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

namespace fs = std::filesystem;

// ".NAME.tmp-PID-N": the process that wrote it is named, so that a later start can
// tell a leftover of a killed process from a write still under way.
std::string TemporaryPath(const fs::path& folder, const std::string& name) {
    static std::atomic<unsigned> counter{0};
    return (folder / ("." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter.fetch_add(1))))
        .string();
}

bool Fill(int fd, std::string_view content, std::optional<unsigned> keepMode, bool durable) {
    return (!keepMode || ::fchmod(fd, static_cast<mode_t>(*keepMode & 07777)) == 0) &&
           WriteAll(fd, content) && (!durable || ::fsync(fd) == 0);
}

// A new file with a free temporary name; -1 when none can be made.
int OpenNamed(const fs::path& folder, const std::string& name, std::string& tmp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = TemporaryPath(folder, name);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A file without a name in folder (Linux); -1 where the system or the file system
// has none.
int OpenUnnamed(const fs::path& folder) {
#ifdef O_TMPFILE
    const std::string dir = folder.empty() ? std::string(".") : folder.string();
    return ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    return -1;
#endif
}

// Gives the unnamed file open as fd a temporary name; false without /proc (or
// where the file system refuses the link).
bool LinkUnnamed(int fd, const fs::path& folder, const std::string& name, std::string& tmp) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = TemporaryPath(folder, name);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// The path a write to path lands on: path itself, or the end of its chain of
// symlinks (which may not exist yet). nullopt for a chain that loops.
std::optional<fs::path> FinalTarget(const std::string& path) {
    fs::path p(path);
    for (int hop = 0; hop < 40; ++hop) {  // Linux's own limit
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return std::nullopt;
        // Relative to the link's folder; joined, not normalised, so that ".." after
        // a symlinked folder goes where the system would take it.
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return std::nullopt;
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
    // A look first, so that a device is never opened (opening some has effects of
    // its own); then an open that cannot block should a FIFO have taken the file's
    // place since (opening a FIFO for reading waits for a writer), and the check
    // again on what was opened. O_NONBLOCK means nothing for a regular file's reads.
    Stamp looked;
    if (const State state = Stat(path, looked); state != State::Present) return state;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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

bool CanCreateIn(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // The effective ids; a read-only mount gives EROFS even to root.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool ReplaceAtomically(const std::string& path, std::string_view content,
                       std::optional<unsigned> keepMode, bool durable, Stamp& stamp) {
    if (fs::path(path).filename().empty()) return false;
    // A symlinked file stays linked: the file at the end of the links is replaced.
    const std::optional<fs::path> target = FinalTarget(path);
    if (!target) return false;
    const std::string name = target->filename().string();
    if (name.empty()) return false;
    const fs::path folder = target->parent_path();
    const std::string dir = folder.empty() ? std::string(".") : folder.string();
    // The folder of a new file is flushed off this thread (see Flusher).
    struct stat before {};
    const bool fresh = ::lstat(target->c_str(), &before) != 0 && errno == ENOENT;

    // The unnamed file has a name only between the link and the rename, so a process
    // killed while writing leaves nothing behind; the named one is the fallback.
    std::string tmp;
    int fd = OpenUnnamed(folder);
    if (fd >= 0) {
        if (!Fill(fd, content, keepMode, durable)) {
            ::close(fd);
            return false;
        }
        if (!LinkUnnamed(fd, folder, name, tmp)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        fd = OpenNamed(folder, name, tmp);
        if (fd < 0) return false;
        if (!Fill(fd, content, keepMode, durable)) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
    }

    struct stat st {};
    bool ok = ::rename(tmp.c_str(), target->c_str()) == 0;
    if (ok) ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    stamp = StampOf(st);
    ::close(fd);
    if (!durable) return true;
    // Make the rename itself durable; the data already is.
    if (!fresh || !TheFlusher().Add([dir] { FlushFolder(dir); })) FlushFolder(dir);
    return true;
}

std::shared_ptr<LaterWrite> CreateLater(const std::string& path, std::string_view content) {
    if (fs::path(path).filename().empty()) return nullptr;
    const std::optional<fs::path> target = FinalTarget(path);
    if (!target) return nullptr;
    const std::string name = target->filename().string();
    if (name.empty()) return nullptr;
    struct stat before {};
    if (::lstat(target->c_str(), &before) == 0 || errno != ENOENT) return nullptr;
    const fs::path folder = target->parent_path();
    const std::string dir = folder.empty() ? std::string(".") : folder.string();

    // A named temporary, so that the thread needs nothing more of the system than a
    // link; one left by a killed process goes with RemoveStaleTemporaries.
    std::string tmp;
    const int fd = OpenNamed(folder, name, tmp);
    if (fd < 0) return nullptr;
    const auto abandon = [&] {
        ::close(fd);
        ::unlink(tmp.c_str());
        return nullptr;
    };
    if (!Fill(fd, content, std::nullopt, false)) return abandon();
    try {
        auto result = std::make_shared<LaterWrite>();
        std::function<void()> finish = [fd, tmp, dir, to = target->string(), result] {
            // link() instead of rename(): a file that appeared at the name meanwhile is
            // not replaced. The write then fails, and its reader looks at the disk.
            bool ok = ::fsync(fd) == 0 && ::link(tmp.c_str(), to.c_str()) == 0;
            ::unlink(tmp.c_str());
            struct stat st {};
            if (ok) ok = ::fstat(fd, &st) == 0;
            ::close(fd);
            if (ok) FlushFolder(dir);
            result->Finish(ok, ok ? StampOf(st) : Stamp{});
        };
        if (!TheFlusher().Add(std::move(finish))) return abandon();
        return result;
    } catch (const std::bad_alloc&) {
        return abandon();
    }
}

void FinishFlushes() {
    TheFlusher().Finish();
}

void HoldFlushes() {
    TheFlusher().Hold();
}

void ReleaseFlushes() {
    TheFlusher().Release();
}

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* const d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (d == nullptr) return 0;
    const int dfd = ::dirfd(d);
    int removed = 0;
    while (const dirent* entry = ::readdir(d)) {
        const std::optional<std::uint64_t> pid = TemporaryTag(entry->d_name);
        // A process id that does not fit pid_t belongs to no process of ours.
        if (!pid || *pid == 0 || *pid > static_cast<std::uint64_t>(INT_MAX)) continue;
        // Only a process that is gone; one we may not signal still runs.
        if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (::unlinkat(dfd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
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
