#include "settings/settings.h"

#include <filesystem>
#include <system_error>

#include "settings/ini.h"
#include "settings/placeholders.h"

namespace quelda {

const std::array<DefaultSetting, 30> kDataIniDefaults{{
    {"OuterColor", "0"},
    {"InnerColor", "16777215"},
    {"Focus", "0"},
    {"ToolWait", "3"},
    {"boolTrans", "0"},
    {"boolFade", "-1"},
    {"intTrans", "153"},
    {"boolFront", "0"},
    {"Snap", "10"},
    {"BAtt", "0"},
    {"boolSafe", "0"},
    {"ToolScrl", "300"},
    {"SmplScrl", "150"},
    {"FvrtScrl", "150"},
    {"WayMainText", "1"},
    {"WaySampleText", "2"},
    {"BWithoutSharp", "0"},
    {"strComplement00", "<FONT%SPACE%COLOR=\""},
    {"strComplement01", "\"></FONT>"},
    {"strComplement10", "<TABLE%SPACE%BGCOLOR=\""},
    {"strComplement11", "\">%RETURN%</TABLE>"},
    {"strComplement20", "<BODY%SPACE%BGCOLOR=\""},
    {"strComplement21", "\">%RETURN%</BODY>"},
    {"strBoth", "%SPACE%"},
    {"WayHeader", "0"},
    {"MainX", "1500"},
    {"MainY", "1500"},
    {"HSBW", "110"},
    {"boolHSBW", "0"},
    {"intVis", "0"},
}};

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The name or value as the INI reader compares or returns it: up to its first NUL,
// without blanks at either end.
std::string_view Trimmed(std::string_view s) {
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string FoldedName(std::string_view name) {
    std::string out(Trimmed(name));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

SectionValues::SectionValues(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string_view value = std::string_view(line).substr(eq + 1);
        while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
        while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
        values_.try_emplace(FoldedName(std::string_view(line).substr(0, eq)), value);
    }
}

std::string SectionValues::GetString(std::string_view key) const {
    const auto it = values_.find(FoldedName(key));
    return it == values_.end() ? std::string() : std::string(IniCut255(it->second));
}

std::string SectionValues::GetText(std::string_view key) const {
    const auto it = values_.find(FoldedName(key));
    return it == values_.end() ? std::string() : it->second.substr(0, it->second.find('\0'));
}

std::int32_t SectionValues::GetInt(std::string_view key) const {
    const auto it = values_.find(FoldedName(key));
    return it == values_.end() ? 0 : IntOf(it->second);
}

std::int32_t SectionValues::IntOf(std::string_view value) {
    return IniParseInt(value.substr(0, value.find('\0')));
}

bool CreateDefaultDataIni(const std::string& dataIniPath) {
    std::error_code ec;
    if (std::filesystem::exists(dataIniPath, ec) || ec) return false;
    IniBatch batch(dataIniPath);
    for (const DefaultSetting& d : kDataIniDefaults) batch.Put(kGeneral, d.key, d.value);
    // The window need not wait for the disk: the defaults can be written again. Where
    // they cannot be written at all, the program runs on them in memory.
    return batch.CommitNewFileOrKeep();
}

void LoadStartupSettings(const std::string& dataIniPath, Settings& s) {
    ParseStartupSettings(IniGetSection(dataIniPath, kGeneral), s);
}

void ParseStartupSettings(const std::vector<std::string>& generalLines, Settings& s) {
    const SectionValues general(generalLines);
    const auto num = [&](const char* key) { return general.GetInt(key); };
    const auto flag = [&](const char* key) { return ToBool16(num(key)); };
    const auto text = [&](const std::string& key) {
        // Whole: the options dialog stores snippets of any length.
        return ExpandPlaceholders(general.GetText(key));
    };

    s.boolTrans = flag("boolTrans");
    s.boolFade = flag("boolFade");
    s.intTrans = Narrow16(num("intTrans"));
    s.boolFront = flag("boolFront");
    s.boolSafe = flag("boolSafe");
    s.BWithoutSharp = flag("BWithoutSharp");
    s.WayHeader = Narrow16(num("WayHeader"));
    s.strBoth = text("strBoth");
    for (int k = 0; k < 6; ++k) {
        s.Complement[k / 2][k % 2] =
            text("strComplement" + std::to_string(k / 2) + std::to_string(k % 2));
    }
    s.Snap = Narrow16(num("Snap"));
    s.BAtt = flag("BAtt");

    s.ToolScrl = num("ToolScrl");
    s.ToolWait = Narrow16(num("ToolWait"));
    s.WayMainText = Narrow16(num("WayMainText"));
    s.WaySampleText = Narrow16(num("WaySampleText"));
    s.SmplScrl = num("SmplScrl");
    s.FvrtScrl = num("FvrtScrl");
    s.HSBW = num("HSBW");
    s.boolHSBW = flag("boolHSBW");
}

void SaveLastState(const std::string& dataIniPath, const LastState& st) {
    IniBatch batch(dataIniPath);
    batch.Put(kGeneral, "MainX", std::to_string(st.mainXTwips));
    batch.Put(kGeneral, "MainY", std::to_string(st.mainYTwips));
    batch.Put(kGeneral, "intVis", std::to_string(st.intVis));
    batch.Put(kGeneral, "OuterColor", std::to_string(st.outer));
    batch.Put(kGeneral, "InnerColor", std::to_string(st.inner));
    batch.Put(kGeneral, "Focus", st.focus != 0 ? "1" : "0");
    batch.Put(kGeneral, "BAtt", st.bAtt != 0 ? "-1" : "0");
    batch.Commit();
}

}  // namespace quelda
