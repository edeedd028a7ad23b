#pragma once
// The skinned windows in Qt's accessibility tree (internal to the Qt layer): each
// window lists the items its AccessibleSource describes as children of its own, ahead
// of its real controls (the code boxes, the message line), and a refresh reports what
// changed in them. The message line is a status bar whose new texts are announced.

#include <QAccessible>
#include <QPointer>
#include <map>
#include <vector>

#include "platform/accessible.h"

class QLabel;
class QWidget;

namespace quelda {

/// Installs the factory of the windows' and the status line's interfaces (once).
void InstallAccessibleFactory();

/// What one window has told the accessibility tree, so that the next refresh reports
/// only the differences.
class AccessibleReport {
  public:
    explicit AccessibleReport(QWidget* widget) : widget_(widget) {}
    ~AccessibleReport();
    AccessibleReport(const AccessibleReport&) = delete;
    AccessibleReport& operator=(const AccessibleReport&) = delete;

    void SetSource(AccessibleSource* source);
    AccessibleSource* Source() const { return source_; }
    /// Assistive technology has asked for the window's tree: from now on changes are
    /// reported (until then there is no one to tell, and nothing is compared).
    void Asked();
    bool WasAsked() const { return asked_; }
    /// Compares the source's items with those reported last and sends Qt an event for
    /// each change: name, description, value, states, the focus mark.
    void Report();
    /// The interface of item `id`, made at its first use and kept for the window's life.
    QAccessibleInterface* Item(int id);

  private:
    QPointer<QWidget> widget_;
    AccessibleSource* source_ = nullptr;
    std::vector<AccessibleItem> reported_;
    std::map<int, QAccessible::Id> interfaces_;
    bool asked_ = false;
};

/// Whether an item is shown in the tree by its own item interface (the code boxes and
/// the message line are there as their real controls instead).
bool PaintedItem(const AccessibleItem& item);

/// Marks a label as the program's, so that its interface can become a status line's.
void MarkProgramLabel(QLabel& label);
/// Makes `label` the status line with the whole message `text`: its accessible name
/// is the text, and a change sends a name change and a text update.
void SetStatusLineText(QLabel& label, const QString& text);

}  // namespace quelda
