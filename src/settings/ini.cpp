#include "settings/ini.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "settings/file_io.h"
#include "settings/ini_model.h"

// The files on disk: a cache of parsed files revalidated by their stamps, atomic
// replacement on every write, and new files written by a thread (CommitNewFile).
// What a text means and how a write changes it is the model's (ini_model.h).

namespace quelda {
namespace {

using initext::Editor;
using initext::Model;
using initext::Parse;
using initext::Serialize;

// A change at a moment within this distance of one of a file's time stamps may leave
// those stamps as they were: file times advance in clock ticks (a few milliseconds),
// so two changes within one tick can leave size and times unchanged.
constexpr double kRacyWindowSeconds = 0.1;

std::uint64_t fileReads = 0;

struct CacheEntry {
    fileio::Stamp stamp;
    // When the text was last compared with the disk. Unset after our own write, whose
    // stamp was taken of the file we made: a later change by another writer shows in
    // the stamp, but for the coarse-clock gap MayHaveChangedUnseen describes.
    std::optional<fileio::FileTime> verified;
    Model model;  // model.text is the file's text
    // A new file that a thread is still writing (CommitNewFile): until it is done the
    // file is not on disk, and the model is what it will hold.
    std::shared_ptr<fileio::LaterWrite> pending;
    // Whether the text stays here when the pending write fails (CommitNewFileOrKeep).
    bool keep = false;
    // The text could not be written and lives here only (CommitNewFileOrKeep): served
    // while no file is at the path; `stamp` and `verified` mean nothing then.
    bool memoryOnly = false;
};

std::unordered_map<std::string, CacheEntry>& Cache() {
    static std::unordered_map<std::string, CacheEntry> cache;
    return cache;
}

// Whether the file may have changed, after its content was compared with the cache
// at `verified`, without its stamp showing it. A change sets the status-change time
// (and normally the modification time) to the clock of that moment, so only a change
// within a clock tick of the stamp's times goes unseen: one between `verified` and
// `now` that lies that close to them. Times in the future or far in the past are
// then trusted after one comparison, until the clock comes near them.
//
// After our own write there is nothing to compare: the text is what we wrote, and the
// stamp is the new file's, taken from the open file after the rename. A later change
// by another writer gives the file another identity (a rename over it) or a later
// status-change time: file systems with fine-grained times (Linux 6.13 and later) give
// any change after a look at the stamp a time of its own; on a coarse file clock only
// an in-place rewrite of the same size within the clock tick of our rename could pass
// unseen.
bool MayHaveChangedUnseen(const fileio::Stamp& stamp,
                          const std::optional<fileio::FileTime>& verified,
                          const fileio::FileTime& now) {
    if (!verified) return false;  // our own write
    const auto near = [&](const fileio::FileTime& t) {
        const double a = fileio::SecondsBetween(t, *verified);
        const double b = fileio::SecondsBetween(t, now);
        // The clock may have been set back: take the span either way round.
        return std::min(a, b) < kRacyWindowSeconds && std::max(a, b) > -kRacyWindowSeconds;
    };
    return near(stamp.modified) || near(stamp.changed);
}

using fileio::State;

bool durableWrites = true;

// Takes the result of a pending write into its entry once it is done (waiting for
// it when `wait`). False while it is still under way. When the thread could not
// write the file, the text is written here instead, unless a file appeared at the
// path meanwhile: that one is read from the disk then.
bool Settle(const std::string& path, bool wait) {
    auto& cache = Cache();
    const auto it = cache.find(path);
    if (it == cache.end() || !it->second.pending) return true;
    CacheEntry& e = it->second;
    if (!wait && !e.pending->Done()) return false;
    fileio::Stamp stamp;
    const bool written = e.pending->Wait(stamp);
    e.pending.reset();
    e.verified.reset();  // what we wrote
    if (!written) {
        fileio::Stamp there;
        const State state = fileio::Stat(path, there);
        if (state != State::Missing ||
            !fileio::ReplaceAtomically(path, e.model.text, std::nullopt, durableWrites, stamp)) {
            if (e.keep && state == State::Missing) {
                e.memoryOnly = true;
                return true;
            }
            cache.erase(it);
            return true;
        }
    }
    e.stamp = stamp;
    return true;
}

// The parsed file, from the cache when the file is unchanged. `entry` is null for
// a missing or unreadable file; a file above kIniMaxFileBytes is unreadable.
State Load(const std::string& path, CacheEntry*& entry) {
    entry = nullptr;
    auto& cache = Cache();
    // Only a file this program is still writing skips the look at the disk.
    if (const auto it = cache.find(path);
        it != cache.end() && it->second.pending && !Settle(path, false)) {
        entry = &it->second;
        return State::Present;
    }
    fileio::Stamp stamp;
    State state = fileio::Stat(path, stamp);
    if (state == State::Present && stamp.size > kIniMaxFileBytes) state = State::Unreadable;
    auto it = cache.find(path);
    if (state == State::Missing && it != cache.end() && it->second.memoryOnly) {
        entry = &it->second;
        return State::Present;
    }
    if (state != State::Present) {
        cache.erase(path);
        return state;
    }
    const fileio::FileTime now = fileio::Now();
    if (it != cache.end() && !it->second.memoryOnly && it->second.stamp == stamp &&
        !MayHaveChangedUnseen(stamp, it->second.verified, now)) {
        entry = &it->second;
        return State::Present;
    }

    std::string content;
    ++fileReads;
    state = fileio::ReadWhole(path, content, stamp);
    if (state == State::Present && content.size() > kIniMaxFileBytes) state = State::Unreadable;
    if (state != State::Present) {
        cache.erase(path);
        return state;
    }
    if (it == cache.end()) it = cache.try_emplace(path).first;
    CacheEntry& e = it->second;
    if (e.model.text != content) {
        e.model = Model{};  // free the old model before the new one is built
        e.model = Parse(std::move(content));
    }
    e.stamp = stamp;
    e.verified = now;
    e.memoryOnly = false;  // a file appeared: it wins over the text kept in memory
    entry = &e;
    return State::Present;
}

using PendingPut = std::tuple<std::string, std::string, std::string>;

// How a write treats a file that does not exist yet.
enum class NewFile {
    Now,          // written before the call returns
    Later,        // written by a thread (CreateLater) while the call returns; reads
                  // meanwhile see the new text
    LaterOrKeep,  // the same, and its text is kept in memory when it cannot be written
};

bool WritePuts(const std::string& path, const std::vector<PendingPut>& puts,
               NewFile mode = NewFile::Now) {
    if (puts.empty()) return true;
    Settle(path, true);  // one write at a time to a file
    CacheEntry* entry = nullptr;
    const State state = Load(path, entry);
    if (state == State::Unreadable) return false;  // never replace what we cannot read
    // A text kept in memory has no file on disk yet: the write creates it, or changes
    // the text in memory when it cannot.
    const bool inMemory = entry != nullptr && entry->memoryOnly;
    const bool onDisk = state == State::Present && !inMemory;
    // The rename would succeed in a writable folder; a read-only file stays as it is, as
    // a write into the file itself would fail.
    if (onDisk && !fileio::IsWritable(path)) return false;
    const bool keep = inMemory || (mode == NewFile::LaterOrKeep && state == State::Missing);

    auto& cache = Cache();
    Editor editor;
    std::optional<unsigned> keepMode;
    if (inMemory) {
        editor.model = entry->model;  // stays as it is should a put not fit
    } else if (entry != nullptr) {
        keepMode = entry->stamp.permissions;
        editor.model = std::move(entry->model);
        cache.erase(path);  // re-read from disk should the write fail
    }
    for (const auto& [section, key, value] : puts) {
        // A file that would outgrow the limit could not be read again: keep the old one.
        if (!editor.Put(section, key, value)) return false;
    }
    std::string content = Serialize(editor.model);
    editor.model = Model{};

    if (mode != NewFile::Now && state == State::Missing && durableWrites) {
        if (auto later = fileio::CreateLater(path, content)) {
            CacheEntry& e = cache[path];
            e.pending = std::move(later);
            e.keep = keep;
            e.verified.reset();
            e.model = Parse(std::move(content));
            return true;
        }
    }
    fileio::Stamp stamp;
    const bool written = fileio::ReplaceAtomically(path, content, keepMode, durableWrites, stamp);
    if (!written && !keep) return false;
    CacheEntry& e = cache[path];
    e.stamp = written ? stamp : fileio::Stamp{};
    e.verified.reset();  // what we wrote: nothing to compare until the stamp changes
    e.memoryOnly = !written;
    e.model = Parse(std::move(content));
    return written;
}

const Model* Loaded(const std::string& file) {
    CacheEntry* entry = nullptr;
    return Load(file, entry) == State::Present ? &entry->model : nullptr;
}

// Out of memory, the file counts as unreadable: reads give nothing, writes do not
// happen, and nothing half-built stays in the cache.
template <class F, class R>
R Guarded(const std::string& file, R failed, F&& f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        Cache().erase(file);
        return failed;
    }
}

}  // namespace

