#pragma once
// The in-memory model of one INI text, shared by the text side (ini_text.cpp: parse,
// edit, write back, IniText) and the file side (ini.cpp: the cache of files on disk,
// atomic writes, new files written by a thread). Private to src/settings.
//
// The file is held as its text once, plus a small record per line (where its text
// lies, its line end, what kind of line it is), grouped as blocks: the lines before
// the first section header, then one block per header line. Every line keeps its own
// line end, so writing back what was read gives the same bytes; only the lines a
// write touches change. Reads and writes address the first section and the first key
// of a name. Key, value and section name are found again in a line's text when asked
// for, so that blank lines and comments cost no more than their record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini.h"

namespace quelda::initext {

// The name rules are ini.h's (IniName, IniFoldCase), which the readers of section
// lines share; these are their short names inside the text model.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
inline char Fold(char c) {
    return IniFoldCase(c);
}
inline std::string_view Trim(std::string_view s) {
    return IniTrimBlanks(s);
}
// Names and values are C strings to the file format: everything from a NUL on is
// not part of them.
inline std::string_view CutAtNul(std::string_view s) {
    return s.substr(0, s.find('\0'));
}
// What a section or key name means: no blanks around it, nothing from a NUL on,
// letter case ignored.
inline std::string_view Canon(std::string_view name) {
    return IniName(name);
}

inline std::uint64_t HashName(std::uint64_t seed, std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ (seed * 0x9E3779B97F4A7C15ULL);
    for (const char c : Canon(name)) {
        h ^= static_cast<unsigned char>(Fold(c));
        h *= 0x100000001b3ULL;
    }
    h ^= h >> 31;  // the table uses the low bits
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
}

inline bool SameName(std::string_view a, std::string_view b) {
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

inline std::size_t EolSize(Eol e) {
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

inline Parts Split(std::string_view t) {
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

inline std::uint64_t KeyRef(std::size_t block, std::size_t line) {
    return (static_cast<std::uint64_t>(block) << 32) | line;
}

struct Model {
    // Every line's text. Lines that writes replace or add are appended, so that the
    // offsets of the others stay valid; right after Parse it is the file's text.
    std::string text;
    std::vector<Block> blocks{Block{}};
    NameIndex sections;     // -> block index
    NameIndex keys;         // (block, key name) -> KeyRef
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

/// The model of a text, which Serialize gives back byte for byte.
Model Parse(std::string content);
std::string Serialize(const Model& m);

// A model with the writes applied so far. After an odd write the model no longer
// matches its text; it is parsed again from the text before it is used.
struct Editor {
    Model model;
    bool stale = false;

    /// Parses the model again when an odd write left it apart from its text.
    void Settle();
    /// IniPutString on the model; false, and nothing changed, when the text would
    /// outgrow kIniMaxFileBytes.
    bool Put(std::string_view section, std::string_view key, std::string_view value);
};

/// What IniGetString, IniGetInt and IniGetSection give for a line or section of m.
std::string ValueOf(const Model& m, const Line* line);
std::int32_t IntOf(const Model& m, const Line* line);
std::vector<std::string> SectionOf(const Model& m, std::string_view section);

}  // namespace quelda::initext
