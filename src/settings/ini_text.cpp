// The pure text side of the INI rules: parsing a text into its model, editing it,
// writing it back, and IniText on top. No file is touched here; the fuzzers drive
// this part directly.

#include <climits>
#include <cstdint>
#include <new>
#include <string_view>

#include "settings/ini.h"
#include "settings/ini_model.h"

namespace quelda::initext {
namespace {

// Parse cuts a text into lines and hands each to Model::AddLine, which files it under its block
// and indexes its name; Serialize walks the blocks in the same order to give the text back.
// Editor::Put first settles a stale model, then Apply checks the new size, changes the lines and
// keeps byte count and index in step. IniText sends its reads and writes through Guard, which
// settles the model first and drops it when memory runs out.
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

}  // namespace

Model Parse(std::string content) {
    Model m;
    m.text = std::move(content);
    // AddLine does not count bytes, unlike Append, so the total is set here.
    m.bytes = m.text.size();
    // This view stays valid through the loop because AddLine records offsets and leaves m.text
    // alone.
    const std::string_view t = m.text;
    std::size_t pos = 0;
    while (pos < t.size()) {
        Line line;
        line.begin = static_cast<std::uint32_t>(pos);
        const std::size_t nl = t.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? t.size() : nl;
        if (nl == std::string_view::npos) {
            line.eol = Eol::None;
            // Only a CR at the very end of the text counts as a line end of its own; in "a\rb\n"
            // the CR stays part of the line.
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
        // A final line feed starts no further line: "a\n" gives one line, so nothing extra is
        // written back.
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

namespace {

// A value cannot span lines: what follows a line break (or a NUL) is not written,
// so a stray break can never add keys or sections to the file.
std::string_view WritableValue(std::string_view value) {
    const std::size_t cut = value.find_first_of(std::string_view("\0\r\n", 3));
    return cut == std::string_view::npos ? value : value.substr(0, cut);
}

// Bytes a line end added by EndLine costs.
std::size_t EndLineCost(const Line* line, Eol eol) {
    // No line before the insertion means an empty text. An unended line costs a whole line end, a
    // lone CR just the line feed that completes it.
    if (line == nullptr) return 0;
    if (line->eol == Eol::None) return EolSize(eol);
    return line->eol == Eol::Cr ? 1 : 0;
}

// Gives the line before an insertion a line end.
void EndLine(Model& m, Line& line, Eol eol) {
    // At most one of these applies, since NewLineEnd gives LF or CR LF. The growth must match
    // EndLineCost, on which Apply's size checks rely.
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
    // Blanks around the value are written as given, but Split trims them, so they are gone when it
    // is read.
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
        // For "x=1" without a line end, adding k=v to section s costs 1 + (1 + 2) + (1 + 1 + 1) +
        // 2 = 9 bytes: "\n[s]\nk=v\n".
        const std::size_t grow = EndLineCost(last, eol) + section.size() + 2 + key.size() + 1 +
                                 value.size() + 2 * EolSize(eol);
        if (m.bytes + grow > kIniMaxFileBytes) return Applied::TooBig;
        // This has to come before AddLine, whose push_back can move the blocks and leave last
        // dangling.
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
        // The line goes straight into the body: AddLine would open another block for a key "[k"
        // with the value "]", and body[0] below would not exist.
        b.body.push_back(m.Append(text, eol));
        m.IndexKey(m.blocks.size() - 1, 0);
        if (m.style == Eol::None) m.style = eol;
        return result(m.blocks.back().body[0]);
    }

    Block& b = m.blocks[bi];
    if (const Line* found = m.FindKey(section, key); found != nullptr) {
        Line& line = b.body[static_cast<std::size_t>(found - b.body.data())];
        // The key keeps the file's spelling but loses the blanks around it: writing 2 to KEY turns
        // "Key = 1" into "Key=2".
        text.assign(m.PartsOf(line).name);
        text += '=';
        text += value;
        if (m.bytes - line.size + text.size() > kIniMaxFileBytes) return Applied::TooBig;
        const Eol own = line.eol;
        // Append counts text and line end again, so both come off first. Position and key name
        // stay the same, so a line that is still a key needs no index change.
        m.bytes -= line.size + EolSize(own);
        line = m.Append(text, own);
        // A key such as "[k" with the value "]" turns its line into a section header.
        return result(line);
    }

    // New keys go after the last key line, ahead of trailing blank lines and comments, or right
    // under the header when there is no key.
    const std::size_t at = b.keyEnd;
    Line& before = at == 0 ? b.header : b.body[at - 1];
    if (m.bytes + EndLineCost(&before, eol) + key.size() + 1 + value.size() + EolSize(eol) >
        kIniMaxFileBytes) {
        return Applied::TooBig;
    }
    // The insert below may move the body's lines, so before must not be used after it.
    EndLine(m, before, eol);
    text.assign(key);
    text += '=';
    text += value;
    const Line added = m.Append(text, eol);
    b.body.insert(b.body.begin() + static_cast<std::ptrdiff_t>(at), added);
    // The insert shifts only lines at or past keyEnd. None of those is a key, so the positions
    // already indexed stay right.
    m.IndexKey(bi, at);
    if (m.style == Eol::None) m.style = eol;
    return result(added);
}

}  // namespace

void Editor::Settle() {
    if (!stale) return;
    stale = false;
    // A key "a\nb" with value 1 was one line in the model; parsed again it is the line "a" and the
    // key b.
    model = Parse(Serialize(model));
}

bool Editor::Put(std::string_view section, std::string_view key, std::string_view value) {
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

std::string ValueOf(const Model& m, const Line* line) {
    return line == nullptr ? std::string() : std::string(IniCut255(m.PartsOf(*line).value));
}

std::int32_t IntOf(const Model& m, const Line* line) {
    // The 255-byte cut does not apply here: 300 zeros followed by 7 read as 7.
    return line == nullptr ? 0 : IniParseInt(CutAtNul(m.PartsOf(*line).value));
}

std::vector<std::string> SectionOf(const Model& m, std::string_view section) {
    std::vector<std::string> out;
    const std::size_t b = m.FindBlock(section);
    if (b == 0) return out;
    // Repeated keys are all listed, and values are neither cut to 255 bytes nor at a NUL.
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

}  // namespace quelda::initext

namespace quelda {

using initext::CutAtNul;
using initext::Editor;
using initext::IntOf;
using initext::Parse;
using initext::SectionOf;
using initext::Serialize;
using initext::Trim;
using initext::ValueOf;

namespace {
constexpr std::size_t kMaxValueBytes = 255;
}  // namespace

std::string_view IniCut255(std::string_view value) {
    value = CutAtNul(value);
    if (value.size() <= kMaxValueBytes) return value;
    std::size_t n = kMaxValueBytes;
    const auto cont = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    // A continuation byte just past the cut means a character may be split. With 254 ASCII bytes
    // and a two-byte character, p stops at 254, 254 + 2 > 255, and n becomes 254. Malformed
    // sequences are cut at 255 bytes.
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
    // One above INT32_MAX, so that -2147483648 comes out exact while 2147483648 is lowered to
    // 2147483647 at the end. Clamping at each digit keeps v * 10 within 64 bits.
    constexpr std::int64_t limit = static_cast<std::int64_t>(INT32_MAX) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > limit) v = limit;  // saturate; keeps reading the digits
    }
    if (negative) return static_cast<std::int32_t>(-v);  // -2^31 at most
    return static_cast<std::int32_t>(v > INT32_MAX ? INT32_MAX : v);
}

struct IniText::Impl {
    Editor editor;
};

IniText::IniText(std::string_view text) {
    try {
        impl_ = std::make_unique<Impl>();
        // A text over the limit leaves an empty but working model, to which Put can still add.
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
    // Null after a move or once memory has run out; from then on reads give their empty result and
    // Put returns false.
    if (!impl_) return failed;
    try {
        impl_->editor.Settle();
        return f(impl_->editor.model);
    } catch (const std::bad_alloc&) {
        // An exception may have left a write half applied, so the whole model is dropped.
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
    // The same false stands for a text that would grow too large, which is kept, and for exhausted
    // memory, which loses it.
    return Guard(false, [&](const auto&) { return impl_->editor.Put(section, key, value); });
}

std::string IniText::Text() const {
    return Guard(std::string(), [&](const auto& m) { return Serialize(m); });
}

std::size_t IniText::Size() const {
    // Append and SetEol keep this count current.
    return Guard(std::size_t{0}, [&](const auto& m) { return m.bytes; });
}

}  // namespace quelda
