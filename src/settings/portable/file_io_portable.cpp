// The file primitives with the C++ standard library alone, for systems that have
// no implementation of their own yet. What it cannot do:
// - Writes are atomic for other readers (rename over the target) but not durable:
//   the standard library has no way to flush a file or a folder to the disk, so a
//   power loss right after a write may lose it.
// - Stamps carry no file identity and no status-change time, so another file of
//   the same size and time renamed over a cached one goes unnoticed.
// - A FIFO or device is refused by a look before the open; should one take the
//   file's place between the look and the open, the open may wait for a writer.
// - RemoveStaleTemporaries() cannot ask whether a writer still runs, nor who owns a
//   file: it removes the temporaries older than a day, which no write under way is.
// - ExecutablePath() is always "": there is no standard way to ask, and the current
//   folder is no substitute (AppDir then gives "", and the program has to take its
//   folder from elsewhere).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "settings/file_io.h"

namespace quelda::fileio {
namespace {

namespace fs = std::filesystem;

FileTime TimeOf(fs::file_time_type t) {
    using namespace std::chrono;
    const auto sinceEpoch = t.time_since_epoch();
    const auto whole = floor<seconds>(sinceEpoch);
    const auto rest = duration_cast<nanoseconds>(sinceEpoch - whole);
    return FileTime{static_cast<std::int64_t>(whole.count()),
                    static_cast<std::int32_t>(rest.count())};
}

// Missing and Unreadable as Stat() gives them; Present with the stamp filled.
State Examine(const fs::path& path, Stamp& stamp) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return State::Missing;
    if (ec || st.type() != fs::file_type::regular) return State::Unreadable;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return State::Unreadable;
    const fs::file_time_type modified = fs::last_write_time(path, ec);
    if (ec) return State::Unreadable;
    Stamp s;
    s.size = static_cast<std::uint64_t>(size);
    s.modified = TimeOf(modified);
    s.changed = s.modified;
    s.permissions = static_cast<unsigned>(st.permissions() & fs::perms::mask) & 07777U;
    stamp = s;
    return State::Present;
}

// The stream is closed on every path out of the function.
struct File {
    std::FILE* f = nullptr;
    ~File() {
        if (f != nullptr) std::fclose(f);
    }
    bool Close() {
        const bool ok = std::fclose(f) == 0;
        f = nullptr;
        return ok;
    }
};

// The path a write to path lands on: path itself, or the end of its chain of
// symlinks (which may not exist yet). nullopt for a chain that loops.
std::optional<fs::path> FinalTarget(const fs::path& path) {
    fs::path p = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return std::nullopt;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return std::nullopt;
}

}  // namespace

State Stat(const std::string& path, Stamp& stamp) {
    return Examine(fs::path(path), stamp);
}

State ReadWhole(const std::string& path, std::string& content, Stamp& stamp) {
    // The stamp is taken before the read: should the file change in between, the new
    // content goes with the old stamp and the next look reads again. The other order
    // would keep old content under the new stamp for good.
    Stamp before;
    const State state = Examine(fs::path(path), before);
    if (state != State::Present) return state;
    File in{std::fopen(path.c_str(), "rb")};
    if (in.f == nullptr) {
        std::error_code ec;
        return fs::exists(fs::path(path), ec) || ec ? State::Unreadable : State::Missing;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, in.f);
        text.append(buf, n);
        if (n < sizeof buf) break;
    }
    if (std::ferror(in.f) != 0 || !in.Close()) return State::Unreadable;
    content = std::move(text);
    stamp = before;
    return State::Present;
}

bool IsWritable(const std::string& path) {
    // Opening for update neither creates nor changes the file; it needs read access
    // too, which a file we are about to rewrite has.
    File f{std::fopen(path.c_str(), "r+b")};
    return f.f != nullptr;
}

bool CanCreateIn(const std::string& folder) {
    // Without a native permission check the only sure answer is a file made and
    // removed again.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    const std::filesystem::path probe =
        std::filesystem::path(folder) / (".quelda-probe-" + std::to_string(std::random_device{}()));
    std::FILE* f = std::fopen(probe.string().c_str(), "wb");
    if (f == nullptr) return false;
    std::fclose(f);
    std::filesystem::remove(probe, ec);
    return true;
}

bool ReplaceAtomically(const std::string& path, std::string_view content,
                       std::optional<unsigned> keepMode, bool /*durable*/, Stamp& stamp) {
    // There is no process id in the standard library; a random tag per process
    // plus a counter keeps the temporary names of concurrent writers apart.
    static const unsigned tag = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    if (fs::path(path).filename().empty()) return false;
    // A symlinked file stays linked: the file at the end of the links is replaced.
    const std::optional<fs::path> resolved = FinalTarget(fs::path(path));
    if (!resolved) return false;
    const fs::path& target = *resolved;
    const std::string name = target.filename().string();
    if (name.empty()) return false;
    const fs::path folder = target.parent_path();

    fs::path tmp;
    File out;
    for (int attempt = 0; attempt < 100 && out.f == nullptr; ++attempt) {
        tmp = folder / ("." + name + ".tmp-" + std::to_string(tag) + "-" +
                        std::to_string(counter.fetch_add(1)));
        out.f = std::fopen(tmp.string().c_str(), "wbx");  // fails when the name is taken
        std::error_code ec;
        if (out.f == nullptr && !fs::exists(tmp, ec)) return false;  // not a name clash
    }
    if (out.f == nullptr) return false;

    std::error_code ec;
    bool ok = std::fwrite(content.data(), 1, content.size(), out.f) == content.size();
    ok = out.Close() && ok;
    if (ok && keepMode)
        fs::permissions(tmp, static_cast<fs::perms>(*keepMode & 07777U), fs::perm_options::replace,
                        ec);
    ok = ok && !ec;
    if (ok) {
        fs::rename(tmp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    // The stamp comes from a second look at the path: a writer that replaced the
    // file in between would lend us its stamp, which is why callers compare
    // content on the next read after their own write.
    return Examine(target, stamp) == State::Present;
}

// Every write here is done before it returns.
std::shared_ptr<LaterWrite> CreateLater(const std::string&, std::string_view) {
    return nullptr;
}

void FinishFlushes() {}
void HoldFlushes() {}
void ReleaseFlushes() {}

int RemoveStaleTemporaries(const std::string& folder) {
    using namespace std::chrono;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return 0;
    const auto oldest = fs::file_time_type::clock::now() - hours(24);
    int removed = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        if (!TemporaryTag(p.filename().string())) continue;
        if (!fs::is_regular_file(fs::symlink_status(p, ec)) || ec) continue;
        const fs::file_time_type written = fs::last_write_time(p, ec);
        if (ec || written > oldest) continue;
        if (fs::remove(p, ec) && !ec) ++removed;
    }
    return removed;
}

FileTime Now() {
    return TimeOf(fs::file_time_type::clock::now());
}

std::string ExecutablePath() {
    return std::string();
}

}  // namespace quelda::fileio
