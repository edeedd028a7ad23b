#pragma once
// The general settings of data.ini (section GENERAL) and the process-wide state
// that holds them in memory. Booleans are 16-bit, -1 true and 0 false; integer
// settings whose field is 16-bit are narrowed when read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "colour/colour.h"

namespace quelda {

using Bool16 = std::int16_t;
constexpr Bool16 kTrue = -1;
constexpr Bool16 kFalse = 0;
inline Bool16 ToBool16(std::int32_t v) { return v != 0 ? kTrue : kFalse; }
/// Narrowing to a 16-bit field: the value wraps (65537 reads as 1, 32768 as -32768).
inline std::int16_t Narrow16(std::int32_t v) { return static_cast<std::int16_t>(v); }

constexpr const char* kGeneral = "GENERAL";

/// The key=value lines of one section, as IniGetSection gives them, looked up the way
/// the INI reader looks up a key in the file: the name up to a NUL, blanks around it
/// dropped, ASCII letters without regard to case; the first of duplicate keys counts;
/// a line without "=" holds no key. The readers parse these lines in memory, so a
/// whole table costs one read of the file.
class SectionValues {
  public:
    explicit SectionValues(const std::vector<std::string>& lines);
    /// What IniGetString gives for the key: the value cut by IniCut255; "" when missing.
    std::string GetString(std::string_view key) const;
    /// The whole value, up to a NUL; "" when missing. For the texts the program writes
    /// whole (the snippets): their length is bound only by the file's (kIniMaxFileBytes).
    std::string GetText(std::string_view key) const;
    /// What IniGetInt gives for the key: the value's leading integer; 0 when missing.
    std::int32_t GetInt(std::string_view key) const;
    /// Calls f(name, GetInt(name)) once for every key, the name folded to lower case,
    /// in no particular order.
    template <typename F>
    void ForEachInt(F&& f) const {
        for (const auto& [name, value] : values_) f(std::string_view(name), IntOf(value));
    }

  private:
    static std::int32_t IntOf(std::string_view value);

    std::unordered_map<std::string, std::string> values_;  // folded name -> value
};

/// The 30 keys with their default texts, in the order a new data.ini holds them.
struct DefaultSetting {
    const char* key;
    const char* value;
};
extern const std::array<DefaultSetting, 30> kDataIniDefaults;

/// Creates data.ini with every default when it does not exist. Returns true when
/// the file was created; when it cannot be written, the defaults are kept in memory
/// for the run instead (IniKeptInMemory) and false is returned, as for a file that
/// exists already.
bool CreateDefaultDataIni(const std::string& dataIniPath);

/// The settings state. Field names follow the data.ini keys.
struct Settings {
    std::int16_t ToolWait = 0;
    Bool16 boolTrans = kFalse;
    Bool16 boolFade = kFalse;
    std::int16_t intTrans = 0;
    Bool16 boolFront = kFalse;
    std::int16_t Snap = 0;
    Bool16 BAtt = kFalse;
    Bool16 boolSafe = kFalse;
    std::int32_t ToolScrl = 0;
    std::int32_t SmplScrl = 0;
    std::int32_t FvrtScrl = 0;
    std::int16_t WayMainText = 0;
    std::int16_t WaySampleText = 0;
    Bool16 BWithoutSharp = kFalse;
    /// Complement texts, expanded: [copy 0..2][0 head, 1 tail].
    std::array<std::array<std::string, 2>, 3> Complement;
    std::string strBoth;  // expanded
    std::int16_t WayHeader = 0;
    std::int32_t HSBW = 0;
    Bool16 boolHSBW = kFalse;
    Bool16 TransSupported = kFalse;
};

/// Reads the settings that start-up reads (boolTrans .. BAtt, and the texts,
/// expanded and whole) from data.ini. boolTrans is taken as stored; start-up forces it off
/// when translucency is unsupported.
void LoadStartupSettings(const std::string& dataIniPath, Settings& s);
/// The same from the lines of section GENERAL.
void ParseStartupSettings(const std::vector<std::string>& generalLines, Settings& s);

/// The last-exit state written by the end action.
struct LastState {
    std::int32_t mainXTwips = 0;
    std::int32_t mainYTwips = 0;
    std::int16_t intVis = 0;
    ColorValue outer = 0;
    ColorValue inner = 0;
    std::int16_t focus = 0;
    Bool16 bAtt = kFalse;
};

/// Writes MainX, MainY, intVis, OuterColor, InnerColor, Focus, BAtt in this order,
/// in one atomic write.
void SaveLastState(const std::string& dataIniPath, const LastState& st);

}  // namespace quelda
