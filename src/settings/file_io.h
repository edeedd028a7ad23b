#pragma once
// The few file-system primitives the settings need, with one implementation per
// operating system chosen by the build (posix/, portable/). Nothing here throws;
// every failure is a return value.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quelda::fileio {

/// A point on the clock of file times: whole seconds plus 0..999'999'999
/// nanoseconds. Kept as two fields so that any time a file can carry compares
/// exactly, however far from the epoch it lies. Only equality and differences
/// mean anything; the epoch belongs to the implementation.
struct FileTime {
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0;

    bool operator==(const FileTime&) const = default;
};

/// Seconds from a to b; in floating point so that no file time can overflow it.
inline double SecondsBetween(const FileTime& a, const FileTime& b) {
    return (static_cast<double>(b.seconds) - static_cast<double>(a.seconds)) +
           (static_cast<double>(b.nanoseconds) - static_cast<double>(a.nanoseconds)) * 1e-9;
}

/// What tells one version of a file from another. Equal stamps are taken to mean
/// unchanged content; a change within one tick of the file clock can slip past
/// (see Now()).
struct Stamp {
    // The file's identity, so that another file renamed over it is noticed; 0 where
    // the system offers none.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;  // bytes
    FileTime modified;
    // The status-change time (any write, rename or permission change); equals
    // `modified` where the system has none.
    FileTime changed;
    unsigned permissions = 0;  // the 07777 bits (owner/group/other, set-id, sticky)

    bool operator==(const Stamp&) const = default;
};

enum class State {
    Missing,     // no such file, or a folder on the way is not a folder
    Present,     // a regular file
    Unreadable,  // exists but is no regular file, or cannot be examined or read
};

/// Examines path without opening it. `stamp` is set only for Present.
State Stat(const std::string& path, Stamp& stamp);

/// The whole content of the regular file at path (symlinks followed). Anything else
/// (a FIFO, a device, a folder) is Unreadable without being read, and at once: no
/// open can wait for a writer. `stamp` describes the file that was read (taken from
/// the open file, not from a second look at the path). `content` and `stamp` are
/// set only for Present.
State ReadWhole(const std::string& path, std::string& content, Stamp& stamp);

/// Whether this process may write into the existing file itself (a read-only file
/// in a writable folder gives false, although a rename over it would succeed).
bool IsWritable(const std::string& path);

/// Whether this process can create files in the existing folder at path (false for
/// a missing folder, a read-only one, one on a read-only file system).
bool CanCreateIn(const std::string& folder);

/// Writes content to a new temporary file beside path and renames it over path, so
/// that at every moment path is either the old file or the new one. A symlink at
/// path stays: the file it leads to (through any chain of links) is replaced, and a
/// link to a file not there yet creates that file. `keepMode`
/// gives the new file those permission bits (07777); without it the new file gets
/// the process's defaults for a new file. `durable`: the data is flushed before the
/// rename and the folder after it, so the result survives a power loss where the
/// system can promise that. For a file that did not exist the folder is flushed by
/// a thread of its own while this call returns: until then a power loss can only
/// leave the file missing (see FinishFlushes). On failure the temporary file is
/// removed, path is left as it was and false is returned; on success `stamp`
/// describes the new file.
bool ReplaceAtomically(const std::string& path, std::string_view content,
                       std::optional<unsigned> keepMode, bool durable, Stamp& stamp);

void ReleaseFlushes();  // see HoldFlushes

/// The outcome of CreateLater, set once by the thread that finishes the write.
class LaterWrite {
  public:
    /// Whether the thread is done, without waiting.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    /// Waits until the thread is done, letting held flushes go (a held write would
    /// never end). True when the file is in place: `stamp` then describes it.
    bool Wait(Stamp& stamp) {
        if (!Done()) ReleaseFlushes();
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_.load(std::memory_order_relaxed); });
        if (ok_) stamp = stamp_;
        return ok_;
    }
    /// For the thread: the write's end.
    void Finish(bool ok, const Stamp& stamp) {
        {
            const std::lock_guard lock(mutex_);
            ok_ = ok;
            stamp_ = stamp;
            done_.store(true, std::memory_order_release);
        }
        finished_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable finished_;
    std::atomic<bool> done_{false};
    bool ok_ = false;
    Stamp stamp_;
};

/// Creates the file at path, which must not exist, as ReplaceAtomically does with
/// `durable`, but returns once the content is written to a temporary file: a thread
/// flushes it, gives it its name and flushes the folder. Until then the file is not
/// at path; after a power loss it is there complete or not at all. nullptr when path
/// exists or the work cannot be handed over (nothing was written then).
std::shared_ptr<LaterWrite> CreateLater(const std::string& path, std::string_view content);

/// Waits until everything that ReplaceAtomically and CreateLater left to their
/// thread is done. The end of the process waits for it as well.
void FinishFlushes();

/// Holds that work until ReleaseFlushes (or FinishFlushes, or a wait for one of the
/// writes): a program's first start writes its new files while it starts, and their
/// flushes would compete with its first picture for the disk and the processor. The
/// files appear at their names once released; reads through the INI layer see them
/// meanwhile.
void HoldFlushes();

/// Removes the temporary files that ReplaceAtomically left in folder when their
/// writer was killed: regular files of ours named like its temporaries whose writer
/// is known to be gone (where the system cannot tell, those older than a day).
/// A writer still running keeps its file. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);

/// The writer's tag in a name that ReplaceAtomically gives its temporary files,
/// ".NAME.tmp-TAG-N" with a non-empty NAME and decimal TAG and N (the tag is the
/// process id where the system has one); nullopt for any other name.
inline std::optional<std::uint64_t> TemporaryTag(std::string_view fileName) {
    const std::string_view marker = ".tmp-";
    const std::size_t at = fileName.rfind(marker);
    if (fileName.size() < 2 || fileName[0] != '.' || at == std::string_view::npos || at < 2)
        return std::nullopt;
    const std::string_view rest = fileName.substr(at + marker.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view tag = rest.substr(0, dash);
    const std::string_view count = rest.substr(dash + 1);
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.size() <= 19 &&
               s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(tag) || !digits(count)) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : tag) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

/// The current time on the clock of Stamp::modified, for telling whether a file
/// was changed so recently that a second change within the same tick could leave
/// its stamp unchanged.
FileTime Now();

/// The absolute path of the running executable with every symlink resolved; ""
/// when the system cannot tell (never a guess from the current folder).
std::string ExecutablePath();

}  // namespace quelda::fileio
