/*
 * Builds and runs the main window: it paints the skin, the two colour slots and their code texts,
 * scrolls a message line, and turns mouse, key and tray input into calls on the module mdl_. Slot
 * colours and the focus live in mdl_, and this window mirrors them. The array buttons_ is shared
 * by drawing and hit testing; each entry holds a rectangle and a state, except that the state of
 * entry 6 is the message's scroll position. Form_Load must run before the other drawing, slot and
 * message methods, because it creates the window, boxes, label and timer they use. Calls into mdl_
 * that run an action can destroy this object, so they come last in their handlers.
 */
#include "windows/main/frmmain.h"

#include <cstdlib>
#include <vector>

#include "colour/colour.h"
#include "commands/copytext.h"
#include "resources/builtin.h"
#include "settings/captions.h"
#include "settings/ini.h"
#include "windows/hsb/hsb.h"
#include "windows/main/mdlmain.h"

namespace quelda {

namespace {

constexpr const char* kCaption = "Quelda - Main";

// Inner swatch before the outer swatch that contains it; the message line (6) is
// never hit.
constexpr std::array<int, 10> kHitOrder = {3, 2, 4, 5, 7, 8, 9, 10, 0, 1};

// These are indexes into buttons_ and toolTexts_. Code below also computes with them: kOuterCopy +
// i gives the copy box of slot i, and MouseUp passes 7 to 10 on as action numbers, so renumbering
// changes behaviour.
constexpr int kClose = 0, kMinimum = 1, kOuterSwatch = 2, kInnerSwatch = 3, kOuterCopy = 4,
              kInnerCopy = 5, kFirstTool = 7, kLastTool = 10;

// Code boxes: 70 x 12 at x 41, y 91 (outer) and 110 (inner).
constexpr int kTxtX = 41, kTxtW = 70, kTxtH = 12;
// Indexed by slot: 0 is outer, 1 is inner.
constexpr std::array<int, 2> kTxtY = {91, 110};
// The message line.
constexpr int kLblX = 51, kLblY = 135, kLblH = 12;

// Fallback texts indexed by area number. The last one, index 11, is shown when the pointer is over
// no area.
const std::vector<std::string> kBuiltInTexts = {
    "Close", "Minimum", "Outer Color", "Inner Color", "Copy Outer Color", "Copy Inner Color",
    "",      "HSB",     "Sample",      "Favorite",    "Others",           "Quelda",
};

/// The text split into UTF-8 characters, so that scrolling never cuts one in half.
std::vector<std::string> Characters(const std::string& text) {
    // The pieces joined again always give back the input byte for byte, even when it is not valid
    // UTF-8.
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        // A sequence cut off at the end of the text is shortened, so the scan below cannot read
        // past the end.
        if (i + n > text.size()) n = text.size() - i;
        // The length promised by the lead byte holds only as far as continuation bytes follow. For
        // E2 82 41, n is 3 but k stops at 2, and 41 becomes a character of its own. Starting k at
        // 1 guarantees progress on a stray byte.
        std::size_t k = 1;
        while (k < n && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) ++k;
        chars.push_back(text.substr(i, k));
        i += k;
    }
    return chars;
}

// Takes the half-open range from..to. A bound past the end is harmless, and from >= to gives an
// empty string; ScrollMessage relies on both.
std::string Join(const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
    return out;
}

/// A twips coordinate kept inside [0, limit - size] the way the stored position is
/// corrected: below 0 goes to 0, past the far edge goes flush with it.
long long ClampTwips(long long pos, long long size, long long limit) {
    if (pos < 0) return 0;
    // With size 200 and limit 1000, a position of 900 becomes 800, while 800 itself is kept.
    if (pos + size > limit) return limit - size;
    return pos;
}

// LoadSettings passes only values already limited by ClampTwips, which keeps the cast to int in
// range.
int TwipsToPixels(long long twips) {
    return static_cast<int>(RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace

// Handler for one code box; index_ is the slot it belongs to. It holds a plain reference to the
// form, so the form must outlive it or detach it first, as the destructor does.
class FrmMain::CodeBoxEvents : public TextBoxHandler {
  public:
    CodeBoxEvents(FrmMain& form, int index) : form_(form), index_(index) {}
    void Click() override {
        if (index_ != form_.mdl_.focus_) form_.ChangeFocus(index_);
    }
    // Selects the whole code on focus but leaves an existing selection alone. The length is
    // counted in characters, not bytes.
    void GotFocus() override {
        TextBox& box = form_.CodeBox(index_);
        if (box.SelectionLength() == 0)
            box.SetSelection(0, static_cast<int>(Characters(box.Text()).size()));
    }
    bool KeyDown(int keyCode, int shift) override {
        // Forwarding may end the program and destroy this box: touch nothing after it.
        form_.mdl_.MainKeyDown(keyCode, shift);
        // The box gets false whatever the module did with the key; a local constant is all that
        // can be used here, since members may be gone.
        return false;
    }

  private:
    FrmMain& form_;
    int index_;
};

FrmMain::FrmMain(MdlMain& module) : mdl_(module) {}
// The null checks cover a form whose Form_Load never ran. Detaching the handlers keeps the boxes
// and the window from calling into an object that is being destroyed.
FrmMain::~FrmMain() {
    for (auto& box : txtCol_)
        if (box) box->SetHandler(nullptr);
    if (window_) window_->SetHandler(nullptr);
}

// Besides pictures, the skin supplies colours: single pixels at fixed coordinates in row 125 are
// sampled for frames and texts.
const Surface& FrmMain::Skin() const {
    return loadedSkin_ ? *loadedSkin_ : BuiltinSkin();
}

// ---------------------------------------------------------------------------
// Load and unload

void FrmMain::Form_Load() {
    Platform& platform = mdl_.platform_;
    window_ = platform.CreateWindow(kCaption, kWidth, kHeight);
    window_->SetHandler(this);
    for (int i = 0; i < 2; ++i) {
        auto& box = txtCol_[static_cast<std::size_t>(i)];
        box = window_->CreateTextBox();
        box->SetGeometry(kTxtX, kTxtY[static_cast<std::size_t>(i)], kTxtW, kTxtH);
        box->SetReadOnly(true);
        txtColEvents_[static_cast<std::size_t>(i)] = std::make_unique<CodeBoxEvents>(*this, i);
        box->SetHandler(txtColEvents_[static_cast<std::size_t>(i)].get());
    }
    lblMsg_ = window_->CreateLabel();
    lblMsg_->SetGeometry(kLblX, kLblY, kLabelWidth, kLblH);
    // The timer has to exist before LoadSettings, which sets its interval. The callback captures
    // this, so it must not fire once the form is gone.
    tmrToolTip_ = platform.CreateTimer([this] { TmrToolTip_Timer(); });

    // A replacement skin that cannot be decoded leaves the built-in one. One of
    // another size is laid over the built-in picture from the top-left: the skin stays
    // 400 x 306, so every region and sampled pixel exists, and what the file lacks
    // keeps the built-in look.
    const std::string imgPath = mdl_.appDir_ + "img.bmp";
    if (platform.FileExists(imgPath)) {
        if (auto bmp = platform.LoadBitmap(imgPath); bmp && !bmp->empty()) {
            Surface skin = BuiltinSkin();
            skin.bitBlt(0, 0, skin.width(), skin.height(), *bmp, 0, 0, RasterOp::Copy);
            loadedSkin_ = std::move(skin);
        }
    }

    // The order matters: InitButtons needs ToolWait from LoadSettings, and DrawWindow needs the
    // rectangles from InitButtons and the frame colours from LoadSettings.
    LoadSettings();
    InitButtons();
    DrawWindow();

    tray_ = platform.CreateTrayIcon(*window_);
    tray_->Show(AppIcon(), "Quelda");
}

void FrmMain::LoadSettings() {
    Platform& platform = mdl_.platform_;
    Settings& s = mdl_.settings_;
    const std::string& ini = mdl_.dataIniPath_;
    const Rect work = platform.WorkArea();

    // MainX / MainY are twips; the correction keeps the window inside the work
    // area's right and bottom edges and off negative coordinates. 64-bit so that a
    // huge stored value cannot overflow.
    const long long left = ClampTwips(IniGetInt(ini, kGeneral, "MainX"), kWidth * kTwipsPerPixel,
                                      static_cast<long long>(work.right) * kTwipsPerPixel);
    const long long top = ClampTwips(IniGetInt(ini, kGeneral, "MainY"), kHeight * kTwipsPerPixel,
                                     static_cast<long long>(work.bottom) * kTwipsPerPixel);
    window_->Move(TwipsToPixels(left), TwipsToPixels(top));

    // The values come from data.ini as start-up read it once.
    s.ToolScrl = mdl_.stored_.ToolScrl;
    SetToolTipInterval(s.ToolScrl);
    // Must be set before the SetToolTip call below, which computes the first scroll position from
    // it.
    s.ToolWait = mdl_.stored_.ToolWait;
    s.WayMainText = mdl_.stored_.WayMainText;

    // The two frame colours are sampled once here and kept, whereas DrawWindow samples the text
    // colours again on each call.
    frameColor_ = Skin().pixel(132, 125);
    selFrameColor_ = Skin().pixel(137, 125);
    LoadToolTexts();
    SetToolTip(toolTexts_[11], -1);
}

void FrmMain::SetToolTipInterval(int ms) {
    // A negative interval cannot be timed: it stops the timer like 0.
    tmrToolTip_->SetInterval(ms > 0 ? ms : 0);
    tmrToolTip_->SetEnabled(true);
}

void FrmMain::LoadToolTexts() {
    // The loop fills every entry of toolTexts_, using an empty text where the loaded list is
    // shorter, so lookups by area number need no check for a missing caption.
    const auto texts = LoadCaptionTexts(mdl_.appDir_, "TOOLTIP", "ToolTextMain", kBuiltInTexts);
    for (std::size_t i = 0; i < toolTexts_.size(); ++i)
        toolTexts_[i] = i < texts.size() ? texts[i] : "";
    copyMessage_ = LoadCaptionText(mdl_.appDir_, "TOOLTIP", "ToolTextCopy", kDefaultCopyMessage);
}

// Only stops the outside signals, the tray icon and the timer. The window and boxes stay until
// destruction.
void FrmMain::Form_Unload() {
    if (tray_) tray_->Remove();
    if (tmrToolTip_) tmrToolTip_->SetEnabled(false);
}

// ---------------------------------------------------------------------------
// Drawing

void FrmMain::InitButtons() {
    SetButtonRect(buttons_[0], 98, 2, 20, 20, 0);
    SetButtonRect(buttons_[1], 2, 128, 20, 20, 0);
    SetButtonRect(buttons_[2], 39, 23, 63, 50, 0);
    // The inner swatch lies completely inside the outer one, so the hit order and the drawing
    // order both have to treat it as the upper of the two.
    SetButtonRect(buttons_[3], 58, 36, 25, 25, 0);
    SetButtonRect(buttons_[4], 28, 91, 12, 12, 0);
    SetButtonRect(buttons_[5], 28, 110, 12, 12, 0);
    // The message line's state is its scroll position 1 - ToolWait, set directly:
    // through SetButtonRect a ToolWait of 2 (-1) would leave the field unchanged.
    SetButtonRect(buttons_[6], 51, 135, 66, 12, 0);
    buttons_[6].state = static_cast<std::int16_t>(1 - mdl_.settings_.ToolWait);
    // The step of 21 fits HitTest, which counts both edges: the first button covers rows 16 to 36
    // and the next starts at 37.
    SetButtonRect(buttons_[7], 0, 16, 20, 20, 0);
    SetButtonRect(buttons_[8], 0, 37, 20, 20, 0);
    SetButtonRect(buttons_[9], 0, 58, 20, 20, 0);
    SetButtonRect(buttons_[10], 0, 79, 20, 20, 0);
}

void FrmMain::DrawWindow() {
    Surface& back = window_->BackImage();
    const Surface& skin = Skin();
    // The background covers the whole image and wipes everything drawn before, so it comes first
    // and all other parts are drawn again on top.
    back.bitBlt(0, 0, kWidth, kHeight, skin, 0, 0, RasterOp::Copy);
    for (int i = 0; i < kButtonCount; ++i) DrawButton(i, -1);
    for (auto& box : txtCol_) box->SetColors(skin.pixel(127, 125), skin.pixel(122, 125));
    lblMsg_->SetColor(skin.pixel(142, 125));
    DrawFocusFrames();
    DrawSlot(0);
    DrawSlot(1);
}

// A state of -1 draws the stored state; another value draws that picture without storing it.
// Callers use this to keep the button of an open tool window lit while its state is 0.
void FrmMain::DrawButton(int index, int state) {
    if (index < 0 || index >= kButtonCount) return;
    const ButtonRect& b = buttons_[static_cast<std::size_t>(index)];
    int v;
    if (index == kClose || index == kMinimum) {
        v = index * b.height;
    } else if (index >= kFirstTool && index <= kLastTool) {
        // Tool sprites follow the two 20-pixel rows of Close and Minimum: button 7 is at row 0 +
        // 20 + 20 = 40, button 10 at 3 * 20 + 40 = 100. State 1 then takes the column at 120 + 20
        // = 140.
        v = (index - kFirstTool) * b.width + buttons_[0].height + buttons_[1].height;
    } else {
        // Swatches, copy boxes and the message line have no sprite, so a state change there only
        // refreshes the window.
        window_->Refresh();
        return;
    }
    int s = state == -1 ? b.state : state;
    if (s < 0 || s > 2) s = 0;  // only 0..2 have a picture; 3 looks released
    Surface& back = window_->BackImage();
    const Surface& skin = Skin();
    DrawSprite(back, skin, b.x, b.y, b.width, b.height, 180, v, 120 + b.width * s, v);
    window_->Refresh();
}

void FrmMain::BltBtn2(int n, int state) {
    DrawButton(kFirstTool + n, state);
}

void FrmMain::DrawSlot(int index) {
    Surface& back = window_->BackImage();
    const ColorValue outer = mdl_.slotColors_[0];
    const ColorValue inner = mdl_.slotColors_[1];
    const ButtonRect& o = buttons_[kOuterSwatch];
    const ButtonRect& i = buttons_[kInnerSwatch];
    // The outer swatch's border has the inner colour, so it is redrawn for either slot. For slot 1
    // the hollow brush leaves the outer fill alone. For slot 0 the solid fill covers the inner
    // swatch, which is why that one is always painted afterwards.
    if (index == 0) {
        back.roundRect(o.x, o.y, o.x + o.width, o.y + o.height, o.width / 10, o.width / 10,
                       Pen{inner}, Brush::Solid(outer));
    } else {
        back.roundRect(o.x, o.y, o.x + o.width, o.y + o.height, o.width / 10, o.height / 10,
                       Pen{inner}, Brush::Hollow());
    }
    back.roundRect(i.x, i.y, i.x + i.width, i.y + i.height, i.width / 10, i.height / 10, Pen{inner},
                   Brush::Solid(inner));
    const ButtonRect& c = buttons_[index == 0 ? kOuterCopy : kInnerCopy];
    const ColorValue fill = index == 0 ? outer : inner;
    back.rectangle(c.x, c.y, c.x + c.width, c.y + c.height, Pen{fill}, Brush::Solid(fill));
    window_->Refresh();
}

void FrmMain::DrawFocusFrames() {
    Surface& back = window_->BackImage();
    for (int i = 0; i < 2; ++i) {
        // Both slots are redrawn each time, so the slot that lost the focus gets its normal frame
        // back.
        const ColorValue c = i == mdl_.focus_ ? selFrameColor_ : frameColor_;
        const ButtonRect& b = buttons_[static_cast<std::size_t>(kOuterCopy + i)];
        // The outline runs one pixel outside the box, so DrawSlot can repaint the fill without
        // touching the frame.
        back.boxOutline(b.x - 1, b.y - 1, b.x + b.width, b.y + b.height, c);
        const int top = kTxtY[static_cast<std::size_t>(i)];
        back.boxOutline(kTxtX - 1, top - 1, kTxtX + kTxtW, top + kTxtH, c);
    }
    window_->Refresh();
}

// ---------------------------------------------------------------------------
// Slots

std::string FrmMain::CodeOf(ColorValue color) const {
    return CodeText(color, mdl_.settings_.WayMainText, [this](ColorValue c) {
        return FindWebColorName(mdl_.appDir_, mdl_.webColors_, c);
    });
}

ColorValue FrmMain::NearestWebColor(ColorValue color) const {
    RgbTriple rgb;
    SplitRgb(color, rgb);
    // The cube steps by 51, so each component is at most 25 from a cube value and the best cube
    // distance is at most 75. The limit of 255 is therefore always beaten and chosen is always
    // set.
    int best = 255;
    ColorValue chosen = 0;
    auto consider = [&](ColorValue candidate) {
        RgbTriple c;
        SplitRgb(candidate, c);
        const int d = std::abs(rgb.R - c.R) + std::abs(rgb.G - c.G) + std::abs(rgb.B - c.B);
        if (d < best) {  // strictly: ties keep the earlier candidate
            best = d;
            chosen = candidate;
        }
    };
    // k is read as a three-digit number in base 6: k = 37 has the digits 1, 0, 1 and gives (51, 0,
    // 51). For (100, 30, 0) the nearest cube colour is (102, 51, 0), at distance 2 + 21 + 0 = 23.
    for (int k = 0; k < 216; ++k)
        consider(PackRgb((k / 36) * 51, ((k / 6) % 6) * 51, (k % 6) * 51));
    // The listed web colours come second and, because of the strict comparison, replace a cube
    // colour only when they are really closer.
    for (ColorValue w : mdl_.webColors_) consider(w);
    return chosen;
}

void FrmMain::ChangeCol(int index, ColorValue color, bool boolHSB) {
    if (index != 0 && index != 1) return;
    const auto i = static_cast<std::size_t>(index);
    // Snapping comes before the comparison below, so a colour that snaps to the one already in the
    // slot counts as unchanged.
    if (mdl_.settings_.boolSafe != kFalse) color = NearestWebColor(color);
    const std::string text = CodeOf(color);
    TextBox& box = *txtCol_[i];
    if (color == mdl_.slotColors_[i]) {
        // The same colour can still need a new text, for instance after WayMainText changed. The
        // undo colour is left alone here.
        if (box.Text() != text) box.SetText(text);
        return;
    }
    // The old colour must be saved before the slot is overwritten.
    undoColors_[i] = mdl_.slotColors_[i];
    mdl_.slotColors_[i] = color;
    box.SetText(text);
    DrawSlot(index);
    // boolHSB lets a caller change a slot without the HSB window being told.
    if (boolHSB && mdl_.frmHSB_) mdl_.frmHSB_->SetHSB2(color);
}

void FrmMain::UndoCol(int index) {
    if (index != 0 && index != 1) return;
    // The colour is passed by value, so ChangeCol can store the current colour as the new undo
    // colour. After a change from A to B, one undo gives A and a second gives B again, as long as
    // boolSafe does not snap either to another colour.
    ChangeCol(index, undoColors_[static_cast<std::size_t>(index)], true);
}

void FrmMain::ChangeFocus(int index) {
    if (index != 0 && index != 1) return;
    if (mdl_.focus_ == index) return;
    // Set before the steps below: DrawFocusFrames reads it, and a nested call for the same index,
    // such as from a click handler, returns at once.
    mdl_.focus_ = static_cast<std::int16_t>(index);
    // Each step is attempted whatever the one before gave.
    DrawFocusFrames();
    if (mdl_.frmHSB_) mdl_.frmHSB_->SetHSB2(mdl_.slotColors_[static_cast<std::size_t>(index)]);
    (void)txtCol_[static_cast<std::size_t>(index)]->SetFocus();  // fails while hidden: ignored
}

std::string FrmMain::TxtCol(int index) const {
    if (index != 0 && index != 1) return {};
    return txtCol_[static_cast<std::size_t>(index)]->Text();
}

std::string FrmMain::EncodeText_Copy(const std::string& copied) const {
    // The namespace is needed because the member of the same name hides the free function.
    return quelda::EncodeText_Copy(copyMessage_, copied);
}

// ---------------------------------------------------------------------------
// Message line

int FrmMain::TextWidth(const std::string& text) const {
    return mdl_.platform_.Font().TextWidth(text);
}

// Returns what the label shows at the moment, which for a scrolling text is only the visible part;
// messageText_ holds the whole.
std::string FrmMain::MessageShown() const {
    return lblMsg_->Text();
}

void FrmMain::SetToolTip(const std::string& text, int hold) {
    // A positive hold protects the text for that many timer ticks against calls with -1, while a
    // call with another hold value gets through.
    if (holdTicks_ > 0 && hold == -1) return;  // a held report beats hover texts
    if (text == messageText_) return;          // no restart of the scrolling
    buttons_[kMessageLine].state = static_cast<std::int16_t>(1 - mdl_.settings_.ToolWait);
    messageText_ = text;
    lblMsg_->SetText(text);
    holdTicks_ = hold;
    // Takes the first step at once, so a text that is too wide is cut to the label without waiting
    // for a tick.
    ScrollMessage();
}

void FrmMain::ScrollMessage() {
    if (TextWidth(messageText_) <= kLabelWidth) return;  // a text that fits stands still
    const auto chars = Characters(messageText_);
    auto& pos = buttons_[kMessageLine].state;  // 1-based first character
    pos = static_cast<std::int16_t>(pos + 1);
    // With 20 characters, positions 21 and 22 show an empty line and 23 starts over. With a
    // ToolWait of 3 the restart is at -2, so the beginning stands still for positions -2 to 1
    // before the first character drops off at 2.
    if (pos > static_cast<int>(chars.size()) + 2)
        pos = static_cast<std::int16_t>(1 - mdl_.settings_.ToolWait);
    const std::size_t from = static_cast<std::size_t>(pos < 1 ? 1 : pos) - 1;
    std::size_t to = chars.size();
    std::string shown = Join(chars, from, to);
    while (to > from && TextWidth(shown) > kLabelWidth) shown = Join(chars, from, --to);
    lblMsg_->SetText(shown);
}

void FrmMain::TmrToolTip_Timer() {
    ScrollMessage();
    // When the count reaches 0 the report stays visible; it merely becomes replaceable by the next
    // hover text.
    if (holdTicks_ > 0) --holdTicks_;
}

// ---------------------------------------------------------------------------
// Mouse

int FrmMain::HitTest(int x, int y) const {
    for (int b : kHitOrder) {
        const ButtonRect& r = buttons_[static_cast<std::size_t>(b)];
        const auto dx = static_cast<std::int16_t>(x - r.x);
        const auto dy = static_cast<std::int16_t>(y - r.y);
        // Both edges belong to the area, so a width of 20 accepts offsets 0 to 20.
        if (dx < 0 || dx > r.width || dy < 0 || dy > r.height) continue;
        // A point in the cut-off half of the square goes on to the remaining areas and can end as
        // -1, which lets the window be dragged there.
        if (b == kClose && dx < dy) continue;    // upper-right triangle only
        if (b == kMinimum && dx > dy) continue;  // lower-left triangle only
        return b;
    }
    return -1;
}

int FrmMain::FirstInState(int a, int b) const {
    // Walking kHitOrder leaves out the message line on purpose: its state is a scroll position and
    // passes through 1, 2 and 3, which would look like a hovered or pressed button.
    for (int i : kHitOrder) {
        const int s = buttons_[static_cast<std::size_t>(i)].state;
        if (s == a || s == b) return i;
    }
    return -1;
}

bool FrmMain::ToolButtonOpen(int b) const {
    return b >= kFirstTool && b <= kLastTool && mdl_.ToolVisible(b - kFirstTool);
}

void FrmMain::MouseDown(int button, int, int x, int y) {
    if (button != kLeftButton) return;
    const int b = HitTest(x, y);
    // Swatches and copy boxes act on the press and never enter state 2, so the matching release
    // finds no pressed button and does nothing.
    if (b >= kOuterSwatch && b <= kInnerCopy) {
        // The focus moves first, because the menu choice below reads mdl_.focus_.
        ChangeFocus(b == kOuterSwatch || b == kOuterCopy ? 0 : 1);
        if (b == kOuterCopy || b == kInnerCopy) {
            const int way = mdl_.settings_.WayHeader;
            if (way == 0)
                mdl_.DoAction(0);
            else if (way >= 1 && way <= 3)
                mdl_.DoAction(3 + way);
            else if (way == 4)
                mdl_.ShowMenu(mdl_.focus_ == 0 ? MenuKind::CopyOuter : MenuKind::CopyInner);
        }
        return;
    }
    if (b == -1) {
        mdl_.StartDrag(*window_);  // the open tool window is the partner
        return;
    }
    // Close, Minimum and the tool buttons only change their look here; their action waits for
    // MouseUp.
    SetState(b, 2);
    DrawButton(b, -1);
}

void FrmMain::MouseMove(int, int, int x, int y) {
    // States are 0 normal, 1 hovered, 2 pressed, and 3 pressed with the pointer moved off. While a
    // button is in 2 or 3, neither hovering nor the message line reacts to other areas.
    const int p = FirstInState(2, 3);
    const int b = HitTest(x, y);
    if (p == -1) {
        const int h = FirstInState(1, 1);
        if (h != -1 && h != b) {
            SetState(h, 0);
            DrawButton(h, ToolButtonOpen(h) ? 1 : -1);
        }
        if (b != -1 && Button(b).state != 1) {
            SetState(b, 1);
            DrawButton(b, -1);
        }
        SetToolTip(toolTexts_[static_cast<std::size_t>(b == -1 ? 11 : b)], -1);
        return;
    }
    if (b == p) {
        if (Button(p).state != 2) {
            SetState(p, 2);
            DrawButton(p, -1);
        }
    } else if (Button(p).state != 3) {
        // State 3 remembers the press, so returning to the button puts it back to 2 and a release
        // there still counts.
        SetState(p, 3);
        DrawButton(p, ToolButtonOpen(p) ? 1 : 0);
    }
}

void FrmMain::MouseUp(int button, int, int x, int y) {
    const int b = HitTest(x, y);
    if (button == kRightButton) {
        if (b == kOuterSwatch || b == kOuterCopy)
            mdl_.ShowMenu(MenuKind::CopyOuter);
        else if (b == kInnerSwatch || b == kInnerCopy)
            mdl_.ShowMenu(MenuKind::CopyInner);
        else
            mdl_.ShowMenu(MenuKind::Main);
        return;
    }
    if (button != kLeftButton) return;
    const int p = FirstInState(2, 3);
    if (p == -1) return;
    // The state is cleared before the action runs and also when the release misses the button, so
    // no press is left over.
    SetState(p, 0);
    DrawButton(p, ToolButtonOpen(p) ? 1 : -1);
    if (b != p) return;  // released off the button
    // The action may end the program and destroy this window: nothing after it.
    if (p == kClose)
        mdl_.DoAction(12);
    else if (p == kMinimum)
        mdl_.DoAction(11);
    else
        mdl_.DoAction(p);  // tool buttons 7..10 are the actions 7..10
}

void FrmMain::KeyDown(int keyCode, int shift) {
    mdl_.MainKeyDown(keyCode, shift);
}

// Takes the same action as the Close button.
void FrmMain::CloseRequest() {
    mdl_.DoAction(12);
}

void FrmMain::TrayMessage(int mouseMessage) {
    if (mouseMessage != kTrayLeftUp && mouseMessage != kTrayRightUp) return;
    // A hidden window is shown before it is activated, and the menu for a right click opens last,
    // over the visible window.
    if (!window_->Visible()) window_->Show();
    window_->Activate();
    if (mouseMessage == kTrayRightUp) mdl_.ShowMenu(MenuKind::Main);
}

}  // namespace quelda
