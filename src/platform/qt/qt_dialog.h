#pragma once
// The dialog of standard controls (dialog.h) on Qt widgets (internal to the Qt layer).

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"

class QButtonGroup;
class QTabBar;
class QTabWidget;
class QWidget;

namespace quelda {

class DialogWidget;

class QtDialog final : public Dialog {
  public:
    /// A hidden dialog of the DialogLayout's controls. `owner` (may be null) becomes its parent
    /// window; `programFont` gives the family when the desktop's font does not fit.
    QtDialog(const DialogLayout& layout, QWidget* owner, const QFont& programFont);
    ~QtDialog() override;
    QtDialog(const QtDialog&) = delete;
    QtDialog& operator=(const QtDialog&) = delete;

    void SetHandler(DialogHandler* handler) override;
    void SetText(int id, const std::string& utf8) override;
    std::string Text(int id) const override;
    void SetTabTitle(int page, const std::string& utf8) override;
    std::string TabTitle(int page) const override;
    void SetChecked(int id, bool checked) override;
    bool Checked(int id) const override;
    void SetValue(int id, int value) override;
    int Value(int id) const override;
    void SetEnabled(int id, bool enabled) override;
    bool Enabled(int id) const override;
    void SetItems(int id, const std::vector<std::string>& items) override;
    void SetRows(int id, const std::vector<std::vector<std::string>>& rows) override;
    std::vector<std::vector<std::string>> Rows(int id) const override;
    int SelectedRow(int id) const override;
    void SelectRow(int id, int row) override;
    void SetPage(int page) override;
    int Page() const override;
    void RunModal(bool topmost) override;
    void Close() override;

    /// For tests: the dialog window, a control by id (null for an unknown id), a page
    /// and the tab bar (null without tabs).
    QWidget* widget() const;
    QWidget* control(int id) const;
    QWidget* page(int index) const;
    QTabBar* tabBar() const;

  private:
    struct Control {
        ControlKind kind;
        QPointer<QWidget> widget;
        bool fixedPitch;
        QRect designed;  // the layout's rect, before any growth
    };

    void Build(const DialogLayout& layout);
    void Create(const ControlLayout& c);
    /// The width a control needs to show its whole caption in its font; 0 for kinds
    /// without one.
    int NeededWidth(const Control& c) const;
    bool TextsFit() const;
    void FitFont();
    /// Widens the controls whose captions do not fit, moving the ones to their right
    /// along, and the pages, the tab strip and the dialog with them.
    void GrowToFit();
    /// Grows the controls of one container (a frame, a page, the dialog), frames with
    /// their own controls first; returns how much wider the container must become to
    /// keep its right margin.
    int Grow(QWidget* container, std::map<QWidget*, std::vector<Control*>>& children);
    /// After `container` grew from oldWidth: its frames, lists, sliders and lines that
    /// reached to its right margin reach to it again.
    void Stretch(QWidget* container, int oldWidth,
                 std::map<QWidget*, std::vector<Control*>>& children);
    QWidget* ParentOf(const ControlLayout& c) const;
    QButtonGroup* GroupFor(QWidget* parent);
    const Control* Find(int id) const;
    template <class W>
    W* As(int id) const;
    void ShowPage(int page);
    void TabActivated(int page);

    QPointer<DialogWidget> dialog_;
    QString programFamily_;
    QPointer<QTabWidget> tabs_;
    std::vector<QPointer<QWidget>> pages_;
    std::map<int, Control> controls_;
    std::map<QWidget*, QButtonGroup*> groups_;  // one per parent of option buttons
    bool settingPage_ = false;                  // a tab change made by the program, not by the user
};

}  // namespace quelda
