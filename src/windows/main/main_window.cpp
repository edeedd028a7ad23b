#include "windows/main/main_window.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "colour/colour.h"
#include "colour/contrast.h"
#include "colour/css_color.h"
#include "commands/colour_entry.h"
#include "commands/copytext.h"
#include "resources/builtin.h"
#include "settings/ini.h"
#include "windows/behaviour/skinned.h"

namespace quelda {

namespace {

constexpr const char* kCaption = "Quelda - Main";

constexpr const char* kCaptionIniIgnoredMessage =
    "caption.ini was not used: it cannot be read or holds no known section";

// Inner swatch before the outer swatch that contains it; the message line (6) is
// never hit.
constexpr std::array<int, 10> kHitOrder = {3, 2, 4, 5, 7, 8, 9, 10, 0, 1};

constexpr int kClose = 0, kMinimum = 1, kOuterSwatch = 2, kInnerSwatch = 3, kOuterCopy = 4,
              kInnerCopy = 5, kFirstTool = 7, kLastTool = 10;

// Code boxes: 70 x 12 at x 41, y 91 (outer) and 110 (inner).
constexpr int kCodeBoxX = 41, kCodeBoxW = 70, kCodeBoxH = 12;
constexpr std::array<int, 2> kCodeBoxY = {91, 110};
// The message line.
constexpr int kMessageX = 51, kMessageY = 135, kMessageH = 12;

// The widest codes of the old forms that the code boxes show whole: the decimal form's
// widest, the hex form's and the name the box once cut. Longer codes (the CSS forms,
// a few long names) show their start, and whole on the message line while the pointer
// rests on their box.
// The longest codes of the old forms; the hexadecimal forms need only the first.
const std::array<const char*, 3> kCodesShownWhole = {"#FFFFFF", "(255,255,255)", "CornflowerBlue"};
constexpr int kLargestCodeFont = 12, kSmallestCodeFont = 8;  // pixels

const std::vector<std::string> kBuiltInTexts = {
    "Close", "Minimum", "Outer Color", "Inner Color", "Copy Outer Color", "Copy Inner Color",
    "",      "HSB",     "Sample",      "Favorite",    "Others",           "Quelda",
};

/// The text split into UTF-8 characters, so that scrolling never cuts one in half.
std::vector<std::string> Characters(const std::string& text) {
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
        if (i + n > text.size()) n = text.size() - i;
        std::size_t k = 1;
        while (k < n && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) ++k;
        chars.push_back(text.substr(i, k));
        i += k;
    }
    return chars;
}

std::string Join(const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
    return out;
}

/// A coordinate kept inside [low, limit - size] the way the stored position is
/// corrected (twips at start-up, pixels when the tray brings the window back): below
/// low goes to low, past the far edge goes flush with it. low is 0, or the edge of a
/// monitor that lies at negative coordinates.
long long ClampTwips(long long pos, long long size, long long low, long long limit) {
    if (pos < low) return low;
    if (pos + size > limit) return limit - size;
    return pos;
}

/// The work area of the monitor a window at (left, top) pixels of that size belongs
/// to; coordinates far outside every screen are brought into int range first.
Rect WorkAreaFor(const Platform& platform, long long left, long long top, int w, int h) {
    static constexpr long long kFar = 1LL << 28;
    const auto near = [](long long v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    return platform.WorkAreaAt(Rect::fromSize(near(left), near(top), w, h));
}

int TwipsToPixels(long long twips) {
    return static_cast<int>(RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace

class MainWindow::CodeBoxEvents : public TextBoxHandler {
  public:
    CodeBoxEvents(MainWindow& form, int index) : form_(form), index_(index) {}
    void Click() override {
        if (index_ != form_.slots_.Focus()) form_.host_.ChangeFocus(index_);
    }
    void DblClick() override { form_.BeginCodeEntry(index_); }
    void GotFocus() override {
        TextBox& box = form_.CodeBox(index_);
        if (box.SelectionLength() == 0)
            box.SetSelection(0, static_cast<int>(Characters(box.Text()).size()));
    }
    void LostFocus() override {
        if (form_.editing_ == index_) form_.CancelCodeEntry();
    }
    bool KeyDown(int keyCode, int shift) override {
        return form_.CodeBoxKeyDown(index_, keyCode, shift);
    }
    void PointerEntered() override {
        // A code the box cuts is shown whole on the message line.
        const TextBox& box = form_.CodeBox(index_);
        if (const std::string code = box.Text(); !box.TextFits(code)) form_.SetToolTip(code, -1);
    }

  private:
    MainWindow& form_;
    int index_;
};

MainWindow::MainWindow(Platform& platform, ProgramServices& host, Settings& settings,
                       const Settings& stored, const ColourSlots& slots)
    : platform_(platform), host_(host), settings_(settings), stored_(stored), slots_(slots) {
    areas_.SetOrder({kHitOrder.begin(), kHitOrder.end()});
    // An open tool window's button stands lit wherever it would look normal.
    areas_.SetDraw([this](int area, int state) {
        int s = state == -1 ? areas_.State(area) : state;
        if (s == 0 && ToolButtonOpen(area)) s = 1;
        DrawButton(area, s);
    });
}
MainWindow::~MainWindow() {
    for (auto& box : codeBoxes_)
        if (box) box->SetHandler(nullptr);
    if (window_) window_->SetHandler(nullptr);
}

const Surface& MainWindow::Skin() const {
    return loadedSkin_ ? *loadedSkin_ : BuiltinSkin();
}

// ---------------------------------------------------------------------------
// Load and unload

void MainWindow::Load() {
    Platform& platform = platform_;
    window_ = platform.CreateWindow(kCaption, kWidth, kHeight);
    window_->SetHandler(this);
    for (int i = 0; i < 2; ++i) {
        auto& box = codeBoxes_[static_cast<std::size_t>(i)];
        box = window_->CreateTextBox();
        box->SetGeometry(kCodeBoxX, kCodeBoxY[static_cast<std::size_t>(i)], kCodeBoxW, kCodeBoxH);
        box->SetReadOnly(true);
        codeBoxEvents_[static_cast<std::size_t>(i)] = std::make_unique<CodeBoxEvents>(*this, i);
        box->SetHandler(codeBoxEvents_[static_cast<std::size_t>(i)].get());
    }
    messageLabel_ = window_->CreateLabel();
    messageLabel_->SetGeometry(kMessageX, kMessageY, kLabelWidth, kMessageH);
    toolTipTimer_ = platform.CreateTimer([this] { ToolTipTimerTick(); });

    // A replacement skin that cannot be decoded leaves the built-in one. One of
    // another size is laid over the built-in picture from the top-left: the skin stays
    // 400 x 306, so every region and sampled pixel exists, and what the file lacks
    // keeps the built-in look.
    const std::string skinPath = host_.AppDir() + "img.bmp";
    if (platform.FileExists(skinPath)) {
        if (auto bmp = platform.LoadBitmap(skinPath); bmp && !bmp->empty()) {
            Surface skin = BuiltinSkin();
            skin.bitBlt(0, 0, skin.width(), skin.height(), *bmp, 0, 0, RasterOp::Copy);
            loadedSkin_ = std::move(skin);
        }
    }

    LoadSettings();
    InitButtons();
    DrawWindow();
    SetUpAccess();

    tray_ = platform.CreateTrayIcon(*window_);
    tray_->Show(AppIcon(), "Quelda");
}

void MainWindow::LoadSettings() {
    Platform& platform = platform_;
    Settings& s = settings_;
    const std::string ini = host_.AppDir() + "data.ini";
    // MainX / MainY are twips; the correction keeps the window inside the right and
    // bottom edges of the work area of the monitor it was left on, and off negative
    // coordinates. 64-bit so that a huge stored value cannot overflow.
    const long long storedX = IniGetInt(ini, kGeneral, "MainX");
    const long long storedY = IniGetInt(ini, kGeneral, "MainY");
    const Rect work =
        WorkAreaFor(platform, storedX / kTwipsPerPixel, storedY / kTwipsPerPixel, kWidth, kHeight);
    constexpr long long t = kTwipsPerPixel;
    const long long left = ClampTwips(storedX, kWidth * t, std::min(0, work.left) * t,
                                      static_cast<long long>(work.right) * t);
    const long long top = ClampTwips(storedY, kHeight * t, std::min(0, work.top) * t,
                                     static_cast<long long>(work.bottom) * t);
    window_->Move(TwipsToPixels(left), TwipsToPixels(top));

    // The values come from data.ini as start-up read it once.
    const Settings& stored = stored_;
    s.messageScrollInterval = stored.messageScrollInterval;
    SetToolTipInterval(s.messageScrollInterval);
    s.messageWait = stored.messageWait;
    s.mainCodeForm = stored.mainCodeForm;
    s.contrastReadout = stored.contrastReadout;

    frameColor_ = Skin().pixel(skin::kMainFrame.SampleX(), skin::kMainFrame.SampleY());
    selectionFrameColor_ =
        Skin().pixel(skin::kMainSelectionFrame.SampleX(), skin::kMainSelectionFrame.SampleY());
    const Captions& captions = host_.CurrentCaptions();
    LoadToolTexts(captions);
    ShowIdleText();
    // The built-in texts stand in for a caption.ini that is there but of no use; the
    // user is told once, as a held report so that hovering does not wipe it at once.
    if (captions.Ignored()) SetToolTip(kCaptionIniIgnoredMessage, kReportHold);
}

void MainWindow::SetToolTipInterval(int ms) {
    // A negative interval cannot be timed: it stops the timer like 0.
    toolTipTimer_->SetInterval(ms > 0 ? ms : 0);
    UpdateToolTipTimer();
}

void MainWindow::LoadToolTexts(const Captions& captions) {
    const auto texts = captions.Texts("TOOLTIP", "ToolTextMain", kBuiltInTexts);
    for (std::size_t i = 0; i < toolTexts_.size(); ++i)
        toolTexts_[i] = i < texts.size() ? texts[i] : "";
    areas_.SetTexts({toolTexts_.begin(), toolTexts_.end()}, 11);
    copyMessage_ = captions.Text("TOOLTIP", "ToolTextCopy", kDefaultCopyMessage);
}

void MainWindow::Unload() {
    if (tray_) tray_->Remove();
    if (window_) window_->SetAccessibleSource(nullptr);
    unloaded_ = true;  // for good: no later text starts the timer again
    if (toolTipTimer_) toolTipTimer_->SetEnabled(false);
}

// ---------------------------------------------------------------------------
// Drawing

void MainWindow::InitButtons() {
    // The swatches and copy buttons light no picture: "drawn" only refreshes them.
    constexpr unsigned kSpot = kAreaHover | kAreaDrawn;
    areas_.Define(kClose, {98, 2, 20, 20, 0}, kAreaButton);
    areas_.Define(kMinimum, {2, 128, 20, 20, 0}, kAreaButton);
    areas_.Define(kOuterSwatch, {39, 23, 63, 50, 0}, kSpot);
    areas_.Define(kInnerSwatch, {58, 36, 25, 25, 0}, kSpot);
    areas_.Define(kOuterCopy, {28, 91, 12, 12, 0}, kSpot);
    areas_.Define(kInnerCopy, {28, 110, 12, 12, 0}, kSpot);
    // The message line is never hit; its state is its scroll position 1 - ToolWait,
    // set directly: through SetButtonRect a ToolWait of 2 (-1) would leave it unchanged.
    areas_.Define(kMessageLine, {51, 135, 66, 12, 0}, kAreaStatic);
    areas_[kMessageLine].state = static_cast<std::int16_t>(1 - settings_.messageWait);
    for (int t = 0; t < 4; ++t)
        areas_.Define(kFirstTool + t, {0, static_cast<std::int16_t>(16 + 21 * t), 20, 20, 0},
                      kAreaButton);
}

void MainWindow::DrawWindow() {
    Surface& back = window_->BackImage();
    const Surface& skin = Skin();
    const skin::Box& bg = skin::kMainBackground.box;
    back.bitBlt(0, 0, bg.w, bg.h, skin, bg.x, bg.y, RasterOp::Copy);
    for (int i = 0; i < kButtonCount; ++i) DrawButton(i, -1);
    auto chip = [&skin](const skin::Chip& c) { return skin.pixel(c.SampleX(), c.SampleY()); };
    for (auto& box : codeBoxes_)
        box->SetColors(chip(skin::kMainCodeText), chip(skin::kMainCodeBack));
    messageLabel_->SetColor(chip(skin::kMainMessageText));
    DrawFocusFrames();
    DrawSlot(0);
    DrawSlot(1);
}

void MainWindow::DrawButton(int index, int state) {
    if (index < 0 || index >= kButtonCount) return;
    const ButtonRect& b = areas_[index];
    // Sprite rows: close, minimum, then the four tool buttons.
    int row;
    if (index == kClose || index == kMinimum) {
        row = index;
    } else if (index >= kFirstTool && index <= kLastTool) {
        row = 2 + index - kFirstTool;
    } else {
        RefreshWindow();
        return;
    }
    // Only 0..2 have a picture; 3 (pressed, pointer away) looks released.
    DrawSkinSprite(window_->BackImage(), Skin(), skin::kMainButtons[static_cast<std::size_t>(row)],
                   b.x, b.y, state == -1 ? b.state : state);
    RefreshWindow();
}

void MainWindow::DrawToolButton(int n, int state) {
    DrawButton(kFirstTool + n, state);
}

void MainWindow::DrawSlot(int index) {
    Surface& back = window_->BackImage();
    const ColorValue outer = slots_.Color(0);
    const ColorValue inner = slots_.Color(1);
    const ButtonRect& o = areas_[kOuterSwatch];
    const ButtonRect& i = areas_[kInnerSwatch];
    if (index == 0) {
        back.roundRect(o.x, o.y, o.x + o.width, o.y + o.height, o.width / 10, o.width / 10,
                       Pen{inner}, Brush::Solid(outer));
    } else {
        back.roundRect(o.x, o.y, o.x + o.width, o.y + o.height, o.width / 10, o.height / 10,
                       Pen{inner}, Brush::Hollow());
    }
    back.roundRect(i.x, i.y, i.x + i.width, i.y + i.height, i.width / 10, i.height / 10, Pen{inner},
                   Brush::Solid(inner));
    const ButtonRect& c = areas_[index == 0 ? kOuterCopy : kInnerCopy];
    const ColorValue fill = index == 0 ? outer : inner;
    back.rectangle(c.x, c.y, c.x + c.width, c.y + c.height, Pen{fill}, Brush::Solid(fill));
    RefreshWindow();
}

void MainWindow::DrawFocusFrames() {
    Surface& back = window_->BackImage();
    for (int i = 0; i < 2; ++i) {
        const ColorValue c = i == slots_.Focus() ? selectionFrameColor_ : frameColor_;
        const ButtonRect& b = areas_[kOuterCopy + i];
        back.boxOutline(b.x - 1, b.y - 1, b.x + b.width, b.y + b.height, c);
        const int top = kCodeBoxY[static_cast<std::size_t>(i)];
        back.boxOutline(kCodeBoxX - 1, top - 1, kCodeBoxX + kCodeBoxW, top + kCodeBoxH, c);
    }
    RefreshWindow();
}

// ---------------------------------------------------------------------------
// Slots

std::string MainWindow::CodeOf(ColorValue color) const {
    return quelda::CodeText(color, settings_.mainCodeForm, [this](ColorValue c) {
        return FindWebColorName(host_.WebColorDir(), host_.WebColors(), c);
    });
}

void MainWindow::ShowSlot(int index, bool changed) {
    if (!ColourSlots::Valid(index)) return;
    const std::string text = CodeOf(slots_.Color(index));
    TextBox& box = *codeBoxes_[static_cast<std::size_t>(index)];
    if (editing_ == index) EndCodeEntry();  // the slot's code replaces what was typed
    FitCodeFont();                          // for a new form
    if (!changed) {
        if (box.Text() != text) box.SetText(text);
        return;
    }
    box.SetText(text);
    DrawSlot(index);
    // A drag that ended without its release (its window hidden) leaves no stale colour;
    // one still going hands its colour in again at its next step.
    dragColor_ = kNoColor;
    RefreshIdleText();
}

void MainWindow::FitCodeFont() {
    // One size for both boxes: the largest that shows whole the hexadecimal codes in the
    // hexadecimal forms, and else "(255,255,255)" and CornflowerBlue too, so that
    // every code of the old forms shows whole in the form in use (the longer codes of
    // the CSS forms show whole on hover). The hexadecimal forms keep the largest size,
    // the font of the message line: no second font to load at start.
    const int form = settings_.mainCodeForm;
    const bool hex =
        form == static_cast<int>(CodeForm::Hex) || form == static_cast<int>(CodeForm::HexLower);
    if (fittedHex_ && *fittedHex_ == hex) return;
    fittedHex_ = hex;
    const std::span<const char* const> texts(kCodesShownWhole.data(),
                                             hex ? 1 : kCodesShownWhole.size());
    int pixels = kLargestCodeFont;
    for (auto& box : codeBoxes_)
        pixels = std::min(pixels, box->FittingFontPixels(texts, pixels, kSmallestCodeFont));
    for (auto& box : codeBoxes_) box->SetFontPixels(pixels);
}

// ---------------------------------------------------------------------------
// Code entry

void MainWindow::BeginCodeEntry(int index) {
    if (!ColourSlots::Valid(index) || editing_ == index) return;
    if (editing_ != -1) CancelCodeEntry();
    if (index != slots_.Focus()) host_.ChangeFocus(index);
    TextBox& box = CodeBox(index);
    editing_ = index;
    box.SetReadOnly(false);
    (void)box.SetFocus();
    box.SetSelection(0, static_cast<int>(box.Text().size()));
}

bool MainWindow::CodeBoxKeyDown(int index, int keyCode, int shift) {
    if (editing_ == index) {
        // The keys edit the code: none of them is a shortcut meanwhile.
        if (keyCode == vk::Return) {
            CommitCodeEntry();
            return true;
        }
        if (keyCode == vk::Escape) {
            CancelCodeEntry();
            return true;
        }
        return false;
    }
    if (keyCode == vk::F2 && shift == 0) {
        BeginCodeEntry(index);
        return true;
    }
    return WalkKey(keyCode, shift);
}

void MainWindow::CommitCodeEntry() {
    if (editing_ == -1) return;
    const int index = editing_;
    const std::string typed = CodeBox(index).Text();
    // The slot's change ends the entry (ShowSlot); an unchanged colour ends it here.
    if (EnterColorCode(host_, index, typed) && editing_ == index) CancelCodeEntry();
}

void MainWindow::CancelCodeEntry() {
    if (editing_ == -1) return;
    const int index = editing_;
    EndCodeEntry();
    CodeBox(index).SetText(CodeOf(slots_.Color(index)));
}

void MainWindow::EndCodeEntry() {
    if (editing_ == -1) return;
    CodeBox(editing_).SetReadOnly(true);
    editing_ = -1;
}

// ---------------------------------------------------------------------------
// The contrast read-out

const std::string& MainWindow::ShortContrast(ColorValue text, ColorValue background) {
    // A drag asks at every pointer move, mostly for the pair it asked for last.
    if (text != contrastText_ || background != contrastBackground_ || contrastShort_.empty()) {
        contrastShort_ = ShortContrastText(text, background);
        contrastText_ = text;
        contrastBackground_ = background;
    }
    return contrastShort_;
}

std::string MainWindow::IdleText() {
    if (settings_.contrastReadout == kFalse) return toolTexts_[11];
    ColorValue outer = slots_.Color(0), inner = slots_.Color(1);
    if (dragColor_ != kNoColor) (slots_.Focus() == 0 ? outer : inner) = dragColor_;
    return ShortContrast(inner, outer);
}

void MainWindow::ShowIdleText() {
    std::string text = IdleText();
    SetToolTip(text, -1);
    if (messageText_ == text) readoutShown_ = std::move(text);
}

void MainWindow::RefreshIdleText() {
    // Only where the line still shows the read-out: a hover text or a report stays.
    if (messageText_ == readoutShown_) ShowIdleText();
}

bool MainWindow::ShowDragColor(ColorValue color) {
    if (color == dragColor_)
        return settings_.contrastReadout != kFalse && messageText_ == readoutShown_;
    dragColor_ = color;
    if (settings_.contrastReadout == kFalse) return false;
    if (color == kNoColor) {
        RefreshIdleText();
        return false;
    }
    // The drag's read-out takes the line from the drag's hover text (a held report stays).
    ShowIdleText();
    return messageText_ == readoutShown_;
}

std::string MainWindow::CodeText(int index) const {
    if (index != 0 && index != 1) return {};
    return codeBoxes_[static_cast<std::size_t>(index)]->Text();
}

std::string MainWindow::CopyReport(const std::string& copied) const {
    return quelda::CopyReport(copyMessage_, copied);
}

// ---------------------------------------------------------------------------
// Message line

int MainWindow::TextWidth(const std::string& text) const {
    return platform_.Font().TextWidth(text);
}

std::string MainWindow::MessageShown() const {
    return messageLabel_->Text();
}

void MainWindow::ShowMessage(const std::string& shown) {
    if (shown == messageShown_) return;  // no relayout and redraw for the same text
    messageShown_ = shown;
    messageLabel_->SetText(shown);
}

void MainWindow::SetToolTip(const std::string& text, int hold) {
    // Neither refusal changes the line, but a timer stopped while the windows were
    // hidden resumes here at the latest (the pointer is back over a window).
    if ((holdTicks_ > 0 && hold == -1) || text == messageText_) {
        UpdateToolTipTimer();
        return;  // a held report beats hover texts; no restart of the scrolling
    }
    areas_[kMessageLine].state = static_cast<std::int16_t>(1 - settings_.messageWait);
    messageText_ = text;
    messageLabel_->SetStatusText(text);
    messageScrolls_ = TextWidth(text) > kLabelWidth;
    holdTicks_ = hold;
    // The whole text, cut by the first scroll step when it is too wide: the label
    // gets only the result.
    if (messageScrolls_)
        ScrollMessage();
    else
        ShowMessage(text);
    UpdateToolTipTimer();
}

void MainWindow::ScrollMessage() {
    if (!messageScrolls_) return;  // a text that fits stands still
    const auto chars = Characters(messageText_);
    auto& pos = areas_[kMessageLine].state;  // 1-based first character
    pos = static_cast<std::int16_t>(pos + 1);
    if (pos > static_cast<int>(chars.size()) + 2)
        pos = static_cast<std::int16_t>(1 - settings_.messageWait);
    const std::size_t from = static_cast<std::size_t>(pos < 1 ? 1 : pos) - 1;
    // The longest run from `from` that fits the line. Widths grow with the run, so it is
    // found by bisection: a few measurements per tick instead of one per character cut
    // off (each one shapes the text again).
    std::size_t fits = from;  // known to fit (the empty run does)
    std::size_t beyond = std::max(from, chars.size()) + 1;
    while (beyond - fits > 1) {
        const std::size_t mid = fits + (beyond - fits) / 2;
        if (TextWidth(Join(chars, from, mid)) > kLabelWidth)
            beyond = mid;
        else
            fits = mid;
    }
    ShowMessage(Join(chars, from, fits));
}

void MainWindow::ToolTipTimerTick() {
    ScrollMessage();
    if (holdTicks_ > 0) --holdTicks_;
    // Nobody sees the line while every window is hidden: the timer stops, and a held
    // report lapses, as it would have while hidden for more than its ticks.
    if (!AnyWindowShown()) {
        holdTicks_ = 0;
        toolTipTimer_->SetEnabled(false);
        return;
    }
    UpdateToolTipTimer();
}

bool MainWindow::AnyWindowShown() const {
    if (window_->Visible()) return true;
    for (int n = 0; n < 4; ++n)
        if (host_.ToolVisible(n)) return true;
    return false;
}

void MainWindow::UpdateToolTipTimer() {
    if (!toolTipTimer_ || unloaded_) return;
    const bool work = messageScrolls_ || holdTicks_ > 0;
    const bool run = work && toolTipTimer_->Interval() > 0;
    // Only a change touches the timer: a running one keeps its rhythm.
    if (toolTipTimer_->Enabled() != run) toolTipTimer_->SetEnabled(run);
}

// ---------------------------------------------------------------------------
// Mouse

int MainWindow::HitTest(int x, int y) const {
    for (int b : kHitOrder) {
        const ButtonRect& r = areas_[b];
        const auto dx = static_cast<std::int16_t>(x - r.x);
        const auto dy = static_cast<std::int16_t>(y - r.y);
        if (dx < 0 || dx > r.width || dy < 0 || dy > r.height) continue;
        if (b == kClose && dx < dy) continue;    // upper-right triangle only
        if (b == kMinimum && dx > dy) continue;  // lower-left triangle only
        return b;
    }
    return -1;
}

bool MainWindow::ToolButtonOpen(int b) const {
    return b >= kFirstTool && b <= kLastTool && host_.ToolVisible(b - kFirstTool);
}

void MainWindow::RunCopyButton(int slot) {
    const int way = settings_.copyButtonAction;
    if (way == 0)
        host_.DoAction(Action::Copy);
    else if (way >= 1 && way <= 3)
        host_.DoAction(ActionAfter(Action::ComplementCopy1, way - 1));
    else if (way == 4)
        host_.ShowMenu(slot == 0 ? MenuKind::CopyOuter : MenuKind::CopyInner);
}

void MainWindow::MouseDown(int button, int, int x, int y) {
    if (button != kLeftButton) return;
    const int b = HitTest(x, y);
    if (b >= kOuterSwatch && b <= kInnerCopy) {
        const int slot = b == kOuterSwatch || b == kOuterCopy ? 0 : 1;
        host_.ChangeFocus(slot);
        if (b == kOuterCopy || b == kInnerCopy) RunCopyButton(slot);
        return;
    }
    if (b == -1) {
        host_.StartDrag(*window_);  // the open tool window is the partner
        return;
    }
    areas_.Press(b);
}

void MainWindow::MouseMove(int, int, int x, int y) {
    const int p = areas_.Pressed();
    const int b = HitTest(x, y);
    if (p == -1) {
        areas_.Hover(b);
        if (b == -1) {
            ShowIdleText();
        } else if ((b == kOuterSwatch || b == kInnerSwatch) &&
                   settings_.contrastReadout != kFalse) {
            SetToolTip(FullContrastText(slots_.Color(1), slots_.Color(0)), -1);
        } else {
            SetToolTip(areas_.Text(b), -1);
        }
        return;
    }
    areas_.TrackPressed(p, b == p);
}

void MainWindow::MouseUp(int button, int, int x, int y) {
    const int b = HitTest(x, y);
    if (button == kRightButton) {
        if (b == kOuterSwatch || b == kOuterCopy)
            host_.ShowMenu(MenuKind::CopyOuter);
        else if (b == kInnerSwatch || b == kInnerCopy)
            host_.ShowMenu(MenuKind::CopyInner);
        else
            host_.ShowMenu(MenuKind::Main);
        return;
    }
    if (button != kLeftButton) return;
    const int p = areas_.Pressed();
    if (p == -1) return;
    areas_.Release(p);
    if (b != p) return;  // released off the button
    if (p == kClose)
        host_.DoAction(Action::End);
    else if (p == kMinimum)
        host_.DoAction(Action::Minimum);
    else
        host_.DoAction(ActionAfter(Action::Hsb, p - kFirstTool));
}

void MainWindow::KeyDown(int keyCode, int shift) {
    WalkKey(keyCode, shift);
}

void MainWindow::CloseRequest() {
    host_.DoAction(Action::End);
}

void MainWindow::TrayMessage(int mouseMessage) {
    if (mouseMessage != kTrayLeftUp && mouseMessage != kTrayRightUp) return;
    if (!window_->Visible()) {
        // The screen may have changed while the window was hidden: it comes back by the
        // start-up rule, in pixels here, inside the work area's right and bottom edges
        // and off negative coordinates.
        const Rect frame = window_->Frame();
        const Rect work = platform_.WorkAreaAt(frame);
        const long long left =
            ClampTwips(frame.left, frame.width(), std::min(0, work.left), work.right);
        const long long top =
            ClampTwips(frame.top, frame.height(), std::min(0, work.top), work.bottom);
        if (left != frame.left || top != frame.top)
            window_->Move(static_cast<int>(left), static_cast<int>(top));
        window_->Show();
        host_.MainShownAgain(static_cast<int>(left - frame.left),
                             static_cast<int>(top - frame.top));
        UpdateToolTipTimer();  // a tick while hidden stopped it
    }
    window_->Activate();
    if (mouseMessage == kTrayRightUp) host_.ShowMenu(MenuKind::Main);
}

}  // namespace quelda
