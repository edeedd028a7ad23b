#pragma once
// The favourite window: the user's named colours, five rows at a time, and the
// commands that edit the list (add, delete, rename in place, lift, drop, drag).

#include <memory>
#include <optional>
#include <string>

#include "colour/colour.h"
#include "commands/program_services.h"
#include "platform/platform.h"
#include "state/favorite_store.h"
#include "windows/behaviour/tool_window.h"

namespace quelda {

/// "Quelda - Favorite", 150 x 165 client pixels (2250 x 2475 twips).
class FavoritesWindow : public ToolWindow {
  public:
    // Hot areas, tested in this order.
    enum Area : int {
        kRow1 = 1,  // rows 1..5: favourite topIndex_ + row - 1
        kRow5 = 5,
        kScrollStart = 6,  // the bar above the rows
        kScrollEnd = 7,    // the bar below the rows
        kAdd = 8,
        kDelete = 9,
        kRename = 10,
        kLift = 11,
        kDrop = 12,
    };
    static constexpr int kRows = 5;
    /// The name editor and the widest name a row shows, in pixels.
    static constexpr int kNameWidth = 111;
    static constexpr int kNameHeight = 12;

    FavoritesWindow(Platform& platform, ProgramServices& host, Settings& settings,
                    const ColourSlots& slots);
    ~FavoritesWindow() override;

    /// Adds the focused colour to the list and opens the name editor on it (shows the
    /// window first when it is hidden).
    void AddColor();
    /// Deletes the selected favourite.
    void DeleteColor();
    /// Opens the name editor on the selected favourite.
    void RenameColor();
    /// Asks for a palette file and appends its colours (favourites_palette.cpp).
    void ImportPalette();
    /// Asks where to save the favourites as a palette, and writes them there.
    void ExportPalette();
    /// The same without the dialog, for a file already chosen.
    void ImportPaletteFrom(const std::string& path);
    void ExportPaletteTo(const std::string& path);

    /// The repeat interval of the scroll bars in ms (the options dialog sets it).
    /// Values a timer cannot take are clamped to 0..65535; 0 gives one step per press.
    void SetScrollInterval(int ms);
    int ScrollInterval() const;

    const FavoriteList& Favorites() const { return list_; }
    int SelectedIndex() const { return selectedIndex_; }
    int TopIndex() const { return topIndex_; }
    /// Whether the name editor is open.
    bool Editing() const { return editing_; }

    // The areas for assistive technology and the keyboard walk (file *_access.cpp).
    std::vector<AccessibleItem> AccessibleItems() const override;

  protected:
    void OnLoad() override;
    void InitButtons() override;
    void DrawWindow() override;
    void DrawArea(int area, int state) override;
    void OnUnload() override;

    bool BeforePress(int button) override;
    bool Press(int area, int x, int y) override;
    std::string HoverText(int under, int x, int y) const override;
    void PressedMove(int pressed, int under, int x, int y) override;
    void Release(int pressed, int under, int x, int y) override;
    void Click(int area) override;
    void DoubleClick() override;
    /// A row: selects it and takes its colour, as a double-click does.
    void Activate(const AccessibleItem& item) override;
    /// Up and Left select the favourite above, Down and Right the one below, scrolling
    /// it into view; the focus mark goes with it.
    bool ArrowKey(int keyCode, int focused) override;

  private:
    class NameEditorEvents;

    int Count() const { return static_cast<int>(list_.names.size()); }
    int LastIndex() const { return Count() - 1; }
    static bool IsRow(int area) { return area >= kRow1 && area <= kRow5; }

    /// Row i (0..4) of the list: the favourite topIndex_ + i.
    void DrawRow(int i);
    void DrawRows();
    /// Redraws the five row boxes in their own states, then their contents.
    void RedrawRows();
    void SelectColor(int index);
    void ScrollStep(bool towardStart);
    void ScrollTo(int index);
    void StopScroll();
    /// Scrolls so that the selected favourite shows in one of the five rows.
    void BringSelectionIntoView();

    void MoveEntry(int target);
    /// Opens the name editor over the selected row with `text`.
    void OpenEditor(const std::string& text);
    void CommitName();
    void EditorGotFocus();
    bool EditorKeyDown(int keyCode);
    void Save();

    FavoriteList list_;
    std::optional<FavoriteStore> store_;
    int topIndex_ = 0;
    int selectedIndex_ = -1;  // -1: nothing selected (the empty list)
    bool itemClicked_ = false;
    ColorValue selectionFrameColor_ = 0;
    ColorValue frameColor_ = 0;
    ColorValue listBackColor_ = 0;
    ColorValue textColor_ = 0;  // the name editor's and the rows' text

    std::unique_ptr<Timer> scrollTimer_;
    bool scrollTowardStart_ = false;  // the direction the repeat timer scrolls in

    std::unique_ptr<NameEditorEvents> editorEvents_;
    std::unique_ptr<TextBox> nameEditor_;
    bool editing_ = false;
    bool unloaded_ = false;
};

}  // namespace quelda
