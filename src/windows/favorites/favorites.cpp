#include "windows/favorites/favorites.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "commands/actions.h"
#include "resources/skin_layout.h"
#include "settings/webcolors.h"

namespace quelda {

namespace {

ToolWindowTraits Traits() {
    return {"Quelda - Favorite",
            150,
            165,
            Action::Favorite,
            MenuKind::Favorite,
            "favorites",
            "ToolTextFvrt",
            {"Close", "", "", "", "", "", "Scroll", "Scroll", "Add Color", "Delete", "Rename",
             "Lift", "Drop", "Favorite"},
            13,
            13};
}

constexpr int kRowX = 10;
constexpr int kRowY = 38;  // row 1; each further row 16 lower
constexpr int kRowWidth = 130;
constexpr int kRowHeight = 16;

// The longest a timer interval can be, in ms; longer settings are clamped to it.
constexpr int kMaxTimerInterval = 65535;

// These reports have no caption.ini key: an existing caption.ini without one would
// otherwise turn them into empty texts.
constexpr const char* kListFullText = "The favourite list is full";
constexpr const char* kSetAsideText = "The unreadable favorite.ini was kept as ";
constexpr const char* kSaveFailedText = "The favourites could not be saved";

const skin::Sprite* AreaSprite(int area) {
    switch (area) {
        case ToolWindow::kCloseArea:
            return &skin::kFavoriteClose;
        case FrmFvrt::kScrollStart:
            return &skin::kFavoriteScrollStart;
        case FrmFvrt::kScrollEnd:
            return &skin::kFavoriteScrollEnd;
        case FrmFvrt::kAdd:
            return &skin::kFavoriteAdd;
        case FrmFvrt::kDelete:
            return &skin::kFavoriteDelete;
        case FrmFvrt::kRename:
            return &skin::kFavoriteRename;
        case FrmFvrt::kLift:
            return &skin::kFavoriteLift;
        case FrmFvrt::kDrop:
            return &skin::kFavoriteDrop;
        default:
            return nullptr;
    }
}

ColorValue ChipColor(const Surface& skin, const skin::Chip& chip) {
    return skin.pixel(chip.SampleX(), chip.SampleY());
}

// Byte offsets at which the UTF-8 characters of `text` start, and its size at the end,
// so that a prefix of L characters is text.substr(0, starts[L]). A byte that is not a
// continuation byte (10xxxxxx) starts a character, so even a damaged sequence is never
// split inside.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// The name as a row shows it: whole when it fits in maxWidth pixels, else its longest
// prefix of whole characters that still fits with "..." after it. The width of a prefix
// grows with its length, so the longest one is found by halving rather than by
// measuring every length (a name from the file may be very long).
std::string FitName(const FontService& font, const std::string& name, int maxWidth) {
    if (font.TextWidth(name) <= maxWidth) return name;
    const std::vector<std::size_t> starts = CharacterStarts(name);
    const auto shortened = [&](std::size_t length) {
        return name.substr(0, starts[length]) + "...";
    };
    std::size_t fits = 0;                     // "..." alone is taken even if it does not fit
    std::size_t tooLong = starts.size() - 1;  // the whole name does not fit
    while (tooLong - fits > 1) {
        const std::size_t mid = fits + (tooLong - fits) / 2;
        if (font.TextWidth(shortened(mid)) <= maxWidth)
            fits = mid;
        else
            tooLong = mid;
    }
    return shortened(fits);
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The name as favorite.ini can keep it: the file trims blanks around every value
/// when it is read, so a name keeps none, and the row shows what the next start reads.
std::string StorableName(const std::string& typed) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t b = 0;
    std::size_t e = typed.size();
    while (b < e && blank(typed[b])) ++b;
    while (e > b && blank(typed[e - 1])) --e;
    return typed.substr(b, e - b);
}

}  // namespace

// The events of the name editor.
class FrmFvrt::NameEditorEvents : public TextBoxHandler {
  public:
    explicit NameEditorEvents(FrmFvrt& form) : form_(form) {}
    void GotFocus() override { form_.EditorGotFocus(); }
    void LostFocus() override { form_.CommitName(); }
    bool KeyDown(int keyCode, int) override { return form_.EditorKeyDown(keyCode); }

