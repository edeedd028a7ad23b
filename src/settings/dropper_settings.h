#pragma once
// The dropper's settings in data.ini (section GENERAL): the area it averages over and
// the opt-in global pick key. Unlike the older keys, a new data.ini does not hold
// them and a missing (or empty) key reads as its default, so a first start writes the
// same file as before and an older file keeps working.

#include <array>
#include <cstdint>

namespace quelda {

class IniBatch;
class SectionValues;

struct DropperSettings {
    int side = 1;            // device pixels averaged: 1, 3 or 5 (a side of the square)
    bool globalKey = false;  // the global pick key is grabbed (X11 only)
    int keyCode = 80;        // its Windows virtual-key code ('P')
    int shift = 6;           // its ShiftMask: Ctrl + Alt
    friend bool operator==(const DropperSettings&, const DropperSettings&) = default;
};

/// One data.ini key of the dropper with its default as a missing key reads.
struct DropperIniKey {
    const char* key;
    int defaultValue;
};
/// intPickSize, boolPickKey, PickKeyCode, PickShift, in the order OK writes them.
extern const std::array<DropperIniKey, 4> kDropperIniKeys;

/// The values of section GENERAL; a missing or empty key, or a value the program
/// does not store (a side of 2, a key code outside 1..254), reads as its default.
DropperSettings ParseDropperSettings(const SectionValues& general);

/// Puts the keys whose value differs between `before` and `now` into `batch`.
void PutDropperSettings(IniBatch& batch, const DropperSettings& now, const DropperSettings& before);

}  // namespace quelda
