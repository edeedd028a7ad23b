#include "settings/ini.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "settings/file_io.h"

// The file is held as its text once, plus a small record per line (where its text
// lies, its line end, what kind of line it is), grouped as blocks: the lines before
// the first section header, then one block per header line. Every line keeps its own
// line end, so writing back what was read gives the same bytes; only the lines a
// write touches change. Reads and writes address the first section and the first key
// of a name. Key, value and section name are found again in a line's text when asked
// for, so that blank lines and comments cost no more than their record.

namespace quelda {
namespace {

constexpr std::size_t kMaxValueBytes = 255;

// A change at a moment within this distance of one of a file's time stamps may leave
// those stamps as they were: file times advance in clock ticks (a few milliseconds),
// so two changes within one tick can leave size and times unchanged.
constexpr double kRacyWindowSeconds = 0.1;

std::uint64_t fileReads = 0;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Names and values are C strings to the file format: everything from a NUL on is
// not part of them.
std::string_view CutAtNul(std::string_view s) {
    const std::size_t nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

// What a section or key name means: no blanks around it, nothing from a NUL on,
// letter case ignored.
std::string_view Canon(std::string_view name) {
    return Trim(CutAtNul(name));
}

std::uint64_t HashName(std::uint64_t seed, std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ (seed * 0x9E3779B97F4A7C15ULL);
    for (const char c : Canon(name)) {
        h ^= static_cast<unsigned char>(Fold(c));
        h *= 0x100000001b3ULL;
    }
    h ^= h >> 31;  // the table uses the low bits
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
}

bool SameName(std::string_view a, std::string_view b) {
    a = Canon(a);
    b = Canon(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

// Cr: a carriage return ending the file without its line feed; it still ends the
// line, and becomes CR LF when another line is added after it.
enum class Eol : std::uint8_t { None, Lf, CrLf, Cr };

const char* EolText(Eol e) {
    switch (e) {
        case Eol::Lf:
            return "\n";
        case Eol::CrLf:
            return "\r\n";
        case Eol::Cr:
            return "\r";
        case Eol::None:
            break;
    }
    return "";
}

std::size_t EolSize(Eol e) {
    return e == Eol::CrLf ? 2 : e == Eol::None ? 0 : 1;
}

enum class LineKind : std::uint8_t { Other, Section, Key };

// 12 bytes a line; the text stays in Model::text.
struct Line {
    std::uint32_t begin = 0;  // offset in Model::text
    std::uint32_t size = 0;   // bytes, without the line end
    Eol eol = Eol::None;
    LineKind kind = LineKind::Other;
};

// What a line says. Section: its name. Key: key and value, without blanks around them.
struct Parts {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
};

Parts Split(std::string_view t) {
    Parts p;
    std::size_t first = 0;
    while (first < t.size() && IsBlank(t[first])) ++first;
    if (first == t.size() || t[first] == ';') return p;  // blank line or comment
    if (t[first] == '[') {
        const std::size_t close = t.find(']', first + 1);
        if (close != std::string_view::npos) {
            p.kind = LineKind::Section;
            p.name = Trim(t.substr(first + 1, close - first - 1));
            return p;
        }
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return p;
    p.kind = LineKind::Key;
    p.name = Trim(t.substr(first, eq - first));
    p.value = Trim(t.substr(eq + 1));
    return p;
}

// Names to positions, by open addressing: a slot is 16 bytes and the names stay in
// the text. Of equal names only the first one added is kept.
class NameIndex {
  public:
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};

    template <class SameAs>
    std::uint64_t Find(std::uint64_t hash, const SameAs& sameAs) const {
        if (slots_.empty()) return kNone;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.ref == kNone) return kNone;
            if (s.hash == hash && sameAs(s.ref)) return s.ref;
        }
    }

    template <class SameAs>
    void AddFirst(std::uint64_t hash, std::uint64_t ref, const SameAs& sameAs) {
        if (Find(hash, sameAs) != kNone) return;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(Slot{hash, ref});
        ++count_;
    }

  private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint64_t ref = kNone;
    };

    void Place(const Slot& s) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = s.hash & mask;
        while (slots_[i].ref != kNone) i = (i + 1) & mask;
        slots_[i] = s;
    }

    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.ref != kNone) Place(s);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

struct Block {
    Line header;  // unused in block 0, which holds the lines before the first section
    std::vector<Line> body;
    std::uint32_t keyEnd = 0;  // one past the last key line of the body (0: none)
};

std::uint64_t KeyRef(std::size_t block, std::size_t line) {
    return (static_cast<std::uint64_t>(block) << 32) | line;
}

struct Model {
    // Every line's text. Lines that writes replace or add are appended, so that the
    // offsets of the others stay valid; right after Parse it is the file's text.
    std::string text;
    std::vector<Block> blocks{Block{}};
    NameIndex sections;  // -> block index
    NameIndex keys;      // (block, key name) -> KeyRef
    std::size_t bytes = 0;  // the size of Serialize(*this)
    Eol style = Eol::None;  // the first line end of the file; None until there is one

