#include "windows/options/options_dialog.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "settings/ini.h"
#include "settings/settings.h"

namespace quelda {

using namespace optn;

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

constexpr int kPageCopy = 0;
constexpr int kPageKey = 1;
constexpr int kPageWindow1 = 2;
constexpr int kPageWindow2 = 3;

/// The complement rows of the Copy page, top edges.
constexpr std::array<int, 3> kComCopyY{64, 81, 98};

class LayoutBuilder {
  public:
    explicit LayoutBuilder(const OptionCaptions& captions) : captions_(captions) {}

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

std::string Indexed(const char* key, std::size_t i) {
    return key + std::to_string(i);
}

/// The first checked button of a group of `count` ids from `first`, -1 for none.
int CheckedIndex(const Dialog& d, int first, int count) {
    for (int i = 0; i < count; ++i)
        if (d.Checked(first + i)) return i;
    return -1;
}

void CheckIndex(Dialog& d, int first, int count, int index) {
    for (int i = 0; i < count; ++i) d.SetChecked(first + i, i == index);
}

}  // namespace

DialogLayout BuildOptionsLayout(const OptionCaptions& captions) {
    using K = ControlKind;
    LayoutBuilder b(captions);
    DialogLayout& s = b.layout;
    s.caption = kOptionsCaption;
    s.width = kClientWidth;
    s.height = kClientHeight;
    s.tabStrip = kTabStrip;
    s.pages = kPages;
    s.tabTitles = {b.T("TSCopy"), b.T("TSKey"), b.T("TSWin1"), b.T("TSWin2")};

    b.Add(kSeparator, K::Separator, -1, 0, kTabStrip.left, kSeparatorY, kTabStrip.width(), 2);
    b.Add(kCmdOK, K::Button, -1, 0, 16, 288, 97, 33, b.T("OK"));
    b.Add(kCmdCancel, K::Button, -1, 0, 120, 288, 97, 33, b.T("Cancel"));
    b.Add(kCmdHelp, K::Button, -1, 0, 224, 288, 97, 33, b.T("Help"));

    // Page 0, "Copy"
    constexpr int p0 = kPageCopy;
    b.Add(kChkWithoutSharp, K::CheckBox, p0, 0, 8, 8, 273, 17, b.T("WithoutSharp"));
    b.Add(kLblCopyBoth, K::Label, p0, 0, 8, 40, 73, 17, b.T("CopyBoth"));
    b.Add(kLblCopyBothO, K::Label, p0, 0, 80, 40, 73, 17, b.T("CopyBothO")).align = Align::Right;
    b.Add(kTxtCopyBoth, K::TextBox, p0, 0, 160, 40, 49, 18);
    b.Add(kLblCopyBothI, K::Label, p0, 0, 216, 40, 81, 17, b.T("CopyBothI"));
    for (std::size_t k = 0; k < 3; ++k) {
        const int y = kComCopyY[k];
        const int i = static_cast<int>(k);
        b.Add(kLblComCopy0 + i, K::Label, p0, 0, 8, y, 65, 17, b.T(Indexed("ComCopy", k + 1)));
        b.Add(kTxtComCopyHead0 + i, K::TextBox, p0, 0, 72, y, 81, 18);
        b.Add(kLblComCopyM0 + i, K::Label, p0, 0, 152, y, 65, 17, b.T("ComCopyM")).align =
            Align::Center;
        b.Add(kTxtComCopyTail0 + i, K::TextBox, p0, 0, 216, y, 81, 18);
    }
    b.Add(kFmHeader, K::Frame, p0, 0, 8, 128, 289, 73, b.T("Header"));
    {
        struct Place {
            int x, y, w;
        };
        constexpr std::array<Place, 5> kHeaderPlaces{
            {{16, 16, 113}, {144, 16, 121}, {144, 32, 121}, {144, 48, 121}, {16, 32, 121}}};
        for (std::size_t i = 0; i < kHeaderPlaces.size(); ++i) {
            const Place& p = kHeaderPlaces[i];
            b.Add(kOptHeader0 + static_cast<int>(i), K::OptionButton, p0, kFmHeader, p.x, p.y, p.w,
                  17, b.T(Indexed("Header", i)));
        }
    }

    // Page 1, "Shortcut Key"
    constexpr int p1 = kPageKey;
    b.Add(kChkKey, K::CheckBox, p1, 0, 8, 8, 289, 17, b.T("Key"));
    {
        ControlLayout& list = b.Add(kLVKey, K::ReportList, p1, 0, 8, 32, 289, 97);
        list.columns = {b.T("LVName"), b.T("LVKey")};
        list.columnWidths = {96, 133};
    }
    b.Add(kCmdLift, K::Button, p1, 0, 120, 136, 49, 25, b.T("CmdLift"));
    b.Add(kCmdDrop, K::Button, p1, 0, 176, 136, 49, 25, b.T("CmdDrop"));
    b.Add(kCmdDelete, K::Button, p1, 0, 232, 136, 65, 25, b.T("CmdDelete"));
    b.Add(kCmbKey, K::ComboBox, p1, 0, 8, 176, 121, 20);
    b.Add(kTxtKey, K::KeyBox, p1, 0, 129, 176, 97, 18);
    b.Add(kCmdAdd, K::Button, p1, 0, 232, 176, 65, 25, b.T("CmdAdd"));

    // Page 2, "Window(1)"
    constexpr int p2 = kPageWindow1;
    b.Add(kFmWayText, K::Frame, p2, 0, 8, 8, 289, 73, b.T("WayText"));
    for (std::size_t i = 0; i < 3; ++i) {
        // Fixed pitch, so that the examples line up.
        b.Add(kOptWayText0 + static_cast<int>(i), K::OptionButton, p2, kFmWayText, 8,
              16 + 16 * static_cast<int>(i), 273, 17, b.T(Indexed("WayText", i)))
            .fixedPitch = true;
    }
    b.Add(kFmTrans, K::Frame, p2, 0, 8, 88, 289, 81);
    // On the page, not in the frame: it lies on the frame's top edge as its title and
    // stays usable while the frame is disabled.
    b.Add(kChkTrans, K::CheckBox, p2, 0, 16, 88, 249, 17, b.T("Trans"));
    {
        ControlLayout& slider = b.Add(kSldTrans, K::Slider, p2, kFmTrans, 8, 24, 273, 33);
        slider.minimum = 0;
        slider.maximum = 100;
    }
    b.Add(kChkFade, K::CheckBox, p2, kFmTrans, 16, 56, 257, 17, b.T("Fade"));
    b.Add(kChkSafe, K::CheckBox, p2, 0, 8, 176, 177, 17, b.T("Safe"));
    b.Add(kLblSnap, K::Label, p2, 0, 184, 176, 113, 17, b.T("Snap")).align = Align::Right;
    b.Add(kChkFront, K::CheckBox, p2, 0, 8, 192, 177, 17, b.T("Front"));
    b.Add(kTxtSnap, K::TextBox, p2, 0, 248, 191, 49, 18);

    // Page 3, "Window(2)"
    constexpr int p3 = kPageWindow2;
    constexpr std::array<int, 4> kRowX{16, 80, 144, 208};
    auto speedRow = [&](int frame, int first, const char* key, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            b.Add(first + static_cast<int>(i), K::OptionButton, p3, frame, kRowX[i], 16, 65, 17,
                  b.T(Indexed(key, i)));
    };
    b.Add(kFmToolTipScroll, K::Frame, p3, 0, 8, 8, 289, 41, b.T("ToolTipScroll"));
    speedRow(kFmToolTipScroll, kOptToolScroll0, "ToolTipScroll", 4);
    b.Add(kFmToolTipWait, K::Frame, p3, 0, 8, 56, 289, 41, b.T("ToolTipWait"));
    speedRow(kFmToolTipWait, kOptToolWait0, "ToolTipWait", 4);
    b.Add(kFmScrollButton, K::Frame, p3, 0, 8, 104, 289, 41, b.T("ScrollButton"));
    speedRow(kFmScrollButton, kOptScrollButton0, "ScrollButton", 3);
    b.Add(kFmHSB, K::Frame, p3, 0, 8, 152, 289, 57, b.T("HSB"));
    {
        constexpr std::array<Point, 4> kHsbPlaces{{{16, 16}, {16, 32}, {144, 16}, {144, 32}}};
        for (std::size_t i = 0; i < kHsbPlaces.size(); ++i)
            b.Add(kOptHSB0 + static_cast<int>(i), K::OptionButton, p3, kFmHSB, kHsbPlaces[i].x,
                  kHsbPlaces[i].y, 121, 17, b.T(Indexed("HSB", i)));
    }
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

void OptionsDialog::Show() {
    const OptionCaptions captions = OptionTexts(captions_);
    const Settings& s = settings_;
    controls_ =
        LoadOptionValues(s, host_.ShortcutKeys(), host_.ToolTipInterval(), host_.ScrollInterval(),
                         IniGetInt(paths_.dataIni, kGeneral, "HSBW"));
    editKeys_ = std::make_unique<EditKeys>(host_.ShortcutKeys(), ActionNames(captions_));
    dialog_ = platform_.CreateDialog(BuildOptionsLayout(captions), mainWindow_);
    if (!dialog_) return;
    dialog_->SetHandler(this);
    Fill();
    dialog_->SetPage(kPageCopy);
    dialog_->RunModal(s.onTop != kFalse);
    dialog_->SetHandler(nullptr);
}

void OptionsDialog::Fill() {
    Dialog& d = *dialog_;
    const OptionControls& c = controls_;
    d.SetChecked(kChkWithoutSharp, c.withoutSharp);
    d.SetText(kTxtCopyBoth, c.copyBoth);
    for (int k = 0; k < 3; ++k) {
        d.SetText(kTxtComCopyHead0 + k, c.complement[static_cast<std::size_t>(k)][0]);
        d.SetText(kTxtComCopyTail0 + k, c.complement[static_cast<std::size_t>(k)][1]);
    }
    CheckIndex(d, kOptHeader0, 5, c.header);

    d.SetItems(kCmbKey, editKeys_->ActionNames());
    d.SetValue(kCmbKey, editKeys_->ComboSelection());
    d.SetChecked(kChkKey, c.keyOn);
    ShowKeyRows();

    CheckIndex(d, kOptWayText0, 3, c.wayText);
    d.SetChecked(kChkTrans, c.transEnabled && c.trans);
    d.SetChecked(kChkFade, c.fade);
    d.SetValue(kSldTrans, c.slider);
    d.SetEnabled(kChkTrans, c.transEnabled);
    ShowTransEnabled();
    d.SetChecked(kChkSafe, c.safe);
    d.SetChecked(kChkFront, c.front);
    d.SetText(kTxtSnap, c.snap);

    CheckIndex(d, kOptToolScroll0, 4, c.toolScroll);
    CheckIndex(d, kOptToolWait0, 4, c.toolWait);
    CheckIndex(d, kOptScrollButton0, 3, c.scrollButton);
    CheckIndex(d, kOptHSB0, 4, c.hsb);
}

void OptionsDialog::ShowKeyRows() {
    std::vector<std::vector<std::string>> rows;
    for (EditKeys::Row& r : editKeys_->Rows())
        rows.push_back({std::move(r.name), std::move(r.key)});
    dialog_->SetRows(kLVKey, rows);
    dialog_->SelectRow(kLVKey, editKeys_->SelectedRow());
}

void OptionsDialog::ShowTransEnabled() {
    const bool on = dialog_->Checked(kChkTrans) && controls_.transEnabled;
    dialog_->SetEnabled(kFmTrans, on);
    dialog_->SetEnabled(kSldTrans, on);
    dialog_->SetEnabled(kChkFade, on);
}

void OptionsDialog::ReadControls() {
    const Dialog& d = *dialog_;
    OptionControls& c = controls_;
    c.withoutSharp = d.Checked(kChkWithoutSharp);
    c.copyBoth = d.Text(kTxtCopyBoth);
    for (int k = 0; k < 3; ++k) {
        c.complement[static_cast<std::size_t>(k)][0] = d.Text(kTxtComCopyHead0 + k);
        c.complement[static_cast<std::size_t>(k)][1] = d.Text(kTxtComCopyTail0 + k);
    }
    c.header = CheckedIndex(d, kOptHeader0, 5);
    c.keyOn = d.Checked(kChkKey);
    c.wayText = CheckedIndex(d, kOptWayText0, 3);
    c.trans = d.Checked(kChkTrans);
    c.fade = d.Checked(kChkFade);
    c.slider = d.Value(kSldTrans);
    c.safe = d.Checked(kChkSafe);
    c.front = d.Checked(kChkFront);
    c.snap = d.Text(kTxtSnap);
    c.toolScroll = CheckedIndex(d, kOptToolScroll0, 4);
    c.toolWait = CheckedIndex(d, kOptToolWait0, 4);
    c.scrollButton = CheckedIndex(d, kOptScrollButton0, 3);
    c.hsb = CheckedIndex(d, kOptHSB0, 4);
}

void OptionsDialog::Ok() {
    ReadControls();
    // The values are in use either way; the user must know they will not come back.
    if (!SaveOptions(controls_, *editKeys_, host_, settings_, slots_, paths_))
        host_.SetToolTip(kOptionsNotSavedText, kReportHold);
    dialog_->SetText(kTxtSnap, controls_.snap);
    dialog_->Close();
}

void OptionsDialog::Clicked(int id) {
    Dialog& d = *dialog_;
    EditKeys& keys = *editKeys_;
    switch (id) {
        case kCmdOK:
            Ok();
            return;
        case kCmdCancel:
            d.Close();
            return;
        case kCmdHelp:
            HelpRequested();
            return;
        case kChkTrans:
            ShowTransEnabled();
            return;
        case kCmbKey:
            keys.ChooseAction(d.Value(kCmbKey));
            return;
        case kLVKey:
            keys.ClickRow(d.SelectedRow(kLVKey));
            if (keys.SelectedRow() < 0) return;
            d.SetValue(kCmbKey, keys.ComboSelection());
            d.SetText(kTxtKey, keys.KeyText());
            return;
        case kCmdAdd:
            // The list's selection may have moved without a click (arrow keys).
            keys.SelectRow(d.SelectedRow(kLVKey));
            keys.Add();
            break;
        case kCmdDelete:
            keys.SelectRow(d.SelectedRow(kLVKey));
            keys.Delete();
            break;
        case kCmdLift:
            keys.SelectRow(d.SelectedRow(kLVKey));
            keys.Up();
            break;
        case kCmdDrop:
            keys.SelectRow(d.SelectedRow(kLVKey));
            keys.Down();
            break;
        default:
            return;
    }
    ShowKeyRows();
}

void OptionsDialog::TabChanged(int page) {
    clickedPage_ = page;
}

void OptionsDialog::KeyCaptured(int id, int keyCode, int shift) {
    if (id != kTxtKey) return;
    editKeys_->Capture(keyCode, shift);
    dialog_->SetText(kTxtKey, editKeys_->KeyText());
}

void OptionsDialog::HelpRequested() {
    host_.OpenHelp(OptionsHelpAnchor(clickedPage_));
}

void OptionsDialog::CloseRequested() {
    dialog_->Close();
}

// ---------------------------------------------------------------------------

void ShowOptionsDialog(Platform& platform, Window& mainWindow, ProgramServices& host,
                       Settings& settings, const ColourSlots& slots, const OptionsPaths& paths,
                       const Captions& captions) {
    OptionsDialog form(platform, mainWindow, host, settings, slots, paths, captions);
    form.Show();
}

}  // namespace quelda
