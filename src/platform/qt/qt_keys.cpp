/*
 * Translates Qt keys and modifiers into virtual-key codes and a modifier mask by scanning one
 * constant table and testing flags. The table is searched from the top and the first fitting row
 * wins, so the order of rows is part of the result: keypad rows have to stay above the general
 * rows for the same keys. The mask is built separately from the code, and the overload that takes
 * a key starts from the one that takes modifiers alone. Nothing here keeps state between calls.
 */
#include "platform/qt/qt_keys.h"

#include <array>

#include "platform/platform.h"

namespace quelda {
namespace {

// A single key is a range of length one, so the offset added in the lookup is 0 and the code comes
// out unchanged.
constexpr QtKeyRow Row(int qt, int code, bool keypad = false) {
    return {qt, qt, code, keypad};
}
// Fits only runs where both sides count up in step, since just the first code is stored; a run
// with a gap on either side needs separate rows.
constexpr QtKeyRow Range(int first, int last, int code, bool keypad = false) {
    return {first, last, code, keypad};
}

// Shifted symbols map to the code of their key on a Japanese keyboard (Windows
// reports the key, not the character): Shift + ":" gives "*", still code 186.
constexpr std::array kKeyTable{
    // Numeric keypad (Qt::KeypadModifier); with NumLock off its keys arrive as
    // navigation keys and fall through to the general rows, as on Windows.
    Range(Qt::Key_0, Qt::Key_9, vk::Numpad0, true),
    Row(Qt::Key_Asterisk, vk::Multiply, true),
    Row(Qt::Key_Plus, vk::Add, true),
    Row(Qt::Key_Minus, vk::Subtract, true),
    Row(Qt::Key_Period, vk::Decimal, true),
    Row(Qt::Key_Comma, vk::Decimal, true),
    Row(Qt::Key_Slash, vk::Divide, true),

    Range(Qt::Key_A, Qt::Key_Z, 65),
    Range(Qt::Key_0, Qt::Key_9, 48),
    Range(Qt::Key_F1, Qt::Key_F16, vk::F1),
    // Shift + digit on a Japanese keyboard: ! " # $ % & ' ( )
    Row(Qt::Key_Exclam, 49),
    Row(Qt::Key_QuoteDbl, 50),
    Row(Qt::Key_NumberSign, 51),
    Row(Qt::Key_Dollar, 52),
    Row(Qt::Key_Percent, 53),
    Row(Qt::Key_Ampersand, 54),
    Row(Qt::Key_Apostrophe, 55),
    Row(Qt::Key_ParenLeft, 56),
    Row(Qt::Key_ParenRight, 57),

    Row(Qt::Key_Backspace, vk::Back),
    Row(Qt::Key_Tab, vk::Tab),
    Row(Qt::Key_Backtab, vk::Tab),
    Row(Qt::Key_Clear, 12),
    Row(Qt::Key_Return, vk::Return),
    Row(Qt::Key_Enter, vk::Return),
    Row(Qt::Key_Shift, vk::Shift),
    Row(Qt::Key_Control, vk::Control),
    Row(Qt::Key_Alt, vk::Menu),
    Row(Qt::Key_AltGr, vk::Menu),
    Row(Qt::Key_Pause, vk::Pause),
    Row(Qt::Key_CapsLock, vk::Capital),
    Row(Qt::Key_Escape, vk::Escape),
    Row(Qt::Key_Space, vk::Space),
    Row(Qt::Key_PageUp, vk::Prior),
    Row(Qt::Key_PageDown, vk::Next),
    Row(Qt::Key_End, vk::End),
    Row(Qt::Key_Home, vk::Home),
    Row(Qt::Key_Left, vk::Left),
    Row(Qt::Key_Up, vk::Up),
    Row(Qt::Key_Right, vk::Right),
    Row(Qt::Key_Down, vk::Down),
    Row(Qt::Key_Select, vk::Select),
    Row(Qt::Key_Print, 44),
    Row(Qt::Key_Insert, vk::Insert),
    Row(Qt::Key_Delete, vk::Delete),
    Row(Qt::Key_Meta, vk::LWin),
    Row(Qt::Key_Super_L, vk::LWin),
    Row(Qt::Key_Super_R, 92),
    Row(Qt::Key_Menu, 93),
    Row(Qt::Key_NumLock, vk::NumLock),
    Row(Qt::Key_ScrollLock, 145),

    // The OEM keys of a Japanese keyboard, unshifted and shifted.
    Row(Qt::Key_Colon, 186),
    Row(Qt::Key_Asterisk, 186),
    Row(Qt::Key_Semicolon, 187),
    Row(Qt::Key_Plus, 187),
    Row(Qt::Key_Comma, 188),
    Row(Qt::Key_Less, 188),
    Row(Qt::Key_Minus, 189),
    Row(Qt::Key_Equal, 189),
    Row(Qt::Key_Period, 190),
    Row(Qt::Key_Greater, 190),
    Row(Qt::Key_Slash, 191),
    Row(Qt::Key_Question, 191),
    Row(Qt::Key_At, 192),
    Row(Qt::Key_QuoteLeft, 192),
    Row(Qt::Key_BracketLeft, 219),
    Row(Qt::Key_BraceLeft, 219),
    Row(Qt::Key_Backslash, 220),
    Row(Qt::Key_Bar, 220),
    Row(Qt::Key_yen, 220),
    Row(Qt::Key_BracketRight, 221),
    Row(Qt::Key_BraceRight, 221),
    Row(Qt::Key_AsciiCircum, 222),
    Row(Qt::Key_AsciiTilde, 222),
    Row(Qt::Key_Underscore, 226),
    // Input-method keys: half-width/full-width as the input method reports it, and
    // the Eisu key that is CapsLock on a Japanese keyboard.
    Row(Qt::Key_Zenkaku_Hankaku, 229),
    Row(Qt::Key_Zenkaku, 229),
    Row(Qt::Key_Hankaku, 229),
    Row(Qt::Key_Eisu_toggle, 240),
    Row(Qt::Key_Henkan, 28),
    Row(Qt::Key_Muhenkan, 29),
};

}  // namespace

// Of the modifiers only the keypad flag matters here. Shift has no say, because a shifted symbol
// arrives as a Qt key of its own with its own row.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    for (const QtKeyRow& row : kKeyTable) {
        // The test works one way: a keypad key may still match a general row, which is how keypad
        // Enter becomes vk::Return. Key_Asterisk gives vk::Multiply with the flag and 186 without
        // it.
        if (row.keypadOnly && !keypad) continue;
        // Key_C lies 2 past Key_A, so it gives 65 + 2 = 67; Key_5 off the keypad gives 48 + 5 =
        // 53.
        if (qtKey >= row.qtFirst && qtKey <= row.qtLast) return row.vkFirst + (qtKey - row.qtFirst);
    }
    return 0;
}

// Other modifiers, such as Meta and the keypad flag, leave no bit in the mask. Ctrl with Shift
// gives 2 | 1 = 3.
int ShiftMaskFromQt(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) mask |= kShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier)) mask |= kCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier)) mask |= kAltMask;
    return mask;
}

// The key's own bit is added with OR, so the result is the same whether or not the event's
// modifiers already include it. A press and a release are not told apart: the key's bit is set for
// both.
int ShiftMaskFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    int mask = ShiftMaskFromQt(modifiers);
    switch (qtKey) {
        case Qt::Key_Shift:
            mask |= kShiftMask;
            break;
        case Qt::Key_Control:
            mask |= kCtrlMask;
            break;
        case Qt::Key_Alt:
        // AltGr counts as Alt, in line with the table, where both give vk::Menu.
        case Qt::Key_AltGr:
            mask |= kAltMask;
            break;
        default:
            break;
    }
    return mask;
}

}  // namespace quelda