    Eol NewLineEnd() const { return style == Eol::None ? Eol::Lf : style; }

    std::string_view TextOf(const Line& l) const {
        return std::string_view(text).substr(l.begin, l.size);
    }
    Parts PartsOf(const Line& l) const { return Split(TextOf(l)); }

    // A line for text, its bytes appended to `text` and counted in `bytes`.
    Line Append(std::string_view s, Eol eol) {
        Line l;
        l.begin = static_cast<std::uint32_t>(text.size());
        l.size = static_cast<std::uint32_t>(s.size());
        l.eol = eol;
        l.kind = Split(s).kind;
        text.append(s);
        bytes += s.size() + EolSize(eol);
        return l;
    }

    void SetEol(Line& line, Eol eol) {
        bytes = bytes - EolSize(line.eol) + EolSize(eol);
        line.eol = eol;
    }

    void IndexKey(std::size_t b, std::size_t i) {
        const Line& line = blocks[b].body[i];
        if (line.kind != LineKind::Key) return;
        const std::string_view name = PartsOf(line).name;
        keys.AddFirst(HashName(b + 1, name), KeyRef(b, i), [&](std::uint64_t ref) {
            return (ref >> 32) == b &&
                   SameName(PartsOf(blocks[b].body[ref & 0xFFFFFFFFU]).name, name);
        });
        blocks[b].keyEnd = static_cast<std::uint32_t>(i + 1);
    }

    void AddLine(const Line& line) {
        if (style == Eol::None) style = line.eol == Eol::Cr ? Eol::CrLf : line.eol;
        if (line.kind == LineKind::Section) {
            const std::size_t b = blocks.size();
            blocks.push_back(Block{line, {}, 0});
            const std::string_view name = PartsOf(line).name;
            sections.AddFirst(HashName(0, name), b, [&](std::uint64_t ref) {
                return SameName(PartsOf(blocks[ref].header).name, name);
            });
            return;
        }
        Block& b = blocks.back();
        b.body.push_back(line);
        IndexKey(blocks.size() - 1, b.body.size() - 1);
    }

    Line* LastLine() {
        for (std::size_t b = blocks.size(); b-- > 0;) {
            if (!blocks[b].body.empty()) return &blocks[b].body.back();
            if (b > 0) return &blocks[b].header;
        }
        return nullptr;
    }

    std::size_t FindBlock(std::string_view section) const {
        const std::uint64_t ref = sections.Find(HashName(0, section), [&](std::uint64_t r) {
            return SameName(PartsOf(blocks[r].header).name, section);
        });
        return ref == NameIndex::kNone ? 0 : static_cast<std::size_t>(ref);  // 0: none
    }

