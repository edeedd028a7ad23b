#include "fakes/fake_dialog.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "fakes/fake_platform.h"

namespace quelda::fake {

// The titles are copied from layout and not from s, which has been moved from by then. This relies
// on layout being declared before tabTitles_ in the class, as members are initialised in that
// order.
FakeDialog::FakeDialog(DialogLayout s, FakeWindow* o)
    : layout(std::move(s)), owner(o), tabTitles_(layout.tabTitles) {
    for (const ControlLayout& control : layout.controls) {
        assert(control.id > 0 && "control ids are > 0");
        // try_emplace leaves an existing entry alone, so a repeated id cannot overwrite the first
        // control's state.
        const auto [it, added] = state_.try_emplace(control.id);
        assert(added && "control ids are unique in a dialog");
        if (!added) {
            continue;  // the first control with the id wins
        }
        ControlState& st = it->second;
        st.text = control.text;
        if (control.kind == ControlKind::Slider) {
            st.value = control.minimum;
        } else if (control.kind == ControlKind::ComboBox) {
            // No entry is chosen, and the list is still empty, so not even 0 would be a valid
            // index.
            st.value = -1;
        }
    }
}

// Takes this dialog out of the platform's list, which would otherwise keep a dangling pointer.
// platform_ is null for a dialog built directly by a test, and then there is no list to leave.
FakeDialog::~FakeDialog() {
    if (platform_) {
        auto& list = platform_->dialogs_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// ---------------------------------------------------------------------------
// State

FakeDialog::ControlState* FakeDialog::Find(int id) {
    // The pointer handed out stays valid while entries are added, because std::map does not move
    // its nodes.
    const auto it = state_.find(id);
    assert(it != state_.end() && "unknown control id");
    return it == state_.end() ? nullptr : &it->second;
}

const FakeDialog::ControlState* FakeDialog::Find(int id) const {
    const auto it = state_.find(id);
    assert(it != state_.end() && "unknown control id");
    return it == state_.end() ? nullptr : &it->second;
}

// Takes the first match, the same control whose state the constructor keeps for a repeated id.
// Callers that have already found the id in state_ may use the result without a null check, since
// those ids come from layout.
const ControlLayout* FakeDialog::Control(int id) const {
    for (const ControlLayout& control : layout.controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

void FakeDialog::SetText(int id, const std::string& utf8) {
    if (ControlState* st = Find(id)) {
        st->text = utf8;
    }
}

std::string FakeDialog::Text(int id) const {
    const ControlState* st = Find(id);
    return st ? st->text : std::string();
}

// A dialog without tabs still has page 0, hence at least 1.
int FakeDialog::PageCount() const {
    return std::max<int>(1, static_cast<int>(tabTitles_.size()));
}

void FakeDialog::SetTabTitle(int page, const std::string& utf8) {
    // Tested against the titles and not PageCount(): without tabs page 0 exists but has no title.
    assert(page >= 0 && page < static_cast<int>(tabTitles_.size()) && "no such tab");
    if (page >= 0 && page < static_cast<int>(tabTitles_.size())) {
        tabTitles_[static_cast<std::size_t>(page)] = utf8;
    }
}

std::string FakeDialog::TabTitle(int page) const {
    assert(page >= 0 && page < static_cast<int>(tabTitles_.size()) && "no such tab");
    if (page < 0 || page >= static_cast<int>(tabTitles_.size())) {
        return {};
    }
    return tabTitles_[static_cast<std::size_t>(page)];
}

// The id must be a known option button, as me is used unchecked; SetChecked and Click make sure of
// that. With buttons 11 and 12 in frame 10, checking 12 clears 11, while a button outside the
// frame keeps its state.
void FakeDialog::CheckOption(int id) {
    const ControlLayout* me = Control(id);
    for (const ControlLayout& other : layout.controls) {
        // Without a frame the option buttons of one page (or of the dialog itself)
        // share their parent widget, and so their group.
        if (other.id != id && other.kind == ControlKind::OptionButton &&
            other.parent == me->parent && (me->parent != 0 || other.page == me->page)) {
            state_[other.id].checked = false;
        }
    }
    state_[id].checked = true;
}

void FakeDialog::SetChecked(int id, bool checked) {
    ControlState* st = Find(id);
    if (!st) {
        return;
    }
    // Only checking goes through the group. Unchecking an option button changes that button alone,
    // so a group can end up with none checked.
    if (checked && Control(id)->kind == ControlKind::OptionButton) {
        CheckOption(id);
    } else {
        st->checked = checked;
    }
}

bool FakeDialog::Checked(int id) const {
    const ControlState* st = Find(id);
    return st && st->checked;
}

void FakeDialog::SetValue(int id, int value) {
    ControlState* st = Find(id);
    if (!st) {
        return;
    }
    const ControlLayout& control = *Control(id);
    // For a slider with minimum 5 and maximum 3 the upper bound becomes max(5, 3) = 5, so every
    // value ends at 5. Kinds other than sliders and combo boxes store the value as it comes.
    if (control.kind == ControlKind::Slider) {
        // A maximum below the minimum leaves the slider one position (and keeps
        // std::clamp's precondition).
        value = std::clamp(value, control.minimum, std::max(control.minimum, control.maximum));
    } else if (control.kind == ControlKind::ComboBox &&
               (value < 0 || value >= static_cast<int>(st->items.size()))) {
        value = -1;
    }
    st->value = value;
}

int FakeDialog::Value(int id) const {
    const ControlState* st = Find(id);
    return st ? st->value : -1;
}

void FakeDialog::SetEnabled(int id, bool enabled) {
    if (ControlState* st = Find(id)) {
        st->enabled = enabled;
    }
}

bool FakeDialog::Enabled(int id) const {
    const ControlState* st = Find(id);
    return st && st->enabled;
}

bool FakeDialog::TakesInput(int id) const {
    // Walks up the frames; the step limit stops a layout whose parents form a loop.
    for (std::size_t steps = 0; id != 0 && steps <= state_.size(); ++steps) {
        // Searches state_ directly, because Find would assert on a parent id that has no control;
        // here such a parent just blocks the input. A chain without a loop visits a control at
        // most once and so ends within the step limit.
        const auto it = state_.find(id);
        if (it == state_.end() || !it->second.enabled) {
            return false;
        }
        id = Control(id)->parent;
    }
    return true;
}

void FakeDialog::SetItems(int id, const std::vector<std::string>& items) {
    if (ControlState* st = Find(id)) {
        st->items = items;
        // The old index would point into the new entries, so the choice is dropped even if the
        // lists are equal.
        st->value = -1;
    }
}

std::vector<std::string> FakeDialog::Items(int id) const {
    const ControlState* st = Find(id);
    return st ? st->items : std::vector<std::string>();
}

void FakeDialog::SetRows(int id, const std::vector<std::vector<std::string>>& rows) {
    if (ControlState* st = Find(id)) {
        st->rows = rows;
        st->selectedRow = -1;
    }
}

std::vector<std::vector<std::string>> FakeDialog::Rows(int id) const {
    const ControlState* st = Find(id);
    return st ? st->rows : std::vector<std::vector<std::string>>();
}

int FakeDialog::SelectedRow(int id) const {
    const ControlState* st = Find(id);
    return st ? st->selectedRow : -1;
}

void FakeDialog::SelectRow(int id, int row) {
    if (ControlState* st = Find(id)) {
        // With two rows, 0 and 1 are kept and 2 becomes -1.
        st->selectedRow = row >= 0 && row < static_cast<int>(st->rows.size()) ? row : -1;
    }
}

// Changes the page without telling the handler; ClickTab is the way that does.
void FakeDialog::SetPage(int page) {
    assert(page >= 0 && page < PageCount() && "no such page");
    if (page >= 0 && page < PageCount()) {
        page_ = page;
    }
}

void FakeDialog::RunModal(bool isTopmost) {
    ++modalRuns;
    topmost = isTopmost;
    open = true;
    // Cleared first, so that the script does not see the result of an earlier run.
    leftOpen = false;
    if (script) {
        // The script may replace itself (or the test's copy): run a copy.
        const std::function<void(FakeDialog&)> run = script;
        run(*this);
    }
    // Still true if the script never called Close, and also when there is no script at all.
    leftOpen = open;
}

void FakeDialog::Close() {
    open = false;
    ++closeCount;
}

// Compares the current texts, so a caption changed by SetText is found under its new text. The
// loop goes over layout because state_ is sorted by id. 0 can mean "none" since control ids are
// above 0.
int FakeDialog::FindByText(const std::string& utf8) const {
    for (const ControlLayout& control : layout.controls) {
        const auto it = state_.find(control.id);
        if (it != state_.end() && it->second.text == utf8) {
            return control.id;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Driving

bool FakeDialog::Click(int id) {
    if (!Find(id) || !TakesInput(id)) {
        return false;
    }
    switch (Control(id)->kind) {
        case ControlKind::Button:
            break;
        case ControlKind::CheckBox:
            state_[id].checked = !state_[id].checked;
            break;
        case ControlKind::OptionButton:
            CheckOption(id);
            break;
        default:
            return false;
    }
    if (handler_) {
        handler_->Clicked(id);
    }
    return true;
}

bool FakeDialog::ClickRow(int id, int row) {
    ControlState* st = Find(id);
    if (!st || !TakesInput(id) || Control(id)->kind != ControlKind::ReportList || row < 0 ||
        row >= static_cast<int>(st->rows.size())) {
        return false;
    }
    // Selected before the call, so that SelectedRow already gives the new row inside Clicked.
    st->selectedRow = row;
    if (handler_) {
        handler_->Clicked(id);
    }
    return true;
}

// An index out of range is refused and the old choice stays, whereas SetValue would turn it into
// -1.
bool FakeDialog::Choose(int id, int index) {
    ControlState* st = Find(id);
    if (!st || !TakesInput(id) || Control(id)->kind != ControlKind::ComboBox || index < 0 ||
        index >= static_cast<int>(st->items.size())) {
        return false;
    }
    st->value = index;
    if (handler_) {
        handler_->Clicked(id);
    }
    return true;
}

bool FakeDialog::Type(int id, const std::string& utf8) {
    ControlState* st = Find(id);
    if (!st || !TakesInput(id) || Control(id)->kind != ControlKind::TextBox) {
        return false;
    }
    // The whole text is replaced at once, so the handler gets one Edited call and not one per
    // character.
    st->text = utf8;
    if (handler_) {
        handler_->Edited(id);
    }
    return true;
}

bool FakeDialog::PressKey(int id, int keyCode, int shift) {
    if (!Find(id) || !TakesInput(id) || Control(id)->kind != ControlKind::KeyBox) {
        return false;
    }
    if (handler_) {
        handler_->KeyCaptured(id, keyCode, shift);
    }
    return true;
}

bool FakeDialog::Slide(int id, int value) {
    if (!Find(id) || !TakesInput(id) || Control(id)->kind != ControlKind::Slider) {
        return false;
    }
    // SetValue does the clamping, so a drag past either end stops there and still returns true.
    SetValue(id, value);
    return true;
}

bool FakeDialog::ClickTab(int page) {
    // The test for no titles is needed because PageCount() is 1 even then, and page 0 would pass
    // as a tab.
    if (tabTitles_.empty() || page < 0 || page >= PageCount()) {
        return false;
    }
    page_ = page;
    if (handler_) {
        handler_->TabChanged(page);
    }
    return true;
}

// Belongs to no control, so disabled controls do not hold it back.
void FakeDialog::PressF1() {
    if (handler_) {
        handler_->HelpRequested();
    }
}

void FakeDialog::CloseBox() {
    if (handler_) {
        handler_->CloseRequested();
    }
}

}  // namespace quelda::fake
