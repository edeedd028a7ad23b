#include "windows/favorites/favorites_window.h"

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
        case FavoritesWindow::kScrollStart:
            return &skin::kFavoriteScrollStart;
        case FavoritesWindow::kScrollEnd:
            return &skin::kFavoriteScrollEnd;
        case FavoritesWindow::kAdd:
            return &skin::kFavoriteAdd;
        case FavoritesWindow::kDelete:
            return &skin::kFavoriteDelete;
        case FavoritesWindow::kRename:
            return &skin::kFavoriteRename;
        case FavoritesWindow::kLift:
            return &skin::kFavoriteLift;
        case FavoritesWindow::kDrop:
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
class FavoritesWindow::NameEditorEvents : public TextBoxHandler {
  public:
    explicit NameEditorEvents(FavoritesWindow& form) : form_(form) {}
    void GotFocus() override { form_.EditorGotFocus(); }
    void LostFocus() override { form_.CommitName(); }
    bool KeyDown(int keyCode, int) override { return form_.EditorKeyDown(keyCode); }

  private:
    FavoritesWindow& form_;
};

FavoritesWindow::FavoritesWindow(Platform& platform, ProgramServices& host, Settings& settings,
                                 const ColourSlots& slots)
    : ToolWindow(platform, host, settings, slots, Traits()) {}

FavoritesWindow::~FavoritesWindow() {
    if (nameEditor_) nameEditor_->SetHandler(nullptr);
}

// ---------------------------------------------------------------------------
// Loading

void FavoritesWindow::OnLoad() {
    const Surface& skinImage = Skin();
    selectionFrameColor_ = ChipColor(skinImage, skin::kFavoriteSelFrame);
    frameColor_ = ChipColor(skinImage, skin::kFavoriteFrame);
    listBackColor_ = ChipColor(skinImage, skin::kFavoriteListBack);
    textColor_ = ChipColor(skinImage, skin::kFavoriteText);

    editorEvents_ = std::make_unique<NameEditorEvents>(*this);
    nameEditor_ = window_->CreateTextBox();
    nameEditor_->SetGeometry(kRowX + 18, kRowY + 2, kNameWidth, kNameHeight);
    nameEditor_->SetColors(textColor_, listBackColor_);
    nameEditor_->SetVisible(false);
    nameEditor_->SetHandler(editorEvents_.get());

    store_.emplace(host_.AppDir() + "favorite.ini");
    if (!store_->LoadFavorites(list_) || list_.names.empty() ||
        list_.codes.size() != list_.names.size()) {
        list_ = FavoriteList{{std::string()}, {ColorValue{0}}};
    }
    selectedIndex_ = list_.names[0].empty() ? -1 : 0;
    topIndex_ = 0;

    scrollTimer_ = platform_.CreateTimer([this] {
        if (!unloaded_) ScrollStep(scrollTowardStart_);
    });
    scrollTimer_->SetEnabled(false);
    SetScrollInterval(settings_.favoritesScrollInterval);
}

void FavoritesWindow::OnUnload() {
    StopScroll();
    // A name still being edited is kept: the program ends without another chance.
    if (editing_) CommitName();
    unloaded_ = true;
}

void FavoritesWindow::SetScrollInterval(int ms) {
    if (scrollTimer_) scrollTimer_->SetInterval(std::clamp(ms, 0, kMaxTimerInterval));
}

int FavoritesWindow::ScrollInterval() const {
    return scrollTimer_ ? scrollTimer_->Interval() : 0;
}

