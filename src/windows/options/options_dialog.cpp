/*
 * Lays out the options dialog, fills it and hands its contents to SaveOptions on OK. Show loads
 * the settings into controls_ and the shortcut table into a new EditKeys, builds the dialog from
 * plain layout data and runs it modally with this object as its event handler. Check boxes, option
 * buttons, texts and the slider keep their state in the dialog until Ok reads them, while captured
 * keys go into controls_.dropper or editKeys_ as they arrive. Cancel therefore only has to close.
 * A group's controls are addressed by first id and index, and building, filling and reading must
 * agree on that index.
 */
#include "windows/options/options_dialog.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "settings/ini.h"
#include "settings/settings.h"

namespace quelda {

using C = OptionControl;

namespace {

// Client area, tab strip and pages in pixels.
constexpr int kClientWidth = 337;
constexpr int kClientHeight = 328;
const Rect kTabStrip = Rect::fromSize(8, 8, 321, 257);
// The pages start below the tab row: Qt's tabs are taller than the 18 pixels the layout
// was drawn for, and a page over them would cover the tabs and take their clicks. The
// lowest control then ends at 249, inside the strip (265).
const Rect kPages = Rect::fromSize(16, 40, 305, 209);
// The etched line lies 12 pixels below the tab strip, as wide as the strip.
constexpr int kSeparatorY = 8 + 257 + 12;

// Page numbers are positions in tabTitles, so a new page needs its title at the same place in
// BuildOptionsLayout. TabChanged receives the same numbers and help looks its anchor up by them.
constexpr int kPageCopy = 0;
constexpr int kPageKey = 1;
constexpr int kPageWindow1 = 2;
constexpr int kPageWindow2 = 3;
constexpr int kPageDropper = 4;

/// The complement rows of the Copy page, top edges.
constexpr std::array<int, 3> kComCopyY{64, 81, 98};

// Collects the controls in the order they are added. It only refers to the captions, which must
// outlive it.
class LayoutBuilder {
  public:
    explicit LayoutBuilder(const OptionCaptions& captions) : captions_(captions) {}

    // The returned reference lets the caller set the rarer fields (align, columns, fixedPitch). It
    // points into the vector, so it is valid only until the next Add, which may move the elements.
    ControlLayout& Add(int id, ControlKind kind, int page, int parent, int x, int y, int w, int h,
                       std::string text = {}) {
        ControlLayout c;
        c.id = id;
        c.kind = kind;
        c.page = page;
        c.parent = parent;
        c.rect = Rect::fromSize(x, y, w, h);
        c.text = std::move(text);
        layout.controls.push_back(std::move(c));
        return layout.controls.back();
    }
    const std::string& T(std::string_view key) const { return captions_.Text(key); }

    DialogLayout layout;

