#include "settings/ini.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "settings/file_io.h"

// The file is held as blocks: the lines before the first section header, then one
// block per header line. Every line keeps its own text and its own line end, so
// writing back what was read gives the same bytes; only the lines a write touches
// change. Reads and writes address the first section and the first key of a name.

namespace quelda {
namespace {

constexpr std::size_t kMaxValueBytes = 255;

// A cached file whose modification time lies closer than this to the moment it
// was last compared with the disk is compared by content again: file times
// advance in clock ticks (a few milliseconds), so two changes within one tick can
// leave size and time unchanged.
constexpr double kRacyWindowSeconds = 0.1;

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

std::string FoldedName(std::string_view name) {
    std::string out(Trim(CutAtNul(name)));
    for (char& c : out) c = Fold(c);
    return out;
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

enum class LineKind : std::uint8_t { Other, Section, Key };

struct Line {
    std::string text;  // without its line end
    Eol eol = Eol::None;
    LineKind kind = LineKind::Other;
    // Section: the name is text[nameBegin, nameEnd). Key: key and value ranges.
    std::size_t keyBegin = 0, keyEnd = 0, valueBegin = 0, valueEnd = 0;

    std::string_view Key() const {
        return std::string_view(text).substr(keyBegin, keyEnd - keyBegin);
    }
    std::string_view Value() const {
        return std::string_view(text).substr(valueBegin, valueEnd - valueBegin);
    }
};

// Gives the line before an insertion a line end.
void EndLine(Line& line, Eol eol) {
    if (line.eol == Eol::None) line.eol = eol;
    if (line.eol == Eol::Cr) line.eol = Eol::CrLf;
}

void Classify(Line& line) {
    const std::string_view t = line.text;
    line.kind = LineKind::Other;
    std::size_t first = 0;
    while (first < t.size() && IsBlank(t[first])) ++first;
    if (first == t.size() || t[first] == ';') return;  // blank line or comment
    if (t[first] == '[') {
        const std::size_t close = t.find(']', first + 1);
        if (close != std::string_view::npos) {
            std::size_t b = first + 1;
            std::size_t e = close;
            while (b < e && IsBlank(t[b])) ++b;
            while (e > b && IsBlank(t[e - 1])) --e;
            line.kind = LineKind::Section;
            line.keyBegin = b;
            line.keyEnd = e;
            return;
        }
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return;
    std::size_t kb = first;
    std::size_t ke = eq;
    while (ke > kb && IsBlank(t[ke - 1])) --ke;
    std::size_t vb = eq + 1;
    std::size_t ve = t.size();
    while (vb < ve && IsBlank(t[vb])) ++vb;
    while (ve > vb && IsBlank(t[ve - 1])) --ve;
    line.kind = LineKind::Key;
    line.keyBegin = kb;
    line.keyEnd = ke;
    line.valueBegin = vb;
    line.valueEnd = ve;
}

Line MakeLine(std::string text, Eol eol) {
    Line line;
    line.text = std::move(text);
    line.eol = eol;
    Classify(line);
    return line;
}

struct Block {
    std::optional<Line> header;  // absent only for the lines before the first section
    std::vector<Line> body;
    std::unordered_map<std::string, std::size_t> keys;  // folded key -> first body index
    std::size_t keyEnd = 0;  // one past the last key line of the body (0: none)

    void Index(std::size_t i) {
        const Line& line = body[i];
        if (line.kind != LineKind::Key) return;
        keys.try_emplace(FoldedName(line.Key()), i);
        keyEnd = i + 1;
    }
};

struct Model {
    std::vector<Block> blocks{Block{}};
    std::unordered_map<std::string, std::size_t> sections;  // folded name -> first block
    Eol style = Eol::None;  // the first line end of the file; None until there is one

    Eol NewLineEnd() const { return style == Eol::None ? Eol::Lf : style; }

    void AddBlock(Line header) {
        const std::string_view name =
            std::string_view(header.text).substr(header.keyBegin, header.keyEnd - header.keyBegin);
        sections.try_emplace(FoldedName(name), blocks.size());
        Block b;
        b.header = std::move(header);
        blocks.push_back(std::move(b));
    }

    void AddLine(Line line) {
        if (style == Eol::None) style = line.eol == Eol::Cr ? Eol::CrLf : line.eol;
        if (line.kind == LineKind::Section) {
            AddBlock(std::move(line));
            return;
        }
        Block& b = blocks.back();
        b.body.push_back(std::move(line));
        b.Index(b.body.size() - 1);
    }

    Line* LastLine() {
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
            if (!it->body.empty()) return &it->body.back();
            if (it->header) return &*it->header;
        }
        return nullptr;
    }

    const Block* FindBlock(std::string_view section) const {
        const auto it = sections.find(FoldedName(section));
        return it == sections.end() ? nullptr : &blocks[it->second];
    }

    const Line* FindKey(std::string_view section, std::string_view key) const {
        const Block* b = FindBlock(section);
        if (b == nullptr) return nullptr;
        const auto it = b->keys.find(FoldedName(key));
        return it == b->keys.end() ? nullptr : &b->body[it->second];
    }
};

Model Parse(std::string_view content) {
    Model m;
    std::size_t pos = 0;
    while (pos < content.size()) {
        const std::size_t nl = content.find('\n', pos);
        if (nl == std::string_view::npos) {
            std::string_view rest = content.substr(pos);
            const bool cr = rest.back() == '\r';
            if (cr) rest.remove_suffix(1);
            m.AddLine(MakeLine(std::string(rest), cr ? Eol::Cr : Eol::None));
            break;
        }
        std::size_t end = nl;
        Eol eol = Eol::Lf;
        if (end > pos && content[end - 1] == '\r') {
            --end;
            eol = Eol::CrLf;
        }
        m.AddLine(MakeLine(std::string(content.substr(pos, end - pos)), eol));
        pos = nl + 1;
    }
    return m;
}

std::string Serialize(const Model& m) {
    std::size_t size = 0;
    for (const Block& b : m.blocks) {
        if (b.header) size += b.header->text.size() + 2;
        for (const Line& l : b.body) size += l.text.size() + 2;
    }
    std::string out;
    out.reserve(size);
    const auto put = [&out](const Line& l) {
        out += l.text;
        out += EolText(l.eol);
    };
    for (const Block& b : m.blocks) {
        if (b.header) put(*b.header);
        for (const Line& l : b.body) put(l);
    }
    return out;
}

// A value cannot span lines: what follows a line break (or a NUL) is not written,
// so a stray break can never add keys or sections to the file.
std::string_view WritableValue(std::string_view value) {
    const std::size_t cut = value.find_first_of(std::string_view("\0\r\n", 3));
    return cut == std::string_view::npos ? value : value.substr(0, cut);
}

// Returns false when the file has to be re-read from its text (a name so odd that
// the new line does not read back as the section or key it was written for).
bool Apply(Model& m, std::string_view sectionArg, std::string_view keyArg,
           std::string_view valueArg) {
    const std::string_view section = Trim(CutAtNul(sectionArg));
    const std::string_view key = Trim(CutAtNul(keyArg));
    const std::string_view value = WritableValue(valueArg);
    const Eol eol = m.NewLineEnd();
    // A name holding a line break splits its line when the file is read again.
    const bool oneLineNames = section.find_first_of("\r\n") == std::string_view::npos &&
                              key.find_first_of("\r\n") == std::string_view::npos;

    const auto found = m.sections.find(FoldedName(section));
    if (found == m.sections.end()) {
        if (Line* last = m.LastLine(); last != nullptr) EndLine(*last, eol);
        std::string header;
        header.reserve(section.size() + 2);
        header += '[';
        header += section;
        header += ']';
        m.AddLine(MakeLine(std::move(header), eol));
        Block& b = m.blocks.back();
        std::string text(key);
        text += '=';
        text += value;
        b.body.push_back(MakeLine(std::move(text), eol));
        b.Index(0);
        if (m.style == Eol::None) m.style = eol;
        return oneLineNames && b.body[0].kind == LineKind::Key;
    }

    Block& b = m.blocks[found->second];
    if (const auto k = b.keys.find(FoldedName(key)); k != b.keys.end()) {
        Line& line = b.body[k->second];
        std::string text(line.Key());
        text += '=';
        text += value;
        line.text = std::move(text);
        Classify(line);
        // A key such as "[k" with the value "]" turns its line into a section header.
        return oneLineNames && line.kind == LineKind::Key;
    }

    const std::size_t at = b.keyEnd;
    EndLine(at == 0 ? *b.header : b.body[at - 1], eol);
    std::string text(key);
    text += '=';
    text += value;
    b.body.insert(b.body.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(std::move(text), eol));
    b.Index(at);
    if (m.style == Eol::None) m.style = eol;
    return oneLineNames && b.body[at].kind == LineKind::Key;
}

// ---------------------------------------------------------------------------
// Files on disk

struct CacheEntry {
    fileio::Stamp stamp;
    // When the text was last compared with the disk; unset right after our own write.
    std::optional<fileio::FileTime> verified;
    std::string raw;
    Model model;
};

std::unordered_map<std::string, CacheEntry>& Cache() {
    static std::unordered_map<std::string, CacheEntry> cache;
    return cache;
}

using fileio::State;

// The parsed file, from the cache when the file is unchanged. `entry` is null for
// a missing or unreadable file.
State Load(const std::string& path, CacheEntry*& entry) {
    entry = nullptr;
    auto& cache = Cache();
    fileio::Stamp stamp;
    if (const State state = fileio::Stat(path, stamp); state != State::Present) {
        cache.erase(path);
        return state;
    }
    auto it = cache.find(path);
    if (it != cache.end() && it->second.stamp == stamp && it->second.verified &&
        fileio::SecondsBetween(it->second.stamp.modified, *it->second.verified) >
            kRacyWindowSeconds) {
        entry = &it->second;
        return State::Present;
    }

    const fileio::FileTime now = fileio::Now();
    std::string content;
    if (const State state = fileio::ReadWhole(path, content, stamp); state != State::Present) {
        cache.erase(path);
        return state;
    }
    if (it == cache.end()) it = cache.try_emplace(path).first;
    CacheEntry& e = it->second;
    if (e.raw != content) {
        e.model = Parse(content);
        e.raw = std::move(content);
    }
    e.stamp = stamp;
    e.verified = now;
    entry = &e;
    return State::Present;
}

bool durableWrites = true;

using PendingPut = std::tuple<std::string, std::string, std::string>;

bool WritePuts(const std::string& path, const std::vector<PendingPut>& puts) {
    if (puts.empty()) return true;
    CacheEntry* entry = nullptr;
    const State state = Load(path, entry);
    if (state == State::Unreadable) return false;  // never replace what we cannot read
    // The rename would succeed in a writable folder; a read-only file stays as it is, as
    // a write into the file itself would fail.
    if (state == State::Present && !fileio::IsWritable(path)) return false;

    auto& cache = Cache();
    Model model;
    std::optional<unsigned> keepMode;
    if (entry != nullptr) {
        keepMode = entry->stamp.permissions;
        model = std::move(entry->model);
        cache.erase(path);  // re-read from disk should the write fail
    }
    bool reparse = false;
    for (const auto& [section, key, value] : puts) {
        if (reparse) {
            model = Parse(Serialize(model));
            reparse = false;
        }
        reparse = !Apply(model, section, key, value);
    }
    std::string content = Serialize(model);
    if (reparse) model = Parse(content);

    fileio::Stamp stamp;
    if (!fileio::ReplaceAtomically(path, content, keepMode, durableWrites, stamp)) return false;
    CacheEntry& e = cache[path];
    e.stamp = stamp;
    // Compared with the disk once more on the next read: another writer may have
    // changed the file within the same clock tick.
    e.verified.reset();
    e.raw = std::move(content);
    e.model = std::move(model);
    return true;
}

const Line* FindLine(const std::string& file, const std::string& section, const std::string& key) {
    CacheEntry* entry = nullptr;
    if (Load(file, entry) != State::Present) return nullptr;
    return entry->model.FindKey(section, key);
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
    const Line* line = FindLine(file, section, key);
    return line == nullptr ? std::string() : std::string(IniCut255(line->Value()));
}

std::int32_t IniGetInt(const std::string& file, const std::string& section,
                       const std::string& key) {
    const Line* line = FindLine(file, section, key);
    return line == nullptr ? 0 : IniParseInt(CutAtNul(line->Value()));
}

bool IniPutString(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    return WritePuts(file, {PendingPut{section, key, value}});
}

std::vector<std::string> IniGetSection(const std::string& file, const std::string& section) {
    std::vector<std::string> out;
    CacheEntry* entry = nullptr;
    if (Load(file, entry) != State::Present) return out;
    const Block* b = entry->model.FindBlock(section);
    if (b == nullptr) return out;
    for (const Line& line : b->body) {
        if (line.kind != LineKind::Key) continue;
        std::string s(line.Key());
        s += '=';
        s += line.Value();
        out.push_back(std::move(s));
    }
    return out;
}

struct IniBatch::Impl {
    std::string file;
    std::vector<PendingPut> puts;
};

IniBatch::IniBatch(std::string file) : impl_(new Impl{std::move(file), {}}) {}

IniBatch::~IniBatch() {
    Commit();
    delete impl_;
}

void IniBatch::Put(const std::string& section, const std::string& key, const std::string& value) {
    impl_->puts.emplace_back(section, key, value);
}

bool IniBatch::Commit() {
    const bool ok = WritePuts(impl_->file, impl_->puts);
    impl_->puts.clear();
    return ok;
}

void IniClearCache() {
    Cache().clear();
}

void IniSetDurableWrites(bool on) {
    durableWrites = on;
}

}  // namespace quelda