    const Line* FindKey(std::string_view section, std::string_view key) const {
        const std::size_t b = FindBlock(section);
        if (b == 0) return nullptr;
        const std::uint64_t ref = keys.Find(HashName(b + 1, key), [&](std::uint64_t r) {
            return (r >> 32) == b && SameName(PartsOf(blocks[b].body[r & 0xFFFFFFFFU]).name, key);
        });
        return ref == NameIndex::kNone ? nullptr : &blocks[b].body[ref & 0xFFFFFFFFU];
    }
};

Model Parse(std::string content) {
    Model m;
    m.text = std::move(content);
    m.bytes = m.text.size();
    const std::string_view t = m.text;
    std::size_t pos = 0;
    while (pos < t.size()) {
        Line line;
        line.begin = static_cast<std::uint32_t>(pos);
        const std::size_t nl = t.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? t.size() : nl;
        if (nl == std::string_view::npos) {
            line.eol = Eol::None;
            if (t.back() == '\r') {
                --end;
                line.eol = Eol::Cr;
            }
        } else if (end > pos && t[end - 1] == '\r') {
            --end;
            line.eol = Eol::CrLf;
        } else {
            line.eol = Eol::Lf;
        }
        line.size = static_cast<std::uint32_t>(end - pos);
        line.kind = Split(t.substr(pos, end - pos)).kind;
        m.AddLine(line);
        pos = nl == std::string_view::npos ? t.size() : nl + 1;
    }
    return m;
}

std::string Serialize(const Model& m) {
    std::string out;
    out.reserve(m.bytes);
    const auto put = [&](const Line& l) {
        out += m.TextOf(l);
        out += EolText(l.eol);
    };
    for (std::size_t b = 0; b < m.blocks.size(); ++b) {
        if (b > 0) put(m.blocks[b].header);
        for (const Line& l : m.blocks[b].body) put(l);
    }
    return out;
}

// A value cannot span lines: what follows a line break (or a NUL) is not written,
// so a stray break can never add keys or sections to the file.
std::string_view WritableValue(std::string_view value) {
    const std::size_t cut = value.find_first_of(std::string_view("\0\r\n", 3));
    return cut == std::string_view::npos ? value : value.substr(0, cut);
}

// Bytes a line end added by EndLine costs.
std::size_t EndLineCost(const Line* line, Eol eol) {
    if (line == nullptr) return 0;
    if (line->eol == Eol::None) return EolSize(eol);
    return line->eol == Eol::Cr ? 1 : 0;
}

// Gives the line before an insertion a line end.
void EndLine(Model& m, Line& line, Eol eol) {
    if (line.eol == Eol::None) m.SetEol(line, eol);
    if (line.eol == Eol::Cr) m.SetEol(line, Eol::CrLf);
}

enum class Applied {
    Done,
    Reparse,  // a name so odd that the new line does not read back as written
    TooBig,   // the text would outgrow kIniMaxFileBytes; nothing was changed
};

Applied Apply(Model& m, std::string_view sectionArg, std::string_view keyArg,
              std::string_view valueArg) {
    const std::string_view section = Canon(sectionArg);
    const std::string_view key = Canon(keyArg);
    const std::string_view value = WritableValue(valueArg);
    if (section.size() + key.size() + value.size() > kIniMaxFileBytes) return Applied::TooBig;
    const Eol eol = m.NewLineEnd();
    // A name holding a line break splits its line when the file is read again.
    const bool oneLineNames = section.find_first_of("\r\n") == std::string_view::npos &&
                              key.find_first_of("\r\n") == std::string_view::npos;
    const auto result = [&](const Line& written) {
        return oneLineNames && written.kind == LineKind::Key ? Applied::Done : Applied::Reparse;
    };
    std::string text;

    const std::size_t bi = m.FindBlock(section);
    if (bi == 0) {
        Line* last = m.LastLine();
        const std::size_t grow =
            EndLineCost(last, eol) + section.size() + 2 + key.size() + 1 + value.size() +
            2 * EolSize(eol);
        if (m.bytes + grow > kIniMaxFileBytes) return Applied::TooBig;
        if (last != nullptr) EndLine(m, *last, eol);
        text.reserve(section.size() + 2);
        text += '[';
        text += section;
        text += ']';
        m.AddLine(m.Append(text, eol));
        text.assign(key);
        text += '=';
        text += value;
        Block& b = m.blocks.back();
        b.body.push_back(m.Append(text, eol));
        m.IndexKey(m.blocks.size() - 1, 0);
        if (m.style == Eol::None) m.style = eol;
        return result(m.blocks.back().body[0]);
    }

    Block& b = m.blocks[bi];
    if (const Line* found = m.FindKey(section, key); found != nullptr) {
        Line& line = b.body[static_cast<std::size_t>(found - b.body.data())];
        text.assign(m.PartsOf(line).name);
        text += '=';
        text += value;
        if (m.bytes - line.size + text.size() > kIniMaxFileBytes) return Applied::TooBig;
        const Eol own = line.eol;
        m.bytes -= line.size + EolSize(own);
        line = m.Append(text, own);
        // A key such as "[k" with the value "]" turns its line into a section header.
        return result(line);
    }

    const std::size_t at = b.keyEnd;
    Line& before = at == 0 ? b.header : b.body[at - 1];
    if (m.bytes + EndLineCost(&before, eol) + key.size() + 1 + value.size() + EolSize(eol) >
        kIniMaxFileBytes) {
        return Applied::TooBig;
    }
    EndLine(m, before, eol);
    text.assign(key);
    text += '=';
    text += value;
    const Line added = m.Append(text, eol);
    b.body.insert(b.body.begin() + static_cast<std::ptrdiff_t>(at), added);
    m.IndexKey(bi, at);
    if (m.style == Eol::None) m.style = eol;
    return result(added);
}

// A model with the writes applied so far. After an odd write the model no longer
// matches its text; it is parsed again from the text before it is used.
struct Editor {
    Model model;
    bool stale = false;

