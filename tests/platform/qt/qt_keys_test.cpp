/*
 * Checks the translation of a Qt key and its modifiers into a Windows virtual key code and a shift
 * mask. A table gives one test per row for the single cases, and a plain test walks the runs of
 * letters, digits and function keys to their ends. Both functions take the same two arguments and
 * are compared with literal numbers, so nothing here needs a window or an event loop.
 */
#include "platform/qt/qt_keys.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace quelda {
namespace {

// One case: the two inputs as Qt reports them, then the expected code and mask. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct KeyRow {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
    int mask;
};

constexpr auto kNone = Qt::NoModifier;
constexpr auto kKeypad = Qt::KeypadModifier;

// The key alone doesn't settle the code. Key_0 is 48, but 96 with the keypad modifier;
// Key_Asterisk is 106 on the keypad and 186 with Shift, while Key_Home stays 36 either way.
// Shifted symbols give the code of the key that carries them, so Key_Exclam is 49, the same as the
// digit 1. A key without a code gives 0.
const KeyRow kKeyRows[] = {
    {"LetterA", Qt::Key_A, kNone, 65, 0},
    {"LetterZ", Qt::Key_Z, kNone, 90, 0},
    {"ShiftLetterIsStillTheLetter", Qt::Key_Q, Qt::ShiftModifier, 81, kShiftMask},
    {"CtrlC", Qt::Key_C, Qt::ControlModifier, 67, kCtrlMask},
    {"CtrlShiftZ", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 90, kCtrlMask | kShiftMask},
    {"Digit0", Qt::Key_0, kNone, 48, 0},
    {"Digit9", Qt::Key_9, kNone, 57, 0},
    {"ShiftedDigitOnJapaneseLayout", Qt::Key_Exclam, Qt::ShiftModifier, 49, kShiftMask},
    {"F1", Qt::Key_F1, kNone, 112, 0},
    {"F16", Qt::Key_F16, kNone, 127, 0},
    {"Numpad0", Qt::Key_0, kKeypad, 96, 0},
    {"Numpad9", Qt::Key_9, kKeypad, 105, 0},
    {"NumpadMultiply", Qt::Key_Asterisk, kKeypad, 106, 0},
    {"NumpadAdd", Qt::Key_Plus, kKeypad, 107, 0},
    {"NumpadSubtract", Qt::Key_Minus, kKeypad, 109, 0},
    {"NumpadDecimal", Qt::Key_Period, kKeypad, 110, 0},
    {"NumpadDivide", Qt::Key_Slash, kKeypad, 111, 0},
    {"NumpadEnter", Qt::Key_Enter, kKeypad, 13, 0},
    {"NumpadHomeWithoutNumLock", Qt::Key_Home, kKeypad, 36, 0},
    {"Return", Qt::Key_Return, kNone, 13, 0},
    {"Backspace", Qt::Key_Backspace, kNone, 8, 0},
    {"Tab", Qt::Key_Tab, kNone, 9, 0},
    {"Escape", Qt::Key_Escape, kNone, 27, 0},
    {"Space", Qt::Key_Space, kNone, 32, 0},
    {"Pause", Qt::Key_Pause, kNone, 19, 0},
    {"CapsLock", Qt::Key_CapsLock, kNone, 20, 0},
    {"NumLock", Qt::Key_NumLock, kNone, 144, 0},
    {"PageUp", Qt::Key_PageUp, kNone, 33, 0},
    {"PageDown", Qt::Key_PageDown, kNone, 34, 0},
    {"End", Qt::Key_End, kNone, 35, 0},
    {"Home", Qt::Key_Home, kNone, 36, 0},
    {"Left", Qt::Key_Left, kNone, 37, 0},
    {"Down", Qt::Key_Down, kNone, 40, 0},
    {"Insert", Qt::Key_Insert, kNone, 45, 0},
    {"Delete", Qt::Key_Delete, kNone, 46, 0},
    // Modifiers pressed alone count themselves, whatever Qt reports with them.
    {"ShiftAlone", Qt::Key_Shift, kNone, 16, kShiftMask},
    {"CtrlAlone", Qt::Key_Control, Qt::ControlModifier, 17, kCtrlMask},
    {"AltAlone", Qt::Key_Alt, kNone, 18, kAltMask},
    {"AltAloneReportedWithAlt", Qt::Key_Alt, Qt::AltModifier, 18, kAltMask},
    {"Colon", Qt::Key_Colon, kNone, 186, 0},
    {"AsteriskOnTheColonKey", Qt::Key_Asterisk, Qt::ShiftModifier, 186, kShiftMask},
    {"Semicolon", Qt::Key_Semicolon, kNone, 187, 0},
    {"Comma", Qt::Key_Comma, kNone, 188, 0},
    {"Minus", Qt::Key_Minus, kNone, 189, 0},
    {"Period", Qt::Key_Period, kNone, 190, 0},
    {"Slash", Qt::Key_Slash, kNone, 191, 0},
    {"At", Qt::Key_At, kNone, 192, 0},
    {"BracketLeft", Qt::Key_BracketLeft, kNone, 219, 0},
    {"Backslash", Qt::Key_Backslash, kNone, 220, 0},
    {"BracketRight", Qt::Key_BracketRight, kNone, 221, 0},
    {"Circumflex", Qt::Key_AsciiCircum, kNone, 222, 0},
    {"UnderscoreOnTheRoKey", Qt::Key_Underscore, Qt::ShiftModifier, 226, kShiftMask},
    {"ZenkakuHankaku", Qt::Key_Zenkaku_Hankaku, kNone, 229, 0},
    {"EisuToggle", Qt::Key_Eisu_toggle, kNone, 240, 0},
    {"UnknownKeyHasNoCode", Qt::Key_MediaPlay, kNone, 0, 0},
    {"MetaModifierIsNotInTheMask", Qt::Key_A, Qt::MetaModifier, 65, 0},
};

// The instantiated suite is called Rows/KeyTable, so the plain TEST below can use the name
// KeyTable without mixing two fixtures in one suite.
class KeyTable : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyTable, GivesTheWindowsCodeAndMask) {
    const KeyRow& row = GetParam();
    EXPECT_EQ(VirtualKeyFromQt(row.qtKey, row.modifiers), row.code);
    EXPECT_EQ(ShiftMaskFromQt(row.qtKey, row.modifiers), row.mask);
}

// The generator names each test after its row, as in GivesTheWindowsCodeAndMask/LetterA, instead
// of by its index, so a failure points to the row.
INSTANTIATE_TEST_SUITE_P(Rows, KeyTable, ::testing::ValuesIn(kKeyRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Stepping by i works because Qt numbers these keys one after another. The ends are Z at 90, 9 at
// 57 or 105 on the keypad, and F16 at 127.
TEST(KeyTable, EveryLetterDigitAndFunctionKeyIsContiguous) {
    for (int i = 0; i < 26; ++i) EXPECT_EQ(VirtualKeyFromQt(Qt::Key_A + i, Qt::NoModifier), 65 + i);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(VirtualKeyFromQt(Qt::Key_0 + i, Qt::NoModifier), 48 + i);
        EXPECT_EQ(VirtualKeyFromQt(Qt::Key_0 + i, Qt::KeypadModifier), 96 + i);
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(VirtualKeyFromQt(Qt::Key_F1 + i, Qt::NoModifier), 112 + i);
    // The run stops at F16: plain counting would give 128 for F17, but it must come out as 0, like
    // other keys without a code.
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_F17, Qt::NoModifier), 0);
}

}  // namespace
}  // namespace quelda
