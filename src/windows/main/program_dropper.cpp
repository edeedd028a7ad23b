// The program's dropper from anywhere: the full-screen pick that `quelda --dropper`
// and the global pick key start, and the global key itself.

#include <memory>
#include <string>

#include "settings/shortcuts.h"
#include "windows/behaviour/pick_messages.h"
#include "windows/main/program.h"

namespace quelda {

namespace {

// Runs a colour pick over the whole desktop and puts the result into the program's colour slots.
// StartDropper hands the platform a callback, and the answer travels through it to
// TakeDropperPick, which fills the focused slot, runs that slot's copy button or reports on the
// message line. ApplyGlobalPickKey registers a key whose callback enters the same StartDropper, so
// both routes obey the dropperRunning_ guard. Both callbacks hold a weak reference to alive_,
// which turns them into no-ops once the program object is gone.
constexpr const char* kGlobalKeyTitle = "Quelda - Dropper";

std::string GlobalKeyProblem(GlobalKeyResult result, const std::string& key) {
    switch (result) {
        case GlobalKeyResult::Taken:
            return "The global pick key " + key +
                   " is held by another program, so Quelda cannot have it. Choose another "
                   "key on the Pick page of the options.";
        case GlobalKeyResult::Unsupported:
            return "A global pick key works on X11 only. Bind \"quelda --dropper\" to a key "
                   "in the desktop's keyboard settings instead.";
        case GlobalKeyResult::NoSuchKey:
            return "The keyboard has no key " + key +
                   " for the global pick key. Choose another key on the Pick page of the "
                   "options.";
        case GlobalKeyResult::Grabbed:
        case GlobalKeyResult::Released:
            break;
    }
    // Grabbed and Released end up here: the empty text tells ApplyGlobalPickKey that there is
    // nothing to show.
    return {};
}

}  // namespace

void Program::StartDropper() {
    if (ended_ || !mainWindow_ || dropperRunning_) return;
    // Set before PickScreen is called, so that an answer delivered inside that call can still
    // clear it. Set afterwards, the flag would stay true and block later picks.
    dropperRunning_ = true;
    const int side = settings_.dropper.side;
    // The desktop's picker answers with one pixel: an area is not averaged there.
    const bool onePixel = !platform_.ScreenReadable() && side > 1;
    platform_.PickScreen(
        side, [this, onePixel, alive = std::weak_ptr<bool>(alive_)](const DesktopPick& answer) {
            // Tested before any member is touched, because `this` dangles once the program has
            // been destroyed.
            if (alive.expired()) return;
            // Cleared ahead of the answer's handling, so a cancelled or failed pick, or one that
            // TakeDropperPick drops, also lets the next one start.
            dropperRunning_ = false;
            TakeDropperPick(answer, onePixel);
        });
}

void Program::TakeDropperPick(const DesktopPick& answer, bool oneDesktopPixel) {
    // Checked again here because the program may have ended between the request and its answer.
    if (ended_ || !mainWindow_) return;
    switch (answer.outcome) {
        case DesktopPick::Outcome::Picked: {
            // The focus is read when the answer arrives, so a change of focus during the pick
            // decides the target. Keeping the index makes the copy use the slot that was just
            // filled.
            const int slot = slots_.Focus();
            SetSlotColor(slot, answer.color, true);
            mainWindow_->RunCopyButton(slot);
            if (oneDesktopPixel) SetToolTip(kOnePixelPickText, kReportHold);
            break;
        }
        case DesktopPick::Outcome::Cancelled:
            SetToolTip(kPickCancelledText, kReportHold);
            break;
        case DesktopPick::Outcome::Failed:
            SetToolTip(answer.error.empty() ? std::string(kPickFailedText) : answer.error,
                       kReportHold);
            break;
    }
}

void Program::ApplyGlobalPickKey() {
    const DropperSettings& d = settings_.dropper;
    // Code 0 stands for no key, so switching the setting off takes the same path as choosing a
    // key.
    const int keyCode = d.globalKey ? d.keyCode : 0;
    const GlobalKeyResult result =
        platform_.SetGlobalKey(keyCode, d.shift, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) StartDropper();
        });
    // Asked once per choice: the options' OK asks again only for a new one.
    askedPickKey_ = keyCode;
    askedPickShift_ = d.shift;
    const std::string problem = GlobalKeyProblem(
        result, KeyName(static_cast<std::int16_t>(d.keyCode), static_cast<std::int16_t>(d.shift)));
    if (!problem.empty()) platform_.MessageBox(problem, kGlobalKeyTitle, MessageIcon::Stop);
}

}  // namespace quelda
