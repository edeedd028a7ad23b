#include "commands/dispatcher.h"

#include "commands/actions.h"

namespace quelda {

void DoAction(ProgramServices& t, Settings& s, const ColourSlots& slots, int code) {
    if (code < 0 || code >= kActionCount) return;
    const int focus = slots.Focus();
    switch (code) {
        case enCopy:
            t.CopyToClipboard(t.TxtCol(focus));
            break;
        case enCopyOuter:
            t.CopyToClipboard(t.TxtCol(0));
            break;
        case enCopyInner:
            t.CopyToClipboard(t.TxtCol(1));
            break;
        case enCopyBoth:
            t.CopyToClipboard(t.TxtCol(0) + s.bothSeparator + t.TxtCol(1));
            break;
        case enComplememtCopy1:
        case enComplememtCopy2:
        case enComplememtCopy3: {
            const auto& pair = s.copyWrappers[static_cast<std::size_t>(code - enComplememtCopy1)];
            t.CopyToClipboard(pair[0] + t.TxtCol(focus) + pair[1]);
            break;
        }
        case enHSB:
        case enSample:
        case enFavorite:
        case enOthers:
            t.ShowToolWindow(code - enHSB);
            break;
        case enMinimum:
            t.Minimum();
            break;
        case enEnd:
            t.End();
            break;
        case enOption:
            t.ShowOptions();
            break;
        case enMoveFocus:
            t.ChangeFocus(focus == 0 ? 1 : 0);
            t.SetToolTip("Focus Moved", 3);
            break;
        case enExchange: {
            const ColorValue outer = slots.Color(0);
            t.ChangeCol(0, slots.Color(1), true);
            t.ChangeCol(1, outer, true);
            t.SetToolTip("Exchange!", 3);
            break;
        }
        case enWebCol:
            if (s.webSafe != kFalse) return;  // already adjusted: nothing, not even a trim
            s.webSafe = kTrue;
            t.ChangeCol(focus, slots.Color(focus), true);
            s.webSafe = kFalse;
            break;
        case enReverse:
            t.ChangeCol(focus, ReverseColor(slots.Color(focus)), true);
            break;
        case enRandomAll:
        case enRandomPrime:
        case enRandomLighter:
        case enRandomDarker:
            t.ChangeCol(focus, RandomColor(code - enRandomAll, t.Random()), true);
            break;
        case enAddFavorite:
            if (!t.ToolVisible(kToolFavorite)) DoAction(t, s, slots, enFavorite);
            t.ColorAdd();
            break;
        case enUndo:
            t.UndoCol(focus);
            break;
        case enFront:
            s.onTop = s.onTop != kFalse ? kFalse : kTrue;
            t.SetFrontAll(s.onTop != kFalse);
            break;
        default:
            break;
    }
    t.TrimWorkingSet();
}

}  // namespace quelda
