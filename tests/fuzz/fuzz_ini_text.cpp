// Feeds arbitrary bytes to the in-memory INI text, with no file involved, and checks
// what must hold whatever the text holds: parsing and writing back unchanged gives
// the same bytes; a write changes no other value, even after the text is written
// out and parsed again; a written value reads back (cut to 255 bytes, up to its
// first line break); writing out is stable; the text never grows past the limit.
//
// Input: the first byte gives the number of puts (low 2 bits + 1) and how the rest
// is split; the puts come from the end of the input, the INI text is the rest.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/ini.h"

namespace {

using quelda::fuzz::Check;

using namespace quelda;

const char* const kSections[] = {"GENERAL", "general", "COLOR NAME", "KEY", "S", ""};
const char* const kKeys[] = {"KeyMax", "keymax", "FavName0", "k", "a", ""};
constexpr std::size_t kNamesFromText = 6;  // of each kind; more only slows the runs

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Folded(std::string_view s) {
    const std::size_t nul = s.find('\0');
    std::string out(Trim(nul == std::string_view::npos ? s : s.substr(0, nul)));
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// Names whose written line reads back as that name: a section without ']', a key
// that does not open a comment or a header and holds no '='; neither with a line
// break or a NUL.
bool PlainSection(std::string_view s) {
    return s.find_first_of(std::string_view("]\r\n\0", 4)) == std::string_view::npos;
}
bool PlainKey(std::string_view k) {
    const std::string_view t = Trim(k);
    return k.find_first_of(std::string_view("=\r\n\0", 4)) == std::string_view::npos &&
           (t.empty() || (t[0] != ';' && t[0] != '['));
}

struct Probe {
    std::string section, key;
};

// The names to look at: the fixed ones and those the text itself uses.
std::vector<Probe> ProbesOf(std::string_view text) {
    std::vector<std::string> sections(std::begin(kSections), std::end(kSections));
    std::vector<std::string> keys(std::begin(kKeys), std::end(kKeys));
    std::size_t pos = 0;
    const std::size_t most = std::size(kSections) + std::size(kKeys) + 2 * kNamesFromText;
    while (pos < text.size() && sections.size() + keys.size() < most) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view line = Trim(text.substr(pos, nl - pos));
        if (!line.empty() && line[0] == '[') {
            const std::size_t close = line.find(']');
            if (close != std::string_view::npos &&
                sections.size() < std::size(kSections) + kNamesFromText)
                sections.emplace_back(line.substr(1, close - 1));
        } else if (const std::size_t eq = line.find('=');
                   eq != std::string_view::npos &&
                   keys.size() < std::size(kKeys) + kNamesFromText) {
            keys.emplace_back(line.substr(0, eq));
        }
        pos = nl + 1;
    }
    std::vector<Probe> probes;
    for (const auto& s : sections)
        for (const auto& k : keys) probes.push_back({s, k});
    return probes;
}

struct Put {
    std::string section, key, value;
};

// A name or value from the input: one of the known names, or bytes of the input.
std::string Pick(std::string_view& in, const char* const* names, std::size_t count) {
    if (in.empty()) return names[0];
    const auto c = static_cast<unsigned char>(in[0]);
    in.remove_prefix(1);
    if (c < 0xC0) return names[c % count];
    const std::size_t n = std::min<std::size_t>(c - 0xC0, in.size());
    std::string s(in.substr(0, n));
    in.remove_prefix(n);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const unsigned putCount = (data[0] & 3) + 1;
    const std::size_t tail = std::min<std::size_t>(size - 1, (data[0] >> 2) * 4);
    const std::string_view text = all.substr(1, size - 1 - tail);
    std::string_view putBytes = all.substr(size - tail);

    IniText model(text);
    Check(model.Text() == text, "parsing and writing back changes the text");
    Check(model.Size() == text.size(), "Size() differs from the text");

    const std::vector<Probe> probes = ProbesOf(text);
    std::vector<std::string> before;
    std::vector<std::int32_t> beforeInt;
    for (const Probe& p : probes) {
        before.push_back(model.GetString(p.section, p.key));
        beforeInt.push_back(model.GetInt(p.section, p.key));
        Check(before.back().size() <= 255, "a value longer than 255 bytes");
        if (before.back().size() < 255)
            Check(IniParseInt(before.back()) == beforeInt.back(), "GetInt differs from its text");
    }

    std::vector<Put> puts;
    bool plain = true;  // every put names a section and key that read back as written
    for (unsigned i = 0; i < putCount; ++i) {
        Put p;
        p.section = Pick(putBytes, kSections, std::size(kSections));
        p.key = Pick(putBytes, kKeys, std::size(kKeys));
        p.value = Pick(putBytes, kKeys, std::size(kKeys));
        if (i == 1 && !putBytes.empty()) p.value += std::string(260, putBytes[0]);  // past the cut
        plain = plain && PlainSection(p.section) && PlainKey(p.key);
        const std::size_t sizeBefore = model.Size();
        Check(model.Put(p.section, p.key, p.value), "Put failed far below the limit");
        Check(model.Size() <= sizeBefore + p.section.size() + p.key.size() + p.value.size() + 16,
              "a put grew the text more than it writes");
        puts.push_back(std::move(p));
    }

    const std::string out = model.Text();
    Check(out.size() == model.Size(), "Size() differs from the text after puts");
    const IniText reread(out);
    Check(reread.Text() == out, "writing out is not stable");

    if (!plain) return 0;  // an odd name may turn its line into a header: only no crash
    const auto wasPut = [&](const Probe& p) {
        for (const Put& put : puts) {
            if (Folded(put.section) == Folded(p.section) && Folded(put.key) == Folded(p.key))
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (wasPut(probes[i])) continue;
        Check(model.GetString(probes[i].section, probes[i].key) == before[i],
              "a put changed another key");
        Check(reread.GetString(probes[i].section, probes[i].key) == before[i],
              "a put changed another key once parsed again");
        Check(reread.GetInt(probes[i].section, probes[i].key) == beforeInt[i],
              "a put changed another number once parsed again");
    }
    // The last put of a name wins.
    for (std::size_t i = 0; i < puts.size(); ++i) {
        bool last = true;
        for (std::size_t j = i + 1; j < puts.size(); ++j) {
            last = last && !(Folded(puts[i].section) == Folded(puts[j].section) &&
                             Folded(puts[i].key) == Folded(puts[j].key));
        }
        if (!last) continue;
        std::string_view v = puts[i].value;
        v = v.substr(0, std::min(v.size(), v.find_first_of(std::string_view("\0\r\n", 3))));
        const std::string expected(IniCut255(Trim(v)));
        Check(model.GetString(puts[i].section, puts[i].key) == expected,
              "a put does not read back");
        Check(reread.GetString(puts[i].section, puts[i].key) == expected,
              "a put does not read back once parsed again");
    }
    return 0;
}
