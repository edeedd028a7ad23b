// Feeds arbitrary lines to the data.ini start-up reader as the lines of section
// GENERAL (one line per "\n") and checks what must hold whatever they say: every
// setting is read as the INI reader reads its key, 16-bit fields wrap, flags are -1
// or 0, texts are expanded and whole (valid UTF-8 when the stored value
// is), fields start-up does not read stay as they were, and nothing throws.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/ini.h"
#include "settings/placeholders.h"
#include "settings/settings.h"

namespace {

using quelda::fuzz::Check;
using quelda::fuzz::SplitLines;
using quelda::fuzz::ValidUtf8;

using namespace quelda;

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Folded(std::string_view s) {
    std::string out(Trimmed(s.substr(0, s.find('\0'))));
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// The reference: a plain scan for the first line whose name matches; the raw value,
// blanks around it removed. False when no line holds the key.
bool SlowFind(const std::vector<std::string>& lines, const std::string& key,
              std::string_view& value) {
    const std::string want = Folded(key);
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || Folded(std::string_view(line).substr(0, eq)) != want) {
            continue;
        }
        value = Trimmed(std::string_view(line).substr(eq + 1));
        return true;
    }
    return false;
}

std::int32_t SlowInt(const std::vector<std::string>& lines, const std::string& key) {
    std::string_view v;
    return SlowFind(lines, key, v) ? IniParseInt(v.substr(0, v.find('\0'))) : 0;
}

void CheckText(const std::vector<std::string>& lines, const std::string& key,
               const std::string& got) {
    std::string_view raw;
    const bool found = SlowFind(lines, key, raw);
    // Whole, up to a NUL: snippets are not cut.
    const std::string_view beforeNul = found ? raw.substr(0, raw.find('\0')) : std::string_view();
    Check(got == ExpandPlaceholders(std::string(beforeNul)),
          "text is not the whole expanded stored value");
    if (ValidUtf8(beforeNul)) Check(ValidUtf8(got), "expanding split a UTF-8 character");
}

void Flag(const std::vector<std::string>& lines, const char* key, Bool16 got) {
    Check(got == kTrue || got == kFalse, "flag neither -1 nor 0");
    Check(got == ToBool16(SlowInt(lines, key)), "flag misread");
}

void Short(const std::vector<std::string>& lines, const char* key, std::int16_t got) {
    Check(got == Narrow16(SlowInt(lines, key)), "16-bit setting not its value wrapped");
}

void Long(const std::vector<std::string>& lines, const char* key, std::int32_t got) {
    Check(got == SlowInt(lines, key), "32-bit setting misread");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    Settings s;
    s.translucencySupported = 5;  // not a data.ini key
    try {
        ParseStartupSettings(lines, s);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ParseStartupSettings threw: %s\n", e.what());
        std::abort();
    }

    Flag(lines, "boolTrans", s.translucent);
    Flag(lines, "boolFade", s.fade);
    Flag(lines, "boolFront", s.onTop);
    Flag(lines, "boolSafe", s.webSafe);
    Flag(lines, "BWithoutSharp", s.copyWithoutHash);
    Flag(lines, "BAtt", s.toolAttached);
    Flag(lines, "boolHSBW", s.hsbKeepsSize);
    Short(lines, "intTrans", s.translucentAlpha);
    Short(lines, "WayHeader", s.copyButtonAction);
    Short(lines, "Snap", s.snapDistance);
    Short(lines, "ToolWait", s.messageWait);
    Short(lines, "WayMainText", s.mainCodeForm);
    Short(lines, "WaySampleText", s.sampleCodeForm);
    Long(lines, "ToolScrl", s.messageScrollInterval);
    Long(lines, "SmplScrl", s.sampleScrollInterval);
    Long(lines, "FvrtScrl", s.favoritesScrollInterval);
    Long(lines, "HSBW", s.hsbWidth);
    CheckText(lines, "strBoth", s.bothSeparator);
    for (int k = 0; k < 6; ++k) {
        CheckText(lines, "strComplement" + std::to_string(k / 2) + std::to_string(k % 2),
                  s.copyWrappers[k / 2][k % 2]);
    }
    Check(s.translucencySupported == 5, "a field start-up does not read changed");
    return 0;
}