  private:
    const OptionCaptions& captions_;
};

// Makes the caption key of a numbered control: "Header" and 0 give "Header0".
std::string Indexed(const char* key, std::size_t i) {
    return key + std::to_string(i);
}

/// The first checked button of a group of `count` ids from `first`, -1 for none.
int CheckedIndex(const Dialog& d, OptionControl first, int count) {
    for (int i = 0; i < count; ++i)
        if (d.Checked(ControlId(first, i))) return i;
    return -1;
}

// Writes each button of the group, the unchecked ones too, so an index outside 0..count-1, such as
// -1, clears the group.
void CheckIndex(Dialog& d, OptionControl first, int count, int index) {
    for (int i = 0; i < count; ++i) d.SetChecked(ControlId(first, i), i == index);
}

// The code form group: the three old forms' buttons, then a row of the five CSS ones.
constexpr int kOldCodeForms = 3;
constexpr int kCssCodeForms = static_cast<int>(kWayTextValues.size()) - kOldCodeForms;

// Joins both groups into one index: the third CSS button is 2 in its own group and 3 + 2 = 5 here.
// The result is -1 only when neither group has a checked button.
int CheckedCodeForm(const Dialog& d) {
    const int old = CheckedIndex(d, C::CodeFormatOptions, kOldCodeForms);
    if (old >= 0) return old;
    const int css = CheckedIndex(d, C::CssFormatOptions, kCssCodeForms);
    return css >= 0 ? kOldCodeForms + css : -1;
}

// The reverse of CheckedCodeForm. Index 5 is outside the old group, which is cleared, and checks
// CSS button 2; index 1 gives the CSS group -2, which clears that one.
void CheckCodeForm(Dialog& d, int index) {
    CheckIndex(d, C::CodeFormatOptions, kOldCodeForms, index);
    CheckIndex(d, C::CssFormatOptions, kCssCodeForms, index - kOldCodeForms);
}

}  // namespace

// Page -1 places a control on the dialog itself, visible beside every page; parent 0 means that it
// lies in no frame. Positions count from the page's corner, or from the frame's corner for a
// control with a parent.
DialogLayout BuildOptionsLayout(const OptionCaptions& captions) {
    using K = ControlKind;
    LayoutBuilder b(captions);
    DialogLayout& s = b.layout;
    s.caption = kOptionsCaption;
    s.width = kClientWidth;
    s.height = kClientHeight;
    s.tabStrip = kTabStrip;
    s.pages = kPages;
    s.tabTitles = {b.T("TSCopy"), b.T("TSKey"), b.T("TSWin1"), b.T("TSWin2"), b.T("TSPick")};

    // Its top is 8 + 257 + 12 = 277, so with a height of 2 it ends at 279, above the buttons at
    // 288.
    b.Add(ControlId(C::Separator), K::Separator, -1, 0, kTabStrip.left, kSeparatorY,
          kTabStrip.width(), 2);
    b.Add(ControlId(C::Ok), K::Button, -1, 0, 16, 288, 97, 33, b.T("OK"));
    b.Add(ControlId(C::Cancel), K::Button, -1, 0, 120, 288, 97, 33, b.T("Cancel"));
    b.Add(ControlId(C::Help), K::Button, -1, 0, 224, 288, 97, 33, b.T("Help"));

    // Page 0, "Copy"
    constexpr int p0 = kPageCopy;
    b.Add(ControlId(C::WithoutHashCheck), K::CheckBox, p0, 0, 8, 8, 137, 17, b.T("WithoutSharp"));
    b.Add(ControlId(C::ContrastCheck), K::CheckBox, p0, 0, 152, 8, 145, 17, b.T("Contrast"));
    b.Add(ControlId(C::CopyBothLabel), K::Label, p0, 0, 8, 40, 73, 17, b.T("CopyBoth"));
    b.Add(ControlId(C::CopyBothOuterLabel), K::Label, p0, 0, 80, 40, 73, 17, b.T("CopyBothO"))
        .align = Align::Right;
    b.Add(ControlId(C::CopyBothBox), K::TextBox, p0, 0, 160, 40, 49, 18);
    b.Add(ControlId(C::CopyBothInnerLabel), K::Label, p0, 0, 216, 40, 81, 17, b.T("CopyBothI"));
    for (std::size_t k = 0; k < 3; ++k) {
        // Ids count from 0 but the captions from 1: row 0 takes "ComCopy1".
        const int y = kComCopyY[k];
        const int i = static_cast<int>(k);
        b.Add(ControlId(C::ComplementLabels, i), K::Label, p0, 0, 8, y, 65, 17,
              b.T(Indexed("ComCopy", k + 1)));
        b.Add(ControlId(C::ComplementHeadBoxes, i), K::TextBox, p0, 0, 72, y, 81, 18);
        b.Add(ControlId(C::ComplementMiddleLabels, i), K::Label, p0, 0, 152, y, 65, 17,
              b.T("ComCopyM"))
            .align = Align::Center;
        b.Add(ControlId(C::ComplementTailBoxes, i), K::TextBox, p0, 0, 216, y, 81, 18);
    }
    b.Add(ControlId(C::HeaderFrame), K::Frame, p0, 0, 8, 128, 289, 73, b.T("Header"));
    {
        struct Place {
            int x, y, w;
        };
        // Listed by option index, not by position: 0 and 4 form the left column, 1 to 3 the right
        // one. Reordering the places moves the buttons without changing what an index stands for.
        constexpr std::array<Place, 5> kHeaderPlaces{
            {{16, 16, 113}, {144, 16, 121}, {144, 32, 121}, {144, 48, 121}, {16, 32, 121}}};
        for (std::size_t i = 0; i < kHeaderPlaces.size(); ++i) {
            const Place& p = kHeaderPlaces[i];
            b.Add(ControlId(C::HeaderOptions, static_cast<int>(i)), K::OptionButton, p0,
                  ControlId(C::HeaderFrame), p.x, p.y, p.w, 17, b.T(Indexed("Header", i)));
        }
    }

    // Page 1, "Shortcut Key"
    constexpr int p1 = kPageKey;
    b.Add(ControlId(C::KeysCheck), K::CheckBox, p1, 0, 8, 8, 289, 17, b.T("Key"));
    {
        // The reference is used up before the next Add, as it has to be.
        ControlLayout& list = b.Add(ControlId(C::KeyList), K::ReportList, p1, 0, 8, 32, 289, 97);
        list.columns = {b.T("LVName"), b.T("LVKey")};
        list.columnWidths = {96, 133};
    }
    b.Add(ControlId(C::MoveUpButton), K::Button, p1, 0, 120, 136, 49, 25, b.T("CmdLift"));
    b.Add(ControlId(C::MoveDownButton), K::Button, p1, 0, 176, 136, 49, 25, b.T("CmdDrop"));
    b.Add(ControlId(C::DeleteButton), K::Button, p1, 0, 232, 136, 65, 25, b.T("CmdDelete"));
    b.Add(ControlId(C::ActionCombo), K::ComboBox, p1, 0, 8, 176, 121, 20);
    b.Add(ControlId(C::KeyBox), K::KeyBox, p1, 0, 129, 176, 97, 18);
    b.Add(ControlId(C::AddButton), K::Button, p1, 0, 232, 176, 65, 25, b.T("CmdAdd"));

    // Page 2, "Window(1)"
    constexpr int p2 = kPageWindow1;
    b.Add(ControlId(C::CodeFormatFrame), K::Frame, p2, 0, 8, 8, 289, 73, b.T("WayText"));
    // Four rows of 14 pixels: the three old forms, then the five CSS forms side by side.
    for (std::size_t i = 0; i < kOldCodeForms; ++i) {
        // Fixed pitch, so that the examples line up.
        b.Add(ControlId(C::CodeFormatOptions, static_cast<int>(i)), K::OptionButton, p2,
              ControlId(C::CodeFormatFrame), 8, 14 + 14 * static_cast<int>(i), 273, 15,
              b.T(Indexed("WayText", i)))
            .fixedPitch = true;
    }
    {
        struct Place {
            int x, w;
        };
        // These share the frame with the old forms, whose rows start at 14, 28 and 42; the CSS row
        // follows at 56 and ends at 71, inside the frame's height of 73. The last button ends at
        // 221 + 60 = 281 of 289.
        constexpr std::array<Place, kCssCodeForms> kCssPlaces{
            {{8, 73}, {83, 44}, {129, 44}, {175, 44}, {221, 60}}};
        for (std::size_t i = 0; i < kCssPlaces.size(); ++i)
            b.Add(ControlId(C::CssFormatOptions, static_cast<int>(i)), K::OptionButton, p2,
                  ControlId(C::CodeFormatFrame), kCssPlaces[i].x, 56, kCssPlaces[i].w, 15,
                  b.T(Indexed("WayText", kOldCodeForms + i)))
                .fixedPitch = true;
    }
    b.Add(ControlId(C::TranslucentFrame), K::Frame, p2, 0, 8, 88, 289, 81);
    // On the page, not in the frame: it lies on the frame's top edge as its title and
    // stays usable while the frame is disabled.
    b.Add(ControlId(C::TranslucentCheck), K::CheckBox, p2, 0, 16, 88, 249, 17, b.T("Trans"));
    {
        // Measured from the frame, so it starts at 88 + 24 = 112 on the page, clear of the check
        // box that ends at 105.
        ControlLayout& slider = b.Add(ControlId(C::TranslucencySlider), K::Slider, p2,
                                      ControlId(C::TranslucentFrame), 8, 24, 273, 33);
        slider.minimum = 0;
        slider.maximum = 100;
    }
    b.Add(ControlId(C::FadeCheck), K::CheckBox, p2, ControlId(C::TranslucentFrame), 16, 56, 257, 17,
          b.T("Fade"));
    b.Add(ControlId(C::WebSafeCheck), K::CheckBox, p2, 0, 8, 176, 177, 17, b.T("Safe"));
    b.Add(ControlId(C::SnapDistanceLabel), K::Label, p2, 0, 184, 176, 113, 17, b.T("Snap")).align =
        Align::Right;
    b.Add(ControlId(C::OnTopCheck), K::CheckBox, p2, 0, 8, 192, 177, 17, b.T("Front"));
    // Ends at 191 + 18 = 209, exactly the height of kPages; the HSB frame of the next page ends
    // there too. Anything lower would leave the page.
    b.Add(ControlId(C::SnapDistanceBox), K::TextBox, p2, 0, 248, 191, 49, 18);

    // Page 3, "Window(2)"
    constexpr int p3 = kPageWindow2;
    // Left edges of the option columns, 64 pixels apart. A row of three, as for the scroll
    // buttons, leaves the last column empty, and a row of more than four would read past the
    // array.
    constexpr std::array<int, 4> kRowX{16, 80, 144, 208};
    auto speedRow = [&](OptionControl frame, OptionControl first, const char* key,
                        std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            b.Add(ControlId(first, static_cast<int>(i)), K::OptionButton, p3, ControlId(frame),
                  kRowX[i], 16, 65, 17, b.T(Indexed(key, i)));
    };
    b.Add(ControlId(C::TipScrollFrame), K::Frame, p3, 0, 8, 8, 289, 41, b.T("ToolTipScroll"));
    speedRow(C::TipScrollFrame, C::TipScrollOptions, "ToolTipScroll", 4);
    b.Add(ControlId(C::TipWaitFrame), K::Frame, p3, 0, 8, 56, 289, 41, b.T("ToolTipWait"));
    speedRow(C::TipWaitFrame, C::TipWaitOptions, "ToolTipWait", 4);
    b.Add(ControlId(C::ScrollButtonFrame), K::Frame, p3, 0, 8, 104, 289, 41, b.T("ScrollButton"));
    speedRow(C::ScrollButtonFrame, C::ScrollButtonOptions, "ScrollButton", 3);
    b.Add(ControlId(C::HsbSizeFrame), K::Frame, p3, 0, 8, 152, 289, 57, b.T("HSB"));
    {
        // Filled by columns: options 0 and 1 stand on the left, 2 and 3 on the right.
        constexpr std::array<Point, 4> kHsbPlaces{{{16, 16}, {16, 32}, {144, 16}, {144, 32}}};
        for (std::size_t i = 0; i < kHsbPlaces.size(); ++i)
            b.Add(ControlId(C::HsbSizeOptions, static_cast<int>(i)), K::OptionButton, p3,
                  ControlId(C::HsbSizeFrame), kHsbPlaces[i].x, kHsbPlaces[i].y, 121, 17,
                  b.T(Indexed("HSB", i)));
    }

    // Page 4, "Pick" (the dropper)
    constexpr int p4 = kPageDropper;
    b.Add(ControlId(C::PickSizeFrame), K::Frame, p4, 0, 8, 8, 289, 73, b.T("PickSize"));
    // Rows at 16, 32 and 48, in the order of kPickSideValues, because the button's index is looked
    // up in that array.
    for (int i = 0; i < 3; ++i)
        b.Add(ControlId(C::PickSizeOptions, i), K::OptionButton, p4, ControlId(C::PickSizeFrame),
              16, 16 + 16 * i, 257, 17, b.T(Indexed("PickSize", static_cast<std::size_t>(i))));
    b.Add(ControlId(C::PickKeyCheck), K::CheckBox, p4, 0, 8, 96, 185, 17, b.T("PickKey"));
    b.Add(ControlId(C::PickKeyBox), K::KeyBox, p4, 0, 200, 96, 97, 18);
    b.Add(ControlId(C::PickKeyNote), K::Label, p4, 0, 8, 120, 289, 17, b.T("PickKeyNote"));
    // The layout is a member of the local builder, not a local variable itself, so without the
    // move it would be copied.
    return std::move(b.layout);
}

// ---------------------------------------------------------------------------

OptionsDialog::OptionsDialog(Platform& platform, Window& mainWindow, ProgramServices& host,
                             Settings& settings, const ColourSlots& slots, OptionsPaths paths,
                             Captions captions)
    : platform_(platform),
      mainWindow_(mainWindow),
      host_(host),
      settings_(settings),
      slots_(slots),
      paths_(std::move(paths)),
      captions_(std::move(captions)) {}

OptionsDialog::~OptionsDialog() = default;

// Runs the dialog once from start to end. The working copies are made first because Fill reads
// them, and Fill comes before RunModal, which returns only when the dialog has been closed.
void OptionsDialog::Show() {
    const OptionCaptions captions = OptionTexts(captions_);
    const Settings& s = settings_;
    // The values come from three places: the settings, the running program through host_, and HSBW
    // straight from the data ini file.
    controls_ =
        LoadOptionValues(s, host_.ShortcutKeys(), host_.ToolTipInterval(), host_.ScrollInterval(),
                         IniGetInt(paths_.dataIni, kGeneral, "HSBW"));
    // A fresh copy for each run, so that key edits dropped by Cancel do not come back.
    editKeys_ = std::make_unique<EditKeys>(host_.ShortcutKeys(), ActionNames(captions_));
    dialog_ = platform_.CreateDialog(BuildOptionsLayout(captions), mainWindow_);
    // Without a dialog nothing is shown and no setting has been touched.
    if (!dialog_) return;
    dialog_->SetHandler(this);
    Fill();
    dialog_->SetPage(kPageCopy);
    dialog_->RunModal(s.onTop != kFalse);
    // dialog_ still exists after the modal run; from here on it no longer reports to this object.
    dialog_->SetHandler(nullptr);
}

// Copies controls_ and editKeys_ into the dialog. The shortcut key box is left alone: a new
// EditKeys has no key text yet, so Add does nothing until a key is captured or a row clicked.
void OptionsDialog::Fill() {
    Dialog& d = *dialog_;
    const OptionControls& c = controls_;
    d.SetChecked(ControlId(C::WithoutHashCheck), c.withoutSharp);
    d.SetChecked(ControlId(C::ContrastCheck), c.contrast);
    d.SetText(ControlId(C::CopyBothBox), c.copyBoth);
    for (int k = 0; k < 3; ++k) {
        d.SetText(ControlId(C::ComplementHeadBoxes, k),
                  c.complement[static_cast<std::size_t>(k)][0]);
        d.SetText(ControlId(C::ComplementTailBoxes, k),
                  c.complement[static_cast<std::size_t>(k)][1]);
    }
    CheckIndex(d, C::HeaderOptions, 5, c.header);

    // The items go in before the selection, which is an index into them.
    d.SetItems(ControlId(C::ActionCombo), editKeys_->ActionNames());
    d.SetValue(ControlId(C::ActionCombo), editKeys_->ComboSelection());
    d.SetChecked(ControlId(C::KeysCheck), c.keyOn);
    ShowKeyRows();

    CheckCodeForm(d, c.wayText);
    // Where transEnabled is false the box shows unchecked, whatever the setting says, and is
    // disabled below.
    d.SetChecked(ControlId(C::TranslucentCheck), c.transEnabled && c.trans);
    d.SetChecked(ControlId(C::FadeCheck), c.fade);
    d.SetValue(ControlId(C::TranslucencySlider), c.slider);
    d.SetEnabled(ControlId(C::TranslucentCheck), c.transEnabled);
    // Has to follow the SetChecked of TranslucentCheck, since it reads the state back from the
    // dialog.
    ShowTransEnabled();
    d.SetChecked(ControlId(C::WebSafeCheck), c.safe);
    d.SetChecked(ControlId(C::OnTopCheck), c.front);
    d.SetText(ControlId(C::SnapDistanceBox), c.snap);

    CheckIndex(d, C::TipScrollOptions, 4, c.toolScroll);
    CheckIndex(d, C::TipWaitOptions, 4, c.toolWait);
    CheckIndex(d, C::ScrollButtonOptions, 3, c.scrollButton);
    CheckIndex(d, C::HsbSizeOptions, 4, c.hsb);

    // A side that no button has arrives as -1 and leaves all three unchecked; if the user picks
    // none, OK keeps the side in use.
    CheckIndex(d, C::PickSizeOptions, 3, c.dropper.side);
    d.SetChecked(ControlId(C::PickKeyCheck), c.dropper.globalKey);
    d.SetText(ControlId(C::PickKeyBox), GlobalKeyText(c.dropper));
}

// Rebuilds the whole list from editKeys_, then sets the selection again, because replaced rows
// cannot be relied on to keep it. Rows() returns a copy, so its strings may be moved out.
void OptionsDialog::ShowKeyRows() {
    std::vector<std::vector<std::string>> rows;
    for (EditKeys::Row& r : editKeys_->Rows())
        rows.push_back({std::move(r.name), std::move(r.key)});
    dialog_->SetRows(ControlId(C::KeyList), rows);
    dialog_->SelectRow(ControlId(C::KeyList), editKeys_->SelectedRow());
}

void OptionsDialog::ShowTransEnabled() {
    // Both conditions count: a checked box alone does not enable the slider and the fade box where
    // transEnabled is false. The check box itself is not touched here, so the user can always
    // switch it back on if it was enabled.
    const bool on = dialog_->Checked(ControlId(C::TranslucentCheck)) && controls_.transEnabled;
    dialog_->SetEnabled(ControlId(C::TranslucentFrame), on);
    dialog_->SetEnabled(ControlId(C::TranslucencySlider), on);
    dialog_->SetEnabled(ControlId(C::FadeCheck), on);
}

// Takes over what only the dialog knows. The pick key's code and mask are already in
// controls_.dropper and the shortcut rows in editKeys_, so neither is read here. An option group
// without a checked button gives -1.
void OptionsDialog::ReadControls() {
    const Dialog& d = *dialog_;
    OptionControls& c = controls_;
    c.withoutSharp = d.Checked(ControlId(C::WithoutHashCheck));
    c.contrast = d.Checked(ControlId(C::ContrastCheck));
    c.copyBoth = d.Text(ControlId(C::CopyBothBox));
    for (int k = 0; k < 3; ++k) {
        c.complement[static_cast<std::size_t>(k)][0] = d.Text(ControlId(C::ComplementHeadBoxes, k));
        c.complement[static_cast<std::size_t>(k)][1] = d.Text(ControlId(C::ComplementTailBoxes, k));
    }
    c.header = CheckedIndex(d, C::HeaderOptions, 5);
    c.keyOn = d.Checked(ControlId(C::KeysCheck));
    c.wayText = CheckedCodeForm(d);
    // Where transEnabled is false this reads the unchecked state Fill gave the box, not the stored
    // setting; transEnabled itself stays in controls_ for SaveOptions to see.
    c.trans = d.Checked(ControlId(C::TranslucentCheck));
    c.fade = d.Checked(ControlId(C::FadeCheck));
    c.slider = d.Value(ControlId(C::TranslucencySlider));
    c.safe = d.Checked(ControlId(C::WebSafeCheck));
    c.front = d.Checked(ControlId(C::OnTopCheck));
    c.snap = d.Text(ControlId(C::SnapDistanceBox));
    c.toolScroll = CheckedIndex(d, C::TipScrollOptions, 4);
    c.toolWait = CheckedIndex(d, C::TipWaitOptions, 4);
    c.scrollButton = CheckedIndex(d, C::ScrollButtonOptions, 3);
    c.hsb = CheckedIndex(d, C::HsbSizeOptions, 4);
    c.dropper.side = CheckedIndex(d, C::PickSizeOptions, 3);
    c.dropper.globalKey = d.Checked(ControlId(C::PickKeyCheck));
}

// Reading comes first, since SaveOptions sees controls_ and not the dialog. A failed save still
// closes the dialog, and the message goes to the program's tooltip, which does not depend on it.
void OptionsDialog::Ok() {
    ReadControls();
    // The values are in use either way; the user must know they will not come back.
    if (!SaveOptions(controls_, *editKeys_, host_, settings_, slots_, paths_))
        host_.SetToolTip(kOptionsNotSavedText, kReportHold);
    dialog_->SetText(ControlId(C::SnapDistanceBox), controls_.snap);
    dialog_->Close();
}

// The four buttons that change the shortcut rows break out of the switch to redraw the list; the
// other cases return, as they leave the rows as they are.
void OptionsDialog::Clicked(int id) {
    Dialog& d = *dialog_;
    EditKeys& keys = *editKeys_;
    switch (static_cast<OptionControl>(id)) {
        case C::Ok:
            Ok();
            return;
        case C::Cancel:
            d.Close();
            return;
        case C::Help:
            HelpRequested();
            return;
        case C::TranslucentCheck:
            ShowTransEnabled();
            return;
        case C::ActionCombo:
            // Only remembered for the next Add; the selected row keeps its command.
            keys.ChooseAction(d.Value(ControlId(C::ActionCombo)));
            return;
        case C::KeyList:
            keys.ClickRow(d.SelectedRow(ControlId(C::KeyList)));
            // A click that selects no row leaves the combo box and the key box as they were.
            if (keys.SelectedRow() < 0) return;
            d.SetValue(ControlId(C::ActionCombo), keys.ComboSelection());
            d.SetText(ControlId(C::KeyBox), keys.KeyText());
            return;
        case C::AddButton:
            // The list's selection may have moved without a click (arrow keys).
            keys.SelectRow(d.SelectedRow(ControlId(C::KeyList)));
            keys.Add();
            break;
        case C::DeleteButton:
            keys.SelectRow(d.SelectedRow(ControlId(C::KeyList)));
            keys.Delete();
            break;
        case C::MoveUpButton:
            keys.SelectRow(d.SelectedRow(ControlId(C::KeyList)));
            keys.Up();
            break;
        case C::MoveDownButton:
            keys.SelectRow(d.SelectedRow(ControlId(C::KeyList)));
            keys.Down();
            break;
        default:
            // Other controls need no action on a click: ReadControls collects their state on OK.
            return;
    }
    ShowKeyRows();
}

// Remembered for HelpRequested, which opens the help at the part for this page.
void OptionsDialog::TabChanged(int page) {
    clickedPage_ = page;
}

// Serves both key boxes, told apart by id. Neither path saves anything: the key waits in the
// working copies until OK.
void OptionsDialog::KeyCaptured(int id, int keyCode, int shift) {
    if (id == ControlId(C::PickKeyBox)) {
        // A refused key, such as Shift alone, changes neither the controls nor the text, so the
        // box goes on showing the key that would be stored.
        if (CaptureGlobalKey(controls_.dropper, keyCode, shift))
            dialog_->SetText(ControlId(C::PickKeyBox), GlobalKeyText(controls_.dropper));
        return;
    }
    if (id != ControlId(C::KeyBox)) return;
    // No filter here, unlike the pick key: a modifier alone is taken too. The key is bound to a
    // command only when Add is clicked.
    editKeys_->Capture(keyCode, shift);
    dialog_->SetText(ControlId(C::KeyBox), editKeys_->KeyText());
}

// Reached from the Help button through Clicked as well as from the dialog's own help request.
void OptionsDialog::HelpRequested() {
    host_.OpenHelp(OptionsHelpAnchor(clickedPage_));
}

// Closes without ReadControls or SaveOptions, so it discards the changes just as Cancel does.
void OptionsDialog::CloseRequested() {
    dialog_->Close();
}

// ---------------------------------------------------------------------------

void ShowOptionsDialog(Platform& platform, Window& mainWindow, ProgramServices& host,
                       Settings& settings, const ColourSlots& slots, const OptionsPaths& paths,
                       const Captions& captions) {
    // The form lives for one run only and takes its own copies of the paths and captions; the
    // other arguments are held by reference and must last until Show returns.
    OptionsDialog form(platform, mainWindow, host, settings, slots, paths, captions);
    form.Show();
}

}  // namespace quelda