void FavoritesWindow::InitButtons() {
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

void FavoritesWindow::DrawWindow() {
    DrawFrame(skin::kListFrameTiles);
    DrawFrame(skin::kFavoriteBands);
    for (int i = 0; i < areas_.Count(); ++i) DrawArea(i, -1);
    DrawRows();
}

void FavoritesWindow::DrawArea(int area, int state) {
    if (const skin::Sprite* sprite = AreaSprite(area)) {
        DrawAreaSprite(area, *sprite, state);
        return;
    }
    if (!IsRow(area)) return;
    // The row's two boxes, swatch and name, emptied; DrawRow paints their contents.
    const ButtonRect& r = areas_[area];
    const Pen pen{area == selectedIndex_ - topIndex_ + 1 ? selectionFrameColor_ : frameColor_};
    const Brush fill = Brush::Solid(listBackColor_);
    Back().rectangle(r.x, r.y, r.x + kRowHeight, r.y + kRowHeight, pen, fill);
    Back().rectangle(r.x + kRowHeight, r.y, r.x + kRowWidth, r.y + kRowHeight, pen, fill);
    Refresh();
}

void FavoritesWindow::DrawRow(int i) {
    if (i < 0 || i >= kRows) return;
    const ButtonRect& r = areas_[kRow1 + i];
    const int x = r.x, y = r.y;
    const int k = topIndex_ + i;
    Surface& back = Back();
    const Brush listBack = Brush::Solid(listBackColor_);
    if (k > LastIndex() || list_.names[static_cast<std::size_t>(k)].empty()) {
        back.rectangle(x + 2, y + 2, x + 14, y + 14, Pen{listBackColor_}, listBack);
        back.rectangle(x + 18, y + 2, x + 128, y + 14, Pen{listBackColor_}, listBack);
        Refresh();
        return;
    }
    const ColorValue code = list_.codes[static_cast<std::size_t>(k)];
    back.rectangle(x + 2, y + 2, x + 14, y + 14, Pen{code}, Brush::Solid(code));
    back.rectangle(x + 18, y + 2, x + 128, y + 14, Pen{listBackColor_}, listBack);
    const FontService& font = platform_.Font();
    font.DrawText(back, x + 18, y + 2,
                  FitName(font, list_.names[static_cast<std::size_t>(k)], kNameWidth), textColor_);
    Refresh();
}

void FavoritesWindow::DrawRows() {
    for (int i = 0; i < kRows; ++i) DrawRow(i);
}

void FavoritesWindow::RedrawRows() {
    for (int r = kRow1; r <= kRow5; ++r) DrawArea(r, -1);
    DrawRows();
}

void FavoritesWindow::SelectColor(int index) {
    index = std::clamp(index, 0, LastIndex());
    for (int r = 0; r < kRows; ++r) {
        const ButtonRect& b = areas_[kRow1 + r];
        const Pen pen{index - topIndex_ == r ? selectionFrameColor_ : frameColor_};
        Back().rectangle(b.x, b.y, b.x + kRowHeight, b.y + kRowHeight, pen, Brush::Hollow());
        Back().rectangle(b.x + kRowHeight, b.y, b.x + kRowWidth, b.y + kRowHeight, pen,
                         Brush::Hollow());
    }
    selectedIndex_ = index;
    Refresh();
}

// ---------------------------------------------------------------------------
// Scrolling

void FavoritesWindow::ScrollStep(bool towardStart) {
    if (Count() <= kRows) return;
    scrollTowardStart_ = towardStart;
    topIndex_ = std::clamp(topIndex_ + (towardStart ? -1 : 1), 0, Count() - kRows);
    SelectColor(selectedIndex_);
    DrawRows();
    if (!scrollTimer_->Enabled()) scrollTimer_->SetEnabled(true);
}

void FavoritesWindow::ScrollTo(int index) {
    if (Count() <= kRows) {
        // A deletion leaves topIndex_ where it was; once the whole list fits in the
        // rows, a topIndex_ left past its end goes back to 0, so the row to edit or to
        // move to is on screen.
        if (topIndex_ == 0) return;
        index = 0;
    }
    topIndex_ = std::clamp(index, 0, std::max(0, Count() - kRows));
    SelectColor(selectedIndex_);
    DrawRows();
}

void FavoritesWindow::StopScroll() {
    if (scrollTimer_ && scrollTimer_->Enabled()) scrollTimer_->SetEnabled(false);
}

void FavoritesWindow::BringSelectionIntoView() {
    if (selectedIndex_ < topIndex_)
        ScrollTo(selectedIndex_);
    else if (selectedIndex_ > topIndex_ + kRows - 1)
        ScrollTo(selectedIndex_ - (kRows - 1));
}

// ---------------------------------------------------------------------------
// Mouse

bool FavoritesWindow::BeforePress(int) {
    itemClicked_ = false;
    if (!editing_) return false;
    // A press while a name is edited only ends the editing, whatever the button.
    CommitName();
    return true;
}

bool FavoritesWindow::Press(int area, int x, int y) {
    if (IsRow(area)) {
        // While nothing is selected the rows are not there: the press moves the window.
        if (selectedIndex_ == -1) return false;
        itemClicked_ = true;
        ToolWindow::Press(area, x, y);
        SelectColor(topIndex_ + area - kRow1);
        return true;
    }
    ToolWindow::Press(area, x, y);
    if (area == kScrollStart) ScrollStep(true);
    if (area == kScrollEnd) ScrollStep(false);
    return true;
}

std::string FavoritesWindow::HoverText(int under, int x, int y) const {
    if (!IsRow(under)) return ToolWindow::HoverText(under, x, y);
    // An empty row below the end names the last favourite.
    const int k = std::clamp(topIndex_ + under - kRow1, 0, LastIndex());
    return list_.names[static_cast<std::size_t>(k)];
}

void FavoritesWindow::PressedMove(int pressed, int under, int x, int y) {
    if (IsRow(pressed) && IsRow(under) && under != pressed) {
        // Dragging a row: each row the pointer enters swaps one step.
        areas_.SetState(pressed, 0);
        areas_.SetState(under, 2);
        MoveEntry(topIndex_ + under - kRow1);
        return;
    }
    ToolWindow::PressedMove(pressed, under, x, y);
}

void FavoritesWindow::Release(int pressed, int under, int x, int y) {
    if (pressed == kScrollStart || pressed == kScrollEnd) {
        areas_.Release(pressed);
        StopScroll();
        return;
    }
    ToolWindow::Release(pressed, under, x, y);
}

void FavoritesWindow::Click(int area) {
    switch (area) {
        case kAdd:
            AddColor();
            break;
        case kDelete:
            DeleteColor();
            break;
        case kRename:
            RenameColor();
            break;
        case kLift:
            MoveEntry(selectedIndex_ - 1);
            break;
        case kDrop:
            MoveEntry(selectedIndex_ + 1);
            break;
        default:
            ToolWindow::Click(area);
            break;  // the close button; rows do nothing
    }
}

void FavoritesWindow::DoubleClick() {
    if (!itemClicked_ || selectedIndex_ < 0 || selectedIndex_ > LastIndex()) return;
    host_.SetSlotColor(slots_.Focus(), list_.codes[static_cast<std::size_t>(selectedIndex_)], true);
}

// ---------------------------------------------------------------------------
// Commands

void FavoritesWindow::AddColor() {
    if (!Loaded() || unloaded_) return;
    // A name still being edited goes to the entry it was typed for first.
    if (editing_) CommitName();
    if (!window_->Visible()) host_.DoAction(Action::Favorite);

    if (!list_.names.back().empty()) {
        // Indexes are 16-bit: a full list refuses instead of wrapping around.
        if (Count() >= kMaxFavorites) {
            host_.SetToolTip(kListFullText, kReportHold);
            return;
        }
        list_.names.emplace_back();
        list_.codes.push_back(0);
    }
    SelectColor(LastIndex());
    ScrollTo(LastIndex() - (kRows - 1));

    const ColorValue color = slots_.Color(slots_.Focus());
    std::string name = FindWebColorName(host_.WebColorDir(), host_.WebColors(), color);
    if (name.empty()) name = "#" + ColorToHex(color);
    const auto k = static_cast<std::size_t>(selectedIndex_);
    list_.codes[k] = color;
    list_.names[k] = name;
    DrawRow(selectedIndex_ - topIndex_);
    // Nothing is written yet: CommitName saves the entry however the editing ends.
    OpenEditor(name);
}

void FavoritesWindow::DeleteColor() {
    if (!Loaded() || unloaded_) return;
    if (editing_) CommitName();
    if (selectedIndex_ == -1) return;
    if (Count() > 1) {
        list_.names.erase(list_.names.begin() + selectedIndex_);
        list_.codes.erase(list_.codes.begin() + selectedIndex_);
        if (selectedIndex_ > LastIndex()) selectedIndex_ = LastIndex();
    } else {
        list_.names[0].clear();
        list_.codes[0] = 0;
        selectedIndex_ = -1;
    }
    // topIndex_ stays: rows past the new end show empty.
    RedrawRows();
    Save();
}

void FavoritesWindow::RenameColor() {
    if (!Loaded() || unloaded_) return;
    if (editing_) CommitName();
    if (selectedIndex_ == -1) return;
    BringSelectionIntoView();
    OpenEditor(list_.names[static_cast<std::size_t>(selectedIndex_)]);
}

void FavoritesWindow::MoveEntry(int target) {
    if (editing_) CommitName();
    target = std::clamp(target, 0, LastIndex());
    if (selectedIndex_ == target || selectedIndex_ == -1) return;
    const auto a = static_cast<std::size_t>(selectedIndex_);
    const auto b = static_cast<std::size_t>(target);
    std::swap(list_.names[a], list_.names[b]);
    std::swap(list_.codes[a], list_.codes[b]);
    SelectColor(target);
    BringSelectionIntoView();
    RedrawRows();
    Save();
}

// ---------------------------------------------------------------------------
// The name editor

void FavoritesWindow::OpenEditor(const std::string& text) {
    const ButtonRect& r = areas_[kRow1 + std::clamp(selectedIndex_ - topIndex_, 0, kRows - 1)];
    nameEditor_->SetText(text);
    nameEditor_->SetGeometry(r.x + kRowHeight + 2, r.y + 2, kNameWidth, kNameHeight);
    editing_ = true;
    nameEditor_->SetVisible(true);
    nameEditor_->SetFocus();
}

void FavoritesWindow::EditorGotFocus() {
    // The length in bytes covers the whole text whatever the box counts in (bytes are
    // never fewer than UTF-16 units or characters); the box stops at the text's end.
    nameEditor_->SetSelection(0, static_cast<int>(nameEditor_->Text().size()));
}

bool FavoritesWindow::EditorKeyDown(int keyCode) {
    if (keyCode == vk::Return) {
        CommitName();
        return true;
    }
    if (keyCode == vk::Escape) {
        if (editing_ && selectedIndex_ >= 0)
            nameEditor_->SetText(list_.names[static_cast<std::size_t>(selectedIndex_)]);
        CommitName();
        return true;
    }
    return false;
}

void FavoritesWindow::CommitName() {
    // Hiding the box takes its focus, and LostFocus comes back here: only the first
    // run ends the editing.
    if (!editing_) return;
    editing_ = false;
    if (selectedIndex_ >= 0 && selectedIndex_ <= LastIndex()) {
        list_.names[static_cast<std::size_t>(selectedIndex_)] = StorableName(nameEditor_->Text());
        DrawRow(selectedIndex_ - topIndex_);
    }
    nameEditor_->SetVisible(false);
    Save();
}

void FavoritesWindow::Save() {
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
