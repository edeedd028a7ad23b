/*
 * Turns section GENERAL into a DropperSettings and queues changed fields back as text. Both
 * directions find key names through one table, which also supplies the defaults for reading.
 */
#include "settings/dropper_settings.h"

#include <string>

#include "settings/ini.h"
#include "settings/settings.h"

namespace quelda {

const std::array<DropperIniKey, 4> kDropperIniKeys{{
    {"intPickSize", 1},
    {"boolPickKey", 0},
    {"PickKeyCode", 80},
    {"PickShift", 6},
}};

namespace {

// Indexes kDropperIniKeys, so both must keep the same order: kShift is 3 and picks PickShift with
// default 6.
enum KeyIndex { kSide, kGlobalKey, kKeyCode, kShift };

int Value(const SectionValues& general, KeyIndex i) {
    const DropperIniKey& row = kDropperIniKeys[static_cast<std::size_t>(i)];
    return general.GetIntOr(row.key, row.defaultValue);
}

int Default(KeyIndex i) {
    return kDropperIniKeys[static_cast<std::size_t>(i)].defaultValue;
}

}  // namespace

DropperSettings ParseDropperSettings(const SectionValues& general) {
    DropperSettings d;
    const int side = Value(general, kSide);
    // An unsupported side is not rounded to a neighbour: 4 becomes 1.
    d.side = side == 1 || side == 3 || side == 5 ? side : Default(kSide);
    d.globalKey = Value(general, kGlobalKey) != 0;
    const int code = Value(general, kKeyCode);
    d.keyCode = code >= 1 && code <= 254 ? code : Default(kKeyCode);
    const int shift = Value(general, kShift);
    // Zero is in range and stays 0; 8 or -1 becomes 6.
    d.shift = shift >= 0 && shift <= 7 ? shift : Default(kShift);
    return d;
}

// Nothing reaches the file until the batch is committed or destroyed.
void PutDropperSettings(IniBatch& batch, const DropperSettings& now,
                        const DropperSettings& before) {
    const auto put = [&batch](KeyIndex i, const std::string& text) {
        batch.Put(kGeneral, kDropperIniKeys[static_cast<std::size_t>(i)].key, text);
    };
    if (now.side != before.side) put(kSide, std::to_string(now.side));
    // Parsing takes any nonzero number as true, so -1 reads back as set.
    if (now.globalKey != before.globalKey) put(kGlobalKey, now.globalKey ? "-1" : "0");
    if (now.keyCode != before.keyCode) put(kKeyCode, std::to_string(now.keyCode));
    if (now.shift != before.shift) put(kShift, std::to_string(now.shift));
}

}  // namespace quelda