std::string IniGetString(const std::string& file, const std::string& section,
                         const std::string& key) {
    return Guarded(file, std::string(), [&] {
        const Model* m = Loaded(file);
        return m == nullptr ? std::string() : initext::ValueOf(*m, m->FindKey(section, key));
    });
}

std::int32_t IniGetInt(const std::string& file, const std::string& section,
                       const std::string& key) {
    return Guarded(file, std::int32_t{0}, [&] {
        const Model* m = Loaded(file);
        return m == nullptr ? 0 : initext::IntOf(*m, m->FindKey(section, key));
    });
}

bool IniPutString(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    return Guarded(file, false, [&] { return WritePuts(file, {PendingPut{section, key, value}}); });
}

std::vector<std::string> IniGetSection(const std::string& file, const std::string& section) {
    return Guarded(file, std::vector<std::string>(), [&] {
        const Model* m = Loaded(file);
        return m == nullptr ? std::vector<std::string>() : initext::SectionOf(*m, section);
    });
}

struct IniBatch::Impl {
    std::string file;
    std::vector<PendingPut> puts;
    bool lost = false;  // a put could not be kept (out of memory): the batch fails
};

IniBatch::IniBatch(std::string file) : impl_(new (std::nothrow) Impl{std::move(file), {}}) {}

