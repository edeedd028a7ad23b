#pragma once
// The general settings of data.ini (section GENERAL) and the process-wide state
// that holds them in memory. Booleans are 16-bit, -1 true and 0 false; integer
// settings whose field is 16-bit are narrowed when read.

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "colour/colour.h"
#include "settings/dropper_settings.h"

namespace quelda {

using Bool16 = std::int16_t;
constexpr Bool16 kTrue = -1;
constexpr Bool16 kFalse = 0;
inline Bool16 ToBool16(std::int32_t v) {
    return v != 0 ? kTrue : kFalse;
}
/// Narrowing to a 16-bit field: the value wraps (65537 reads as 1, 32768 as -32768).
inline std::int16_t Narrow16(std::int32_t v) {
    return static_cast<std::int16_t>(v);
}

constexpr const char* kGeneral = "GENERAL";

/// The key=value lines of one section, as IniGetSection gives them, looked up the way
/// the INI reader looks up a key in the file, by its name rules (IniName, IniFoldCase);
/// the first of duplicate keys counts; a line without "=" holds no key. The readers parse these
/// lines in memory, so a whole table costs one read of the file.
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
    /// GetInt for the keys a new data.ini does not hold: `missing` when the key is
    /// missing or its value empty.
    std::int32_t GetIntOr(std::string_view key, std::int32_t missing) const;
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

/// The settings state: the GENERAL keys of data.ini that the program holds in memory
/// (kDataIniFields names the key of each field), and what the system supports.
struct Settings {
    std::int16_t messageWait = 0;              // message line: ticks at rest before it scrolls
    Bool16 translucent = kFalse;               // inactive windows translucent
    Bool16 fade = kFalse;                      // fade in and out on activation changes
    std::int16_t translucentAlpha = 0;         // 0 clear .. 255 opaque
    Bool16 onTop = kFalse;                     // every window topmost
    std::int16_t snapDistance = 0;             // px
    Bool16 toolAttached = kFalse;              // the tool window moves with the main window
    Bool16 webSafe = kFalse;                   // picked colours adjusted to the web palette
    std::int32_t messageScrollInterval = 0;    // ms, 0 stops
    std::int32_t sampleScrollInterval = 0;     // ms
    std::int32_t favoritesScrollInterval = 0;  // ms
    std::int16_t mainCodeForm = 0;    // 0 "(R,G,B)", 1 "#RRGGBB", 2 web name, 3..7 CSS forms
    std::int16_t sampleCodeForm = 0;  // the same for the sample window
    Bool16 copyWithoutHash = kFalse;
    /// The extended copies' texts around the code, expanded: [copy 0..2][0 head, 1 tail].
    std::array<std::array<std::string, 2>, 3> copyWrappers;
    std::string bothSeparator;              // expanded; between the codes of Copy Both
    std::int16_t copyButtonAction = 0;      // 0 plain copy, 1..3 extended copy, 4 menu
    std::int32_t hsbWidth = 0;              // px, as start-up read it
    Bool16 hsbKeepsSize = kFalse;           // the HSB window stores its own width
    Bool16 translucencySupported = kFalse;  // not stored: found at start-up
    /// The message line's idle text is the contrast of the two slots. Stored under
    /// kContrastReadoutKey, which a new data.ini does not hold: missing reads as on.
    Bool16 contrastReadout = kTrue;
    DropperSettings dropper;  // keys of their own (dropper_settings.h)
};

/// data.ini's key of Settings::contrastReadout. Not in kDataIniFields: a first start
/// writes no line for it, and a file without it reads as on. Stored -1 or 0.
constexpr const char* kContrastReadoutKey = "boolContrast";

/// How a data.ini value is held in memory and stored.
enum class SettingKind : std::uint8_t {
    Flag,      // Bool16: any non-zero integer reads as true; stored -1 or 0
    CheckBox,  // Bool16 read as a Flag; stored as the check box value, 1 or 0
    Short,     // 16-bit: the stored integer wraps (Narrow16)
    Long,      // 32-bit
    Text,      // placeholders expanded in memory; read whole, stored encoded
};

/// The head (part 0) or tail (part 1) of extended copy 0..2.
struct CopyWrapperPart {
    std::uint8_t copy;
    std::uint8_t part;
    friend bool operator==(const CopyWrapperPart&, const CopyWrapperPart&) = default;
};

/// Where a data.ini value lives in Settings; monostate for the keys of the last-exit
/// state, which their users read themselves.
using SettingField =
    std::variant<std::monostate, std::int16_t Settings::*, std::int32_t Settings::*,
                 std::string Settings::*, CopyWrapperPart>;

/// The values the program stores; reads take any value as it is.
struct SettingRange {
    std::int32_t min;
    std::int32_t max;
};
inline constexpr SettingRange kAnyValue{INT32_MIN, INT32_MAX};

/// One key of section GENERAL.
struct DataIniField {
    const char* key;  // as data.ini stores it
    SettingField field;
    SettingKind kind;
    const char* defaultText;  // as a new data.ini stores it
    SettingRange range;       // kAnyValue for texts
};

/// Every key of data.ini, in the order a new file holds them. A first start writes
/// these defaults, start-up reads every row with a field, and the options dialog
/// writes its rows in their stored forms.
extern const std::array<DataIniField, 30> kDataIniFields;

/// The row of a field held in Settings (a programming error for any other).
const DataIniField& DataIniFieldOf(const SettingField& field);
/// The field's value in `from` in the form data.ini stores it.
std::string StoredText(const DataIniField& row, const Settings& from);

/// Creates data.ini with every default when it does not exist. Returns true when
/// the file was created; when it cannot be written, the defaults are kept in memory
/// for the run instead (IniKeptInMemory) and false is returned, as for a file that
/// exists already.
bool CreateDefaultDataIni(const std::string& dataIniPath);

/// The lines "key=default" of a new data.ini's section GENERAL.
std::vector<std::string> DefaultDataIniLines();

/// Reads every field of kDataIniFields (texts expanded and whole) from data.ini.
/// translucent is taken as stored; start-up forces it off when translucency is
/// unsupported. translucencySupported is left as it is.
void LoadStartupSettings(const std::string& dataIniPath, Settings& s);
/// The same from the lines of section GENERAL.
void ParseStartupSettings(const std::vector<std::string>& generalLines, Settings& s);

/// The last-exit state written by the end action.
struct LastState {
    std::int32_t mainXTwips = 0;
    std::int32_t mainYTwips = 0;
    std::int16_t visibleTool = 0;  // the tool window shown, 1..4; 0 none
    ColorValue outer = 0;
    ColorValue inner = 0;
    std::int16_t focus = 0;
    Bool16 toolAttached = kFalse;
};

/// Writes MainX, MainY, intVis, OuterColor, InnerColor, Focus, BAtt in this order,
/// in one atomic write.
void SaveLastState(const std::string& dataIniPath, const LastState& st);

}  // namespace quelda
