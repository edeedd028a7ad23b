/*
 * Ties the general section of data.ini to Settings through one table, whose rows give a key, the
 * member it fills, the kind of value, the default as stored text and a range. The same rows write
 * a new file, give the default lines in memory, turn a member back into its stored text and drive
 * the load. On load the section's lines go into a SectionValues, which looks keys up without
 * regard to case, and ParseStartupSettings walks the table to fill the members. SaveLastState goes
 * round the table and writes its keys by name, so those names and forms must stay in step with the
 * rows.
 */
#include "settings/settings.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "settings/ini.h"
#include "settings/placeholders.h"

namespace quelda {

namespace {

using Kind = SettingKind;

// The values the options dialog offers or corrects into, and those the program stores.
constexpr SettingRange kFlagValues{-1, 0};
constexpr SettingRange kCheckBoxValues{0, 1};
constexpr SettingRange kCodeForms{0, 2};
constexpr SettingRange kMainCodeForms{0, 7};  // the main window's boxes have the CSS forms too

}  // namespace

// A row with {} for its field is written to a new file with its default, but ParseStartupSettings
// passes over it. Defaults are in stored form, placeholders unexpanded. The range is not applied
// on load: a ToolWait of 9 in the file reaches messageWait as 9.
const std::array<DataIniField, 30> kDataIniFields{{
    {"OuterColor", {}, Kind::Long, "0", {0, 0xFFFFFF}},
    {"InnerColor", {}, Kind::Long, "16777215", {0, 0xFFFFFF}},
    {"Focus", {}, Kind::Short, "0", {0, 1}},
    {"ToolWait", &Settings::messageWait, Kind::Short, "3", {0, 5}},
    {"boolTrans", &Settings::translucent, Kind::Flag, "0", kFlagValues},
    {"boolFade", &Settings::fade, Kind::Flag, "-1", kFlagValues},
    {"intTrans", &Settings::translucentAlpha, Kind::Short, "153", {0, 255}},
    {"boolFront", &Settings::onTop, Kind::CheckBox, "0", kCheckBoxValues},
    {"Snap", &Settings::snapDistance, Kind::Short, "10", {0, 30}},
    {"BAtt", &Settings::toolAttached, Kind::Flag, "0", kFlagValues},
    {"boolSafe", &Settings::webSafe, Kind::CheckBox, "0", kCheckBoxValues},
    {"ToolScrl", &Settings::messageScrollInterval, Kind::Long, "300", {0, 500}},
    {"SmplScrl", &Settings::sampleScrollInterval, Kind::Long, "150", {80, 300}},
    {"FvrtScrl", &Settings::favoritesScrollInterval, Kind::Long, "150", {80, 300}},
    {"WayMainText", &Settings::mainCodeForm, Kind::Short, "1", kMainCodeForms},
    {"WaySampleText", &Settings::sampleCodeForm, Kind::Short, "2", kCodeForms},
    {"BWithoutSharp", &Settings::copyWithoutHash, Kind::Flag, "0", kFlagValues},
    {"strComplement00", CopyWrapperPart{0, 0}, Kind::Text, "<FONT%SPACE%COLOR=\"", kAnyValue},
    {"strComplement01", CopyWrapperPart{0, 1}, Kind::Text, "\"></FONT>", kAnyValue},
    {"strComplement10", CopyWrapperPart{1, 0}, Kind::Text, "<TABLE%SPACE%BGCOLOR=\"", kAnyValue},
    {"strComplement11", CopyWrapperPart{1, 1}, Kind::Text, "\">%RETURN%</TABLE>", kAnyValue},
    {"strComplement20", CopyWrapperPart{2, 0}, Kind::Text, "<BODY%SPACE%BGCOLOR=\"", kAnyValue},
    {"strComplement21", CopyWrapperPart{2, 1}, Kind::Text, "\">%RETURN%</BODY>", kAnyValue},
    {"strBoth", &Settings::bothSeparator, Kind::Text, "%SPACE%", kAnyValue},
    {"WayHeader", &Settings::copyButtonAction, Kind::Short, "0", {0, 4}},
    {"MainX", {}, Kind::Long, "1500", kAnyValue},  // twips
    {"MainY", {}, Kind::Long, "1500", kAnyValue},
    // The HSB window stores the width it has, whatever it is.
    {"HSBW", &Settings::hsbWidth, Kind::Long, "110", kAnyValue},
    {"boolHSBW", &Settings::hsbKeepsSize, Kind::Flag, "0", kFlagValues},
    {"intVis", {}, Kind::Short, "0", {0, 4}},  // the tool window shown at exit, 0 none
}};

namespace {

// The string a text row holds in s; nullptr for the other rows.
template <class S>
auto* TextOf(const SettingField& field, S& s) {
    using Text = std::conditional_t<std::is_const_v<S>, const std::string, std::string>;
    if (const auto* member = std::get_if<std::string Settings::*>(&field)) {
        return static_cast<Text*>(&(s.**member));
    }
    // The two digits of a strComplement key are these indices: strComplement10 lives in
    // copyWrappers[1][0].
    if (const auto* at = std::get_if<CopyWrapperPart>(&field)) {
        return static_cast<Text*>(&s.copyWrappers[at->copy][at->part]);
    }
    // The cast keeps the deduced return type the same in all three returns; a bare nullptr would
    // not compile.
    return static_cast<Text*>(nullptr);
}

// The name as the INI layer compares it: folded to lower case.
std::string FoldedName(std::string_view name) {
    // Both the constructor of SectionValues and its lookups come through here, so "boolfade" in
    // the file answers to "boolFade".
    std::string out(IniName(name));
    for (char& c : out) c = IniFoldCase(c);
    return out;
}

}  // namespace

const DataIniField& DataIniFieldOf(const SettingField& field) {
    const auto it = std::find_if(kDataIniFields.begin(), kDataIniFields.end(),
                                 [&field](const DataIniField& row) { return row.field == field; });
    // All rows without a member compare equal, so an empty field would find OuterColor, the first
    // of them. The check is gone in builds with NDEBUG: callers must pass a field that has a row.
    assert(it != kDataIniFields.end() && field.index() != 0 && "not a field of data.ini");
    return *it;
}

std::string StoredText(const DataIniField& row, const Settings& from) {
    if (const std::string* text = TextOf(row.field, from)) return EncodePlaceholders(*text);
    // Both integer widths are widened into one value; a row without a member keeps the 0.
    std::int32_t value = 0;
    if (const auto* small = std::get_if<std::int16_t Settings::*>(&row.field)) value = from.**small;
    if (const auto* large = std::get_if<std::int32_t Settings::*>(&row.field)) value = from.**large;
    switch (row.kind) {
        case Kind::Flag:
            // Any nonzero value becomes the one form of its kind: a flag holding 1 is stored as
            // "-1", a check box holding -1 as "1".
            return value != 0 ? "-1" : "0";
        case Kind::CheckBox:
            return value != 0 ? "1" : "0";
        case Kind::Short:
        case Kind::Long:
        case Kind::Text:
            break;
    }
    return std::to_string(value);
}

SectionValues::SectionValues(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // Only the first '=' splits, so the value of strComplement00, which ends in COLOR=", keeps
        // its own. Lines without '=' are dropped.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // try_emplace leaves an entry that is already there alone, so the first of two lines with
        // the same key wins.
        values_.try_emplace(FoldedName(std::string_view(line).substr(0, eq)),
                            IniTrimBlanks(std::string_view(line).substr(eq + 1)));
    }
}

