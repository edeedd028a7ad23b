/*
 * Turns one action value into calls on the program: the switch picks the case, which reads the
 * slots and settings and passes the result to ProgramServices. Slots are only read here; colour
 * and focus changes go through the services. The focus is taken once before the switch, so a case
 * keeps working on the slot focused at entry. Cases that break reach the trim at the end, while an
 * early return skips it.
 */
#include "commands/dispatcher.h"

#include "commands/actions.h"
#include "commands/colour_entry.h"

namespace quelda {

void DoAction(ProgramServices& t, Settings& s, const ColourSlots& slots, Action action) {
    // The switch has no default, so without this check a number outside the range would match no
    // case yet still trim the working set.
    if (ActionNumber(action) < 0 || ActionNumber(action) >= kActionCount) return;
    const int focus = slots.Focus();
    switch (action) {
        case Action::Copy:
            t.CopyToClipboard(t.CodeText(focus));
            break;
        case Action::CopyOuter:
            t.CopyToClipboard(t.CodeText(0));
            break;
        case Action::CopyInner:
            t.CopyToClipboard(t.CodeText(1));
            break;
        case Action::CopyBoth:
            t.CopyToClipboard(t.CodeText(0) + s.bothSeparator + t.CodeText(1));
            break;
        case Action::ComplementCopy1:
        case Action::ComplementCopy2:
        case Action::ComplementCopy3: {
            // The offset from ComplementCopy1 is the index of the wrapper pair, so these actions
            // must stay consecutive and in the order of copyWrappers.
            const auto& pair = s.copyWrappers[static_cast<std::size_t>(
                ActionOffset(action, Action::ComplementCopy1))];
            t.CopyToClipboard(pair[0] + t.CodeText(focus) + pair[1]);
            break;
        }
        case Action::Hsb:
        case Action::Sample:
        case Action::Favorite:
        case Action::Others:
            t.ShowToolWindow(ActionOffset(action, Action::Hsb));
            break;
        case Action::Minimum:
            t.Minimum();
            break;
        case Action::End:
            t.End();
            break;
        case Action::Options:
            t.ShowOptions();
            break;
        case Action::MoveFocus:
            t.ChangeFocus(focus == 0 ? 1 : 0);
            t.SetToolTip("Focus Moved", 3);
            break;
        case Action::Exchange: {
            // Saved first, because slot 0 is overwritten before slot 1 is set; otherwise both
            // would end up with the inner colour.
            const ColorValue outer = slots.Color(0);
            t.SetSlotColor(0, slots.Color(1), true);
            t.SetSlotColor(1, outer, true);
            t.SetToolTip("Exchange!", 3);
            break;
        }
        case Action::WebColor:
            if (s.webSafe != kFalse) return;  // already adjusted: nothing, not even a trim
            // The setting is on just for this call, so that putting the slot's own colour back
            // adjusts it.
            s.webSafe = kTrue;
            t.SetSlotColor(focus, slots.Color(focus), true);
            s.webSafe = kFalse;
            break;
        case Action::Reverse:
            t.SetSlotColor(focus, ReverseColor(slots.Color(focus)), true);
            break;
        case Action::RandomAll:
        case Action::RandomPrime:
        case Action::RandomLighter:
        case Action::RandomDarker:
            t.SetSlotColor(focus, RandomColor(ActionOffset(action, Action::RandomAll), t.Random()),
                           true);
            break;
        case Action::AddFavorite:
            // Favorite toggles its window, so running it while the window is visible would hide
            // it.
            if (!t.ToolVisible(ToolIndex(ToolKind::Favorites)))
                DoAction(t, s, slots, Action::Favorite);
            t.AddFavorite();
            break;
        case Action::Undo:
            t.UndoColor(focus);
            break;
        case Action::OnTop:
            s.onTop = s.onTop != kFalse ? kFalse : kTrue;
            t.SetAllOnTop(s.onTop != kFalse);
            break;
        case Action::PasteColor:
            PasteColor(t, slots);
            break;
        case Action::ReadableContrast:
            MakeReadable(t, s, slots);
            break;
    }
    t.TrimWorkingSet();
}

}  // namespace quelda