    void Settle() {
        if (!stale) return;
        stale = false;
        model = Parse(Serialize(model));
    }

    bool Put(std::string_view section, std::string_view key, std::string_view value) {
        Settle();
        const Applied a = Apply(model, section, key, value);
        if (a == Applied::TooBig) return false;
        stale = a == Applied::Reparse;
        // Replaced lines leave their old text behind; drop it before it piles up.
        if (model.text.size() > 2 * kIniMaxFileBytes) {
            stale = false;
            model = Parse(Serialize(model));
        }
        return true;
    }
};

std::string ValueOf(const Model& m, const Line* line) {
    return line == nullptr ? std::string() : std::string(IniCut255(m.PartsOf(*line).value));
}

std::int32_t IntOf(const Model& m, const Line* line) {
    return line == nullptr ? 0 : IniParseInt(CutAtNul(m.PartsOf(*line).value));
}

std::vector<std::string> SectionOf(const Model& m, std::string_view section) {
    std::vector<std::string> out;
    const std::size_t b = m.FindBlock(section);
    if (b == 0) return out;
    for (const Line& line : m.blocks[b].body) {
        if (line.kind != LineKind::Key) continue;
        const Parts p = m.PartsOf(line);
        std::string s(p.name);
        s += '=';
        s += p.value;
        out.push_back(std::move(s));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Files on disk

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
    if (const auto it = cache.find(path); it != cache.end() && it->second.pending &&
                                          !Settle(path, false)) {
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

std::string_view IniCut255(std::string_view value) {
    value = CutAtNul(value);
    if (value.size() <= kMaxValueBytes) return value;
    std::size_t n = kMaxValueBytes;
    const auto cont = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    if (cont(value[n])) {
        // Step back to the lead byte of the character that the cut would split,
        // when the bytes form a valid UTF-8 sequence.
        std::size_t p = n - 1;
        while (p > n - 4 && p > 0 && cont(value[p])) --p;
        const auto lead = static_cast<unsigned char>(value[p]);
        const std::size_t len = lead >= 0xF0 && lead <= 0xF4   ? 4
                                : lead >= 0xE0 && lead <= 0xEF ? 3
                                : lead >= 0xC2 && lead <= 0xDF ? 2
                                                               : 0;
        if (len != 0 && p + len > n && p + len <= value.size()) {
            bool valid = true;
            for (std::size_t i = p + 1; i < p + len; ++i) valid = valid && cont(value[i]);
            if (valid) n = p;
        }
    }
    return value.substr(0, n);
}

std::int32_t IniParseInt(std::string_view text) {
    text = Trim(text);
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::int64_t v = 0;
    constexpr std::int64_t limit = static_cast<std::int64_t>(INT32_MAX) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > limit) v = limit;  // saturate; keeps reading the digits
    }
    if (negative) return static_cast<std::int32_t>(-v);  // -2^31 at most
    return static_cast<std::int32_t>(v > INT32_MAX ? INT32_MAX : v);
}

std::string IniGetString(const std::string& file, const std::string& section,
                         const std::string& key) {
    return Guarded(file, std::string(), [&] {
        const Model* m = Loaded(file);
        return m == nullptr ? std::string() : ValueOf(*m, m->FindKey(section, key));
    });
}

std::int32_t IniGetInt(const std::string& file, const std::string& section,
                       const std::string& key) {
    return Guarded(file, std::int32_t{0}, [&] {
        const Model* m = Loaded(file);
        return m == nullptr ? 0 : IntOf(*m, m->FindKey(section, key));
    });
}

bool IniPutString(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    return Guarded(file, false, [&] { return WritePuts(file, {PendingPut{section, key, value}}); });
}

std::vector<std::string> IniGetSection(const std::string& file, const std::string& section) {
    return Guarded(file, std::vector<std::string>(), [&] {
        const Model* m = Loaded(file);
        return m == nullptr ? std::vector<std::string>() : SectionOf(*m, section);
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

// ---------------------------------------------------------------------------
// In memory

struct IniText::Impl {
    Editor editor;
};

IniText::IniText(std::string_view text) {
    try {
        impl_ = std::make_unique<Impl>();
        if (text.size() <= kIniMaxFileBytes) impl_->editor.model = Parse(std::string(text));
    } catch (const std::bad_alloc&) {
        impl_.reset();
    }
}

IniText::~IniText() = default;
IniText::IniText(IniText&&) noexcept = default;
IniText& IniText::operator=(IniText&&) noexcept = default;

template <class F, class R>
R IniText::Guard(R failed, F&& f) const {
    if (!impl_) return failed;
    try {
        impl_->editor.Settle();
        return f(impl_->editor.model);
    } catch (const std::bad_alloc&) {
        impl_.reset();
        return failed;
    }
}

std::string IniText::GetString(std::string_view section, std::string_view key) const {
    return Guard(std::string(), [&](const auto& m) { return ValueOf(m, m.FindKey(section, key)); });
}

std::int32_t IniText::GetInt(std::string_view section, std::string_view key) const {
    return Guard(std::int32_t{0}, [&](const auto& m) { return IntOf(m, m.FindKey(section, key)); });
}

std::vector<std::string> IniText::GetSection(std::string_view section) const {
    return Guard(std::vector<std::string>(), [&](const auto& m) { return SectionOf(m, section); });
}

bool IniText::Put(std::string_view section, std::string_view key, std::string_view value) {
    return Guard(false, [&](const auto&) { return impl_->editor.Put(section, key, value); });
}

std::string IniText::Text() const {
    return Guard(std::string(), [&](const auto& m) { return Serialize(m); });
}

std::size_t IniText::Size() const {
    return Guard(std::size_t{0}, [&](const auto& m) { return m.bytes; });
}

}  // namespace quelda
