// Feeds arbitrary bytes to the INI reader and writer as a file in the working
// folder and checks what must hold whatever the file holds: reads from the cache
// equal fresh reads, a written value reads back, a write changes no other value,
// and a batch writes the same bytes as single writes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/ini.h"

namespace {

using quelda::fuzz::Check;

using namespace quelda;

const char* const kSections[] = {"GENERAL", "general", "COLOR CODE", "S", ""};
const char* const kKeys[] = {"KeyMax", "keymax", "k", "a", ""};

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Folded(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    std::string out(s);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

struct Snapshot {
    std::vector<std::string> strings;
    std::vector<std::int32_t> ints;
    std::vector<std::vector<std::string>> sections;
};

Snapshot Probe(const std::string& path) {
    Snapshot s;
    for (const char* sec : kSections) {
        s.sections.push_back(IniGetSection(path, sec));
        for (const char* key : kKeys) {
            s.strings.push_back(IniGetString(path, sec, key));
            s.ints.push_back(IniGetInt(path, sec, key));
            Check(s.strings.back().size() <= 255, "IniGetString longer than 255");
            if (s.strings.back().size() < 255) {
                Check(IniParseInt(s.strings.back()) == s.ints.back(),
                      "IniGetInt differs from its text");
            }
        }
    }
    return s;
}

bool Equal(const Snapshot& a, const Snapshot& b) {
    return a.strings == b.strings && a.ints == b.ints && a.sections == b.sections;
}

// A value that reads back unchanged: no line break or NUL, no blank at either end.
std::string CleanValue(std::string_view raw) {
    std::string v;
    for (char c : raw.substr(0, 300)) {
        if (c != '\r' && c != '\n' && c != '\0') v += c;
    }
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.erase(v.begin());
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
    return v;
}

// Inputs grow slowly under libFuzzer; read as tokens, a few bytes already make a
// file with sections, keys, comments and mixed line ends.
std::string Expand(std::string_view input) {
    static const char* const kTokens[] = {"[GENERAL]", "[general ]", "[COLOR CODE]", "[S]",    "[]",
                                          "[",         "]",          "KeyMax",       "keymax", "k",
                                          "a",         "=",          " = ",          "  ",     "\t",
                                          "\n",        "\r\n",       "\r",           ";",      "-",
                                          "12",        "2147483648", "\xC3\xA9",     "\xFF"};
    static const std::string kLong(260, 'x');
    std::string out;
    for (unsigned char c : input) {
        const std::size_t t = c % (std::size(kTokens) + 2);
        if (t < std::size(kTokens)) {
            out += kTokens[t];
        } else if (t == std::size(kTokens)) {
            out += kLong;  // beyond the 255-character cut
        } else {
            out += static_cast<char>(c);  // any byte
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    IniSetDurableWrites(false);  // thousands of runs a second instead of dozens
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // An odd first byte takes the rest as the file itself, an even one as tokens.
    const std::string text =
        size == 0 ? std::string()
                  : (data[0] & 1 ? std::string(bytes.substr(1)) : Expand(bytes.substr(1)));
    const std::string_view input(text);
    const std::string path = "fuzz.ini";
    WriteFile(path, input);

    // The cache must give exactly what re-reading gives.
    const Snapshot cached = Probe(path);
    IniClearCache();
    const Snapshot fresh = Probe(path);
    Check(Equal(cached, fresh), "cached read differs from a fresh read");

    // A write of a clean value reads back, and no other probed value changes.
    const std::size_t pick = size < 2 ? 0 : data[1];
    const char* sec = kSections[pick % std::size(kSections)];
    const char* key = kKeys[(pick / 7) % std::size(kKeys)];
    const std::string value = CleanValue(input.substr(input.size() / 2));
    Check(IniPutString(path, sec, key, value), "IniPutString failed");
    Check(IniGetString(path, sec, key) == std::string(IniCut255(value)),
          "written value does not read back");
    const Snapshot after = Probe(path);
    IniClearCache();
    Check(Equal(after, Probe(path)), "cache after a write differs from a fresh read");
    std::size_t i = 0;
    for (const char* s2 : kSections) {
        for (const char* k2 : kKeys) {
            if (Folded(s2) != Folded(sec) || Folded(k2) != Folded(key)) {
                Check(after.strings[i] == fresh.strings[i], "a write changed another key");
            }
            ++i;
        }
    }

    // A batch writes what the same single writes write, also for odd names and
    // values with line breaks taken from the input.
    WriteFile("fuzz_a.ini", input);
    WriteFile("fuzz_b.ini", input);
    const std::size_t third = input.size() / 3;
    const std::string odd1(input.substr(0, third % 17));
    const std::string odd2(input.substr(third, third % 13));
    const std::string odd3(input.substr(2 * third, 40));
    const std::string puts[][3] = {
        {sec, key, value},  {odd1, "k", odd3},  {"S", odd2, "x"},
        {odd2, odd1, odd3}, {sec, "k", "last"},
    };
    for (const auto& p : puts) IniPutString("fuzz_a.ini", p[0], p[1], p[2]);
    {
        IniBatch batch("fuzz_b.ini");
        for (const auto& p : puts) batch.Put(p[0], p[1], p[2]);
        Check(batch.Commit(), "IniBatch::Commit failed");
    }
    Check(ReadFile("fuzz_a.ini") == ReadFile("fuzz_b.ini"), "batch differs from single writes");

    // The odd names read back from the cache as from the file (a rewritten line may
    // have turned into a section header).
    std::vector<std::string> cachedOdd;
    for (const auto& p : puts) {
        cachedOdd.push_back(IniGetString("fuzz_a.ini", p[0], p[1]));
        cachedOdd.push_back(IniGetString("fuzz_b.ini", p[0], p[1]));
    }
    IniClearCache();
    std::size_t j = 0;
    for (const auto& p : puts) {
        Check(cachedOdd[j++] == IniGetString("fuzz_a.ini", p[0], p[1]),
              "single writes: stale cache");
        Check(cachedOdd[j++] == IniGetString("fuzz_b.ini", p[0], p[1]), "batch: stale cache");
    }
    return 0;
}