IniBatch::~IniBatch() {
    Commit();
    delete impl_;
}

void IniBatch::Put(const std::string& section, const std::string& key, const std::string& value) {
    if (impl_ == nullptr) return;
    try {
        impl_->puts.emplace_back(section, key, value);
    } catch (const std::bad_alloc&) {
        impl_->lost = true;
    }
}

bool IniBatch::Commit() {
    return Write(Mode::Now);
}

bool IniBatch::CommitNewFile() {
    return Write(Mode::Later);
}

bool IniBatch::CommitNewFileOrKeep() {
    return Write(Mode::LaterOrKeep);
}

bool IniBatch::Write(Mode mode) {
    const NewFile newFile = mode == Mode::Now     ? NewFile::Now
                            : mode == Mode::Later ? NewFile::Later
                                                  : NewFile::LaterOrKeep;
    if (impl_ == nullptr) return false;
    // Without all its puts the batch would write a file no sequence of puts gives.
    const bool ok = !impl_->lost && Guarded(impl_->file, false, [&] {
        return WritePuts(impl_->file, impl_->puts, newFile);
    });
    impl_->puts.clear();
    impl_->lost = false;
    return ok;
}

bool IniKeptInMemory(const std::string& file) {
    return Guarded(file, false, [&] {
        CacheEntry* entry = nullptr;
        return Load(file, entry) == State::Present && entry->memoryOnly;
    });
}

void IniClearCache() {
    fileio::FinishFlushes();
    Cache().clear();
}

std::uint64_t IniFileReads() {
    return fileReads;
}

void IniSetDurableWrites(bool on) {
    durableWrites = on;
}

}  // namespace quelda