  private:
    FrmFvrt& form_;
};

FrmFvrt::FrmFvrt(Platform& platform, ProgramServices& host, Settings& settings,
                 const ColourSlots& slots)
    : ToolWindow(platform, host, settings, slots, Traits()) {}

FrmFvrt::~FrmFvrt() {
    if (TxtChange) TxtChange->SetHandler(nullptr);
}

// ---------------------------------------------------------------------------
// Loading

void FrmFvrt::OnLoad() {
    const Surface& skinImage = Skin();
    SelFrameColor = ChipColor(skinImage, skin::kFavoriteSelFrame);
    FrameColor = ChipColor(skinImage, skin::kFavoriteFrame);
    ListBackColor = ChipColor(skinImage, skin::kFavoriteListBack);
    textColor_ = ChipColor(skinImage, skin::kFavoriteText);

    editorEvents_ = std::make_unique<NameEditorEvents>(*this);
    TxtChange = window_->CreateTextBox();
    TxtChange->SetGeometry(kRowX + 18, kRowY + 2, kNameWidth, kNameHeight);
    TxtChange->SetColors(textColor_, ListBackColor);
    TxtChange->SetVisible(false);
    TxtChange->SetHandler(editorEvents_.get());

    store_.emplace(host_.AppDir() + "favorite.ini");
    if (!store_->LoadFavorites(list_) || list_.FavNames.empty() ||
        list_.FavCodes.size() != list_.FavNames.size()) {
        list_ = FavoriteList{{std::string()}, {ColorValue{0}}};
    }
    SelIndex = list_.FavNames[0].empty() ? -1 : 0;
    TopIndex = 0;

    TmrScroll = platform_.CreateTimer([this] {
        if (!unloaded_) ScrollStep(scrollTowardStart_);
    });
    TmrScroll->SetEnabled(false);
    SetScrollInterval(settings_.favoritesScrollInterval);
}

void FrmFvrt::OnUnload() {
    StopScroll();
    // A name still being edited is kept: the program ends without another chance.
    if (editing_) CommitName();
    unloaded_ = true;
}

void FrmFvrt::SetScrollInterval(int ms) {
    if (TmrScroll) TmrScroll->SetInterval(std::clamp(ms, 0, kMaxTimerInterval));
}

int FrmFvrt::ScrollInterval() const {
    return TmrScroll ? TmrScroll->Interval() : 0;
}

void FrmFvrt::InitButtons() {
    areas_.Define(kCloseArea, ButtonRect{126, 10, 20, 12, 0}, kAreaButton);
    // Rows are pressed (a drag moves the pressed one) and pointed at, but never drawn
    // by state.
    for (int r = 0; r < kRows; ++r) {
        const auto y = static_cast<std::int16_t>(kRowY + kRowHeight * r);
        areas_.Define(kRow1 + r, ButtonRect{kRowX, y, kRowWidth, kRowHeight, 0},
                      kAreaHover | kAreaPress);
    }
    areas_.Define(kScrollStart, ButtonRect{10, 28, 130, 10, 0}, kAreaButton);
    areas_.Define(kScrollEnd, ButtonRect{10, 118, 130, 10, 0}, kAreaButton);
    areas_.Define(kAdd, ButtonRect{10, 138, 17, 17, 0}, kAreaButton);
    areas_.Define(kDelete, ButtonRect{31, 138, 17, 17, 0}, kAreaButton);
    areas_.Define(kRename, ButtonRect{53, 138, 17, 17, 0}, kAreaButton);
    areas_.Define(kLift, ButtonRect{101, 138, 17, 17, 0}, kAreaButton);
    areas_.Define(kDrop, ButtonRect{123, 138, 17, 17, 0}, kAreaButton);
}

// ---------------------------------------------------------------------------
// Drawing

void FrmFvrt::DrawWindow() {
    DrawFrame(skin::kListFrameTiles);
    DrawFrame(skin::kFavoriteBands);
    for (int i = 0; i < areas_.Count(); ++i) DrawArea(i, -1);
    DrawRows();
}

void FrmFvrt::DrawArea(int area, int state) {
    if (const skin::Sprite* sprite = AreaSprite(area)) {
        DrawAreaSprite(area, *sprite, state);
        return;
    }
    if (!IsRow(area)) return;
    // The row's two boxes, swatch and name, emptied; DrawRow paints their contents.
    const ButtonRect& r = areas_[area];
    const Pen pen{area == SelIndex - TopIndex + 1 ? SelFrameColor : FrameColor};
    const Brush fill = Brush::Solid(ListBackColor);
    Back().rectangle(r.x, r.y, r.x + kRowHeight, r.y + kRowHeight, pen, fill);
    Back().rectangle(r.x + kRowHeight, r.y, r.x + kRowWidth, r.y + kRowHeight, pen, fill);
    Refresh();
}

void FrmFvrt::DrawRow(int i) {
    if (i < 0 || i >= kRows) return;
    const ButtonRect& r = areas_[kRow1 + i];
    const int x = r.x, y = r.y;
    const int k = TopIndex + i;
    Surface& back = Back();
    const Brush listBack = Brush::Solid(ListBackColor);
    if (k > LastIndex() || list_.FavNames[static_cast<std::size_t>(k)].empty()) {
        back.rectangle(x + 2, y + 2, x + 14, y + 14, Pen{ListBackColor}, listBack);
        back.rectangle(x + 18, y + 2, x + 128, y + 14, Pen{ListBackColor}, listBack);
        Refresh();
        return;
    }
    const ColorValue code = list_.FavCodes[static_cast<std::size_t>(k)];
    back.rectangle(x + 2, y + 2, x + 14, y + 14, Pen{code}, Brush::Solid(code));
    back.rectangle(x + 18, y + 2, x + 128, y + 14, Pen{ListBackColor}, listBack);
    const FontService& font = platform_.Font();
    font.DrawText(back, x + 18, y + 2,
                  FitName(font, list_.FavNames[static_cast<std::size_t>(k)], kNameWidth),
                  textColor_);
    Refresh();
}

void FrmFvrt::DrawRows() {
    for (int i = 0; i < kRows; ++i) DrawRow(i);
}

void FrmFvrt::RedrawRows() {
    for (int r = kRow1; r <= kRow5; ++r) DrawArea(r, -1);
    DrawRows();
}

void FrmFvrt::SelectColor(int index) {
    index = std::clamp(index, 0, LastIndex());
    for (int r = 0; r < kRows; ++r) {
        const ButtonRect& b = areas_[kRow1 + r];
        const Pen pen{index - TopIndex == r ? SelFrameColor : FrameColor};
        Back().rectangle(b.x, b.y, b.x + kRowHeight, b.y + kRowHeight, pen, Brush::Hollow());
        Back().rectangle(b.x + kRowHeight, b.y, b.x + kRowWidth, b.y + kRowHeight, pen,
                         Brush::Hollow());
    }
    SelIndex = index;
    Refresh();
}

// ---------------------------------------------------------------------------
// Scrolling

void FrmFvrt::ScrollStep(bool towardStart) {
    if (Count() <= kRows) return;
    scrollTowardStart_ = towardStart;
    TopIndex = std::clamp(TopIndex + (towardStart ? -1 : 1), 0, Count() - kRows);
    SelectColor(SelIndex);
    DrawRows();
    if (!TmrScroll->Enabled()) TmrScroll->SetEnabled(true);
}

void FrmFvrt::ScrollTo(int index) {
    if (Count() <= kRows) {
        // A deletion leaves TopIndex where it was; once the whole list fits in the
        // rows, a TopIndex left past its end goes back to 0, so the row to edit or to
        // move to is on screen.
        if (TopIndex == 0) return;
        index = 0;
    }
    TopIndex = std::clamp(index, 0, std::max(0, Count() - kRows));
    SelectColor(SelIndex);
    DrawRows();
}

void FrmFvrt::StopScroll() {
    if (TmrScroll && TmrScroll->Enabled()) TmrScroll->SetEnabled(false);
}

void FrmFvrt::BringSelectionIntoView() {
    if (SelIndex < TopIndex)
        ScrollTo(SelIndex);
    else if (SelIndex > TopIndex + kRows - 1)
        ScrollTo(SelIndex - (kRows - 1));
}

// ---------------------------------------------------------------------------
// Mouse

bool FrmFvrt::BeforePress(int) {
    ItemClicked = false;
    if (!editing_) return false;
    // A press while a name is edited only ends the editing, whatever the button.
    CommitName();
    return true;
}

bool FrmFvrt::Press(int area, int x, int y) {
    if (IsRow(area)) {
        // While nothing is selected the rows are not there: the press moves the window.
        if (SelIndex == -1) return false;
        ItemClicked = true;
        ToolWindow::Press(area, x, y);
        SelectColor(TopIndex + area - kRow1);
        return true;
    }
    ToolWindow::Press(area, x, y);
    if (area == kScrollStart) ScrollStep(true);
    if (area == kScrollEnd) ScrollStep(false);
    return true;
}

std::string FrmFvrt::HoverText(int under, int x, int y) const {
    if (!IsRow(under)) return ToolWindow::HoverText(under, x, y);
    // An empty row below the end names the last favourite.
    const int k = std::clamp(TopIndex + under - kRow1, 0, LastIndex());
    return list_.FavNames[static_cast<std::size_t>(k)];
}

void FrmFvrt::PressedMove(int pressed, int under, int x, int y) {
    if (IsRow(pressed) && IsRow(under) && under != pressed) {
        // Dragging a row: each row the pointer enters swaps one step.
        areas_.SetState(pressed, 0);
        areas_.SetState(under, 2);
        MoveEntry(TopIndex + under - kRow1);
        return;
    }
    ToolWindow::PressedMove(pressed, under, x, y);
}

void FrmFvrt::Release(int pressed, int under, int x, int y) {
    if (pressed == kScrollStart || pressed == kScrollEnd) {
        areas_.Release(pressed);
        StopScroll();
        return;
    }
    ToolWindow::Release(pressed, under, x, y);
}

void FrmFvrt::Click(int area) {
    switch (area) {
        case kAdd:
            ColorAdd();
            break;
        case kDelete:
            ColorDelete();
            break;
        case kRename:
            ColorRename();
            break;
        case kLift:
            MoveEntry(SelIndex - 1);
            break;
        case kDrop:
            MoveEntry(SelIndex + 1);
            break;
        default:
            ToolWindow::Click(area);
            break;  // the close button; rows do nothing
    }
}

void FrmFvrt::DoubleClick() {
    if (!ItemClicked || SelIndex < 0 || SelIndex > LastIndex()) return;
    host_.SetSlotColor(slots_.Focus(), list_.FavCodes[static_cast<std::size_t>(SelIndex)], true);
}

// ---------------------------------------------------------------------------
// Commands

void FrmFvrt::ColorAdd() {
    if (!Loaded() || unloaded_) return;
    // A name still being edited goes to the entry it was typed for first.
    if (editing_) CommitName();
    if (!window_->Visible()) host_.DoAction(Action::Favorite);

    if (!list_.FavNames.back().empty()) {
        // Indexes are 16-bit: a full list refuses instead of wrapping around.
        if (Count() >= kMaxFavorites) {
            host_.SetToolTip(kListFullText, kReportHold);
            return;
        }
        list_.FavNames.emplace_back();
        list_.FavCodes.push_back(0);
    }
    SelectColor(LastIndex());
    ScrollTo(LastIndex() - (kRows - 1));

    const ColorValue color = slots_.Color(slots_.Focus());
    std::string name = FindWebColorName(host_.WebColorDir(), host_.WebColors(), color);
    if (name.empty()) name = "#" + ColorToHex(color);
    const auto k = static_cast<std::size_t>(SelIndex);
    list_.FavCodes[k] = color;
    list_.FavNames[k] = name;
    DrawRow(SelIndex - TopIndex);
    // Nothing is written yet: CommitName saves the entry however the editing ends.
    OpenEditor(name);
}

void FrmFvrt::ColorDelete() {
    if (!Loaded() || unloaded_) return;
    if (editing_) CommitName();
    if (SelIndex == -1) return;
    if (Count() > 1) {
        list_.FavNames.erase(list_.FavNames.begin() + SelIndex);
        list_.FavCodes.erase(list_.FavCodes.begin() + SelIndex);
        if (SelIndex > LastIndex()) SelIndex = LastIndex();
    } else {
        list_.FavNames[0].clear();
        list_.FavCodes[0] = 0;
        SelIndex = -1;
    }
    // TopIndex stays: rows past the new end show empty.
    RedrawRows();
    Save();
}

void FrmFvrt::ColorRename() {
    if (!Loaded() || unloaded_) return;
    if (editing_) CommitName();
    if (SelIndex == -1) return;
    BringSelectionIntoView();
    OpenEditor(list_.FavNames[static_cast<std::size_t>(SelIndex)]);
}

void FrmFvrt::MoveEntry(int target) {
    if (editing_) CommitName();
    target = std::clamp(target, 0, LastIndex());
    if (SelIndex == target || SelIndex == -1) return;
    const auto a = static_cast<std::size_t>(SelIndex);
    const auto b = static_cast<std::size_t>(target);
    std::swap(list_.FavNames[a], list_.FavNames[b]);
    std::swap(list_.FavCodes[a], list_.FavCodes[b]);
    SelectColor(target);
    BringSelectionIntoView();
    RedrawRows();
    Save();
}

// ---------------------------------------------------------------------------
// The name editor

void FrmFvrt::OpenEditor(const std::string& text) {
    const ButtonRect& r = areas_[kRow1 + std::clamp(SelIndex - TopIndex, 0, kRows - 1)];
    TxtChange->SetText(text);
    TxtChange->SetGeometry(r.x + kRowHeight + 2, r.y + 2, kNameWidth, kNameHeight);
    editing_ = true;
    TxtChange->SetVisible(true);
    TxtChange->SetFocus();
}

void FrmFvrt::EditorGotFocus() {
    // The length in bytes covers the whole text whatever the box counts in (bytes are
    // never fewer than UTF-16 units or characters); the box stops at the text's end.
    TxtChange->SetSelection(0, static_cast<int>(TxtChange->Text().size()));
}

bool FrmFvrt::EditorKeyDown(int keyCode) {
    if (keyCode == vk::Return) {
        CommitName();
        return true;
    }
    if (keyCode == vk::Escape) {
        if (editing_ && SelIndex >= 0)
            TxtChange->SetText(list_.FavNames[static_cast<std::size_t>(SelIndex)]);
        CommitName();
        return true;
    }
    return false;
}

void FrmFvrt::CommitName() {
    // Hiding the box takes its focus, and LostFocus comes back here: only the first
    // run ends the editing.
    if (!editing_) return;
    editing_ = false;
    if (SelIndex >= 0 && SelIndex <= LastIndex()) {
        list_.FavNames[static_cast<std::size_t>(SelIndex)] = StorableName(TxtChange->Text());
        DrawRow(SelIndex - TopIndex);
    }
    TxtChange->SetVisible(false);
    Save();
}

void FrmFvrt::Save() {
    switch (store_->SaveFavorites(list_)) {
        case FavoriteStore::SaveOutcome::Written:
        case FavoriteStore::SaveOutcome::Unchanged:
            break;
        case FavoriteStore::SaveOutcome::SetAside:
            // The store keeps the unreadable file aside at the first save only.
            host_.SetToolTip(kSetAsideText + FileName(store_->BackupPath()), kReportHold);
            break;
        case FavoriteStore::SaveOutcome::Failed:
            host_.SetToolTip(kSaveFailedText, kReportHold);
            break;
    }
}

}  // namespace quelda