std::string SectionValues::GetString(std::string_view key) const {
    const auto it = values_.find(FoldedName(key));
    return it == values_.end() ? std::string() : std::string(IniCut255(it->second));
}

std::string SectionValues::GetText(std::string_view key) const {
    const auto it = values_.find(FoldedName(key));
    // Without a NUL, find() gives npos and substr() keeps the whole value. Unlike GetString, this
    // does not go through IniCut255.
    return it == values_.end() ? std::string() : it->second.substr(0, it->second.find('\0'));
}

std::int32_t SectionValues::GetInt(std::string_view key) const {
    const auto it = values_.find(FoldedName(key));
    return it == values_.end() ? 0 : IntOf(it->second);
}

std::int32_t SectionValues::GetIntOr(std::string_view key, std::int32_t missing) const {
    // A key with nothing after its '=' counts as missing too, whereas GetInt alone could not tell
    // a missing key from a stored 0.
    return GetString(key).empty() ? missing : GetInt(key);
}

std::int32_t SectionValues::IntOf(std::string_view value) {
    return IniParseInt(value.substr(0, value.find('\0')));
}

bool CreateDefaultDataIni(const std::string& dataIniPath) {
    std::error_code ec;
    // False here also means that a file exists or that its presence could not be determined; in
    // both cases nothing is written.
    if (std::filesystem::exists(dataIniPath, ec) || ec) return false;
    IniBatch batch(dataIniPath);
    for (const DataIniField& row : kDataIniFields) batch.Put(kGeneral, row.key, row.defaultText);
    // The window need not wait for the disk: the defaults can be written again. Where
    // they cannot be written at all, the program runs on them in memory.
    return batch.CommitNewFileOrKeep();
}

// The lines have the key=value form that ParseStartupSettings takes, so the defaults can be loaded
// without a file.
std::vector<std::string> DefaultDataIniLines() {
    std::vector<std::string> lines;
    lines.reserve(kDataIniFields.size());
    for (const DataIniField& row : kDataIniFields)
        lines.push_back(std::string(row.key) + "=" + row.defaultText);
    return lines;
}

void LoadStartupSettings(const std::string& dataIniPath, Settings& s) {
    ParseStartupSettings(IniGetSection(dataIniPath, kGeneral), s);
}

// A key absent from the lines does not fall back to the row's default: without ToolWait,
// messageWait becomes 0, not 3.
void ParseStartupSettings(const std::vector<std::string>& generalLines, Settings& s) {
    const SectionValues general(generalLines);
    for (const DataIniField& row : kDataIniFields) {
        if (std::string* text = TextOf(row.field, s)) {
            // Whole: the options dialog stores snippets of any length.
            *text = ExpandPlaceholders(general.GetText(row.key));
        } else if (const auto* small = std::get_if<std::int16_t Settings::*>(&row.field)) {
            const std::int32_t value = general.GetInt(row.key);
            // ToBool16 gets the full 32-bit value, because the low 16 bits of a nonzero number can
            // be zero, as with 65536.
            s.** small = row.kind == Kind::Flag || row.kind == Kind::CheckBox ? ToBool16(value)
                                                                              : Narrow16(value);
        } else if (const auto* large = std::get_if<std::int32_t Settings::*>(&row.field)) {
            s.** large = general.GetInt(row.key);
        }
    }
    // Not written to a new file: only a value that is there can switch it off.
    s.contrastReadout = ToBool16(general.GetIntOr(kContrastReadoutKey, kTrue));
    s.dropper = ParseDropperSettings(general);
}

void SaveLastState(const std::string& dataIniPath, const LastState& st) {
    IniBatch batch(dataIniPath);
    batch.Put(kGeneral, "MainX", std::to_string(st.mainXTwips));
    batch.Put(kGeneral, "MainY", std::to_string(st.mainYTwips));
    batch.Put(kGeneral, "intVis", std::to_string(st.visibleTool));
    batch.Put(kGeneral, "OuterColor", std::to_string(st.outer));
    batch.Put(kGeneral, "InnerColor", std::to_string(st.inner));
    // Focus is stored as 1 or 0 and BAtt as -1 or 0, matching the ranges of their rows.
    batch.Put(kGeneral, "Focus", st.focus != 0 ? "1" : "0");
    batch.Put(kGeneral, "BAtt", st.toolAttached != 0 ? "-1" : "0");
    batch.Commit();
}

}  // namespace quelda
