/*
 * Gives assistive technology access to the areas a window paints itself, which have no widget of
 * their own, and to the program's labels. Qt asks Factory, which answers with a WindowAccessible
 * for a widget that has an AccessibleReport and with a LabelAccessible for a marked label. The
 * window lists its painted items from the report's AccessibleSource, and the report makes one
 * ItemAccessible per id and keeps it until its own end. Readers pull data from the source on
 * request; Report pushes events by comparing the source with what was last reported. Factory must
 * be installed before Qt first asks, because Qt keeps the interface it got.
 */
#include "platform/qt/qt_accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "platform/qt/qt_window.h"

namespace quelda {

namespace {

// The label properties of the program's labels, and of the one that is the message line.
constexpr const char* kLabelProperty = "queldaLabel";
constexpr const char* kStatusLineProperty = "queldaStatusLine";

QAccessible::Role QtRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Button:
            return QAccessible::Button;
        case AccessibleRole::ToggleButton:
            // Qt has no toggle-button role of its own: a check box is the toggle that
            // screen readers announce with its checked state.
            return QAccessible::CheckBox;
        case AccessibleRole::ListItem:
            return QAccessible::ListItem;
        case AccessibleRole::Slider:
            return QAccessible::Slider;
        case AccessibleRole::ScrollBar:
            return QAccessible::ScrollBar;
        case AccessibleRole::Text:
            return QAccessible::EditableText;
        case AccessibleRole::StatusLine:
            return QAccessible::StatusBar;
    }
    return QAccessible::Client;
}

// Decides two things that must agree: which items offer the value interface, and for which ones
// Report sends value changes.
bool HasValue(const AccessibleItem& item) {
    return item.role == AccessibleRole::Slider || item.role == AccessibleRole::ScrollBar;
}

// The order of the source is kept, as it becomes the child index in WindowAccessible. Without a
// source the list is empty.
std::vector<AccessibleItem> PaintedItems(AccessibleSource* source) {
    std::vector<AccessibleItem> items;
    if (source == nullptr) return items;
    for (AccessibleItem& item : source->AccessibleItems())
        if (PaintedItem(item)) items.push_back(std::move(item));
    return items;
}

// Accepts null, so a QPointer whose widget is gone can be passed straight in.
AccessibleReport* ReportOf(QWidget* widget) {
    return widget ? AccessibleReportOf(widget) : nullptr;
}

// One painted area of a window: no object of its own, everything looked up afresh
// from the window's source, so it can never tell something stale.
class ItemAccessible final : public QAccessibleInterface,
                             public QAccessibleActionInterface,
                             public QAccessibleValueInterface {
  public:
    ItemAccessible(QWidget* widget, int id) : widget_(widget), id_(id) {}

    // Turns false when the widget is gone, the source is unset or the id is no longer listed. The
    // interface itself stays registered and becomes valid again if the id returns.
    bool isValid() const override { return Current().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->windowHandle() : nullptr; }
    // The item has no QObject from which Qt could find its parent, so the link up the tree is made
    // through the widget.
    QAccessibleInterface* parent() const override {
        return widget_ ? QAccessible::queryAccessibleInterface(widget_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const auto item = Current();
        if (!item) return {};
        switch (t) {
            case QAccessible::Name:
                return QString::fromStdString(item->name);
            case QAccessible::Description:
                return QString::fromStdString(item->description);
            case QAccessible::Value:
                return QString::fromStdString(item->value);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Item rectangles are relative to the widget, but Qt wants screen coordinates. In a window at
    // (100, 50), an item at left 10, top 5 is reported at (110, 55); its size stays as it is.
    QRect rect() const override {
        const auto item = Current();
        if (!item || !widget_) return {};
        const QPoint corner = widget_->mapToGlobal(QPoint(item->rect.left, item->rect.top));
        return {corner, QSize(item->rect.width(), item->rect.height())};
    }
    QAccessible::Role role() const override {
        const auto item = Current();
        return item ? QtRole(item->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto item = Current();
        if (!item || !widget_) {
            s.invalid = true;
            return s;
        }
        if (!widget_->isVisible()) s.invisible = true;
        s.focusable = item->focusable;
        s.focused = item->focused;
        s.pressed = item->pressed;
        // The selectable and checkable bits say that a state can exist at all, so they are set by
        // role, even while the item is unselected or unchecked.
        if (item->role == AccessibleRole::ListItem) {
            s.selectable = true;
            s.selected = item->selected;
        }
        if (item->role == AccessibleRole::ToggleButton) {
            s.checkable = true;
            s.checked = item->checked;
        }
        return s;
    }
    // The casts matter: with several base classes each interface lies at its own address in the
    // object, and a plain `this` turned into void* would point to the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const auto item = Current();
        if (!item) return nullptr;
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && HasValue(*item))
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override {
        const auto item = Current();
        QStringList names;
        if (item && item->hasAction) names << pressAction();
        if (item && item->focusable) names << setFocusAction();
        return names;
    }
    void doAction(const QString& name) override {
        // Later, from the event loop: an action may open a menu or a dialog, which must
        // not run inside the request of the assistive technology that asked for it.
        const QPointer<QWidget> widget = widget_;
        // The queued call gets copies of the widget pointer and the id, not `this`, since the
        // interface may be deleted before the event loop runs it.
        const int id = id_;
        const bool press = name == pressAction();
        // Unknown action names are dropped here, so in the queued call "not press" can only mean
        // "set focus".
        if (!press && name != setFocusAction()) return;
        QMetaObject::invokeMethod(
            qApp,
            [widget, id, press] {
                // Looked up when the call runs: by then the widget may be destroyed or the source
                // unset, and the request is quietly dropped.
                AccessibleReport* report = ReportOf(widget);
                if (report == nullptr || report->Source() == nullptr) return;
                if (press)
                    report->Source()->DoAccessibleAction(id);
                else
                    report->Source()->FocusAccessible(id);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleValueInterface: read only; the keyboard and the pointer set values.
    QVariant currentValue() const override {
        const auto item = Current();
        return item ? QVariant(item->current) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override {
        const auto item = Current();
        return item ? QVariant(item->maximum) : QVariant();
    }
    QVariant minimumValue() const override {
        const auto item = Current();
        return item ? QVariant(item->minimum) : QVariant();
    }
    // An invalid QVariant tells Qt that no step size is given.
    QVariant minimumStepSize() const override { return QVariant(); }

  private:
    // Each answer of this class starts here. An id whose role PaintedItem rejects counts as
    // absent, and if an id were listed twice the first entry would win.
    std::optional<AccessibleItem> Current() const {
        AccessibleReport* report = ReportOf(widget_);
        if (report == nullptr || report->Source() == nullptr) return std::nullopt;
        for (AccessibleItem& item : report->Source()->AccessibleItems())
            if (item.id == id_ && PaintedItem(item)) return std::move(item);
        return std::nullopt;
    }

    // Clears itself when the widget is destroyed, so an interface still held by Qt answers as
    // invalid instead of reaching a dead widget.
    QPointer<QWidget> widget_;
    int id_;
};

// A skinned window: its painted items first, then its real controls.
class WindowAccessible final : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

    // Painted items take the indexes from 0 up and real controls follow. With 3 items and 2
    // controls the count is 5, and child(3) is the first control. The list is read anew in each
    // call, so an index holds only while the source's list stays the same.
    int childCount() const override {
        return static_cast<int>(Items().size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<AccessibleItem> items = Items();
        const int n = static_cast<int>(items.size());
        if (index < 0) return nullptr;
        if (index < n) {
            AccessibleReport* report = ReportOf(widget());
            return report ? report->Item(items[static_cast<std::size_t>(index)].id) : nullptr;
        }
        return QAccessibleWidget::child(index - n);
    }
    // Comparing pointers works because the report returns the same interface for the same id each
    // time.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<AccessibleItem> items = Items();
        AccessibleReport* report = ReportOf(widget());
        for (std::size_t i = 0; i < items.size() && report; ++i)
            if (report->Item(items[i].id) == child) return static_cast<int>(i);
        const int own = QAccessibleWidget::indexOfChild(child);
        // "Not found" must stay -1: with 3 painted items, adding the offset would give 2, the
        // index of a painted item.
        return own < 0 ? -1 : own + static_cast<int>(items.size());
    }
    // The point comes in screen coordinates and is mapped only for the painted items; the base
    // class gets the original x and y. Where areas overlap the first listed item wins, and a
    // painted item wins over a control.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
        AccessibleReport* report = ReportOf(widget());
        for (const AccessibleItem& item : Items())
            if (report && item.rect.contains({p.x(), p.y()})) return report->Item(item.id);
        return QAccessibleWidget::childAt(x, y);
    }
    // A painted item with the focus goes before the base class, which knows only real widgets.
    QAccessibleInterface* focusChild() const override {
        AccessibleReport* report = ReportOf(widget());
        for (const AccessibleItem& item : Items())
            if (item.focused && report) return report->Item(item.id);
        return QAccessibleWidget::focusChild();
    }

  private:
    std::vector<AccessibleItem> Items() const {
        AccessibleReport* report = ReportOf(widget());
        return report ? PaintedItems(report->Source()) : std::vector<AccessibleItem>{};
    }
};

// A label of the program. The message line is a status bar whose text is the whole
// message; it becomes one when it is first given a status text, maybe after assistive
// technology has made this interface, so the role is asked for each time.
class LabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit LabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return Status() ? QAccessible::StatusBar : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        // Name and value give the same full text, so a reader that asks for just one of them still
        // gets the whole message.
        if (t == QAccessible::Name || t == QAccessible::Value) return Full();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface, read only
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // A negative end means the end of the text. For "Playing", (2, -1) becomes 2 to 7 and gives
    // "aying"; (5, 3) has its end raised to 5 and gives an empty string.
    QString text(int start, int end) const override {
        const QString full = Full();
        // Start is clamped first because it is the lower bound for end, and std::clamp needs a
        // lower bound no greater than the upper one.
        start = std::clamp(start, 0, static_cast<int>(full.size()));
        end = std::clamp(end < 0 ? static_cast<int>(full.size()) : end, start,
                         static_cast<int>(full.size()));
        return full.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Full().size()); }
    // Single characters are not located: each one reports the rectangle of the whole label.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as one run without attributes, whatever offset was asked for.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    bool Status() const { return widget()->property(kStatusLineProperty).toBool(); }
    // An ordinary label is read from its QLabel text, a message line from its accessible name,
    // which SetStatusLineText keeps complete.
    QString Full() const {
        if (!Status()) {
            const auto* label = qobject_cast<const QLabel*>(widget());
            return label ? label->text() : QString();
        }
        const QString name = widget()->accessibleName();
        // Undoes the single blank that SetStatusLineText stores for an empty message.
        return name == QLatin1String(" ") ? QString() : name;
    }
};

// Qt calls this with the object's class name and then with those of its base classes. Returning
// null leaves the object to Qt's other factories, so unmarked labels and widgets without a report
// keep their standard interfaces.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (key == QLatin1String("QLabel") && widget->property(kLabelProperty).toBool())
        return new LabelAccessible(widget);
    if (key == QLatin1String("QWidget")) {
        if (AccessibleReport* report = AccessibleReportOf(widget)) {
            report->Asked();
            return new WindowAccessible(widget);
        }
    }
    return nullptr;
}

}  // namespace

// The one rule for what counts as painted. Child lists, lookups by id and reports all use it, so
// an item cannot be announced without also being found in the tree.
bool PaintedItem(const AccessibleItem& item) {
    return item.role != AccessibleRole::Text && item.role != AccessibleRole::StatusLine;
}

void InstallAccessibleFactory() {
    // The static initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

// The items have no QObject whose end would make Qt drop them, so they are removed by handle here.
// Pointers obtained from Item are dead afterwards.
AccessibleReport::~AccessibleReport() {
    for (const auto& [id, handle] : interfaces_) QAccessible::deleteAccessibleInterface(handle);
}

// Takes the starting point for later comparisons at the first request only; further calls leave it
// alone.
void AccessibleReport::Asked() {
    if (asked_) return;
    asked_ = true;
    reported_ = PaintedItems(source_);  // the tree is read as it is now
}

// The new source's items become the basis of comparison, so the exchange itself sends no events.
// With null the list is empty and the existing item interfaces turn invalid.
void AccessibleReport::SetSource(AccessibleSource* source) {
    source_ = source;
    reported_ = PaintedItems(source);
}

// Returns one lasting interface per id, made at the first request; null once the widget is gone.
// Entries of vanished items are kept, so an id that comes back gets its old interface.
QAccessibleInterface* AccessibleReport::Item(int id) {
    if (!widget_) return nullptr;
    Asked();
    if (auto it = interfaces_.find(id); it != interfaces_.end())
        return QAccessible::accessibleInterface(it->second);
    auto* iface = new ItemAccessible(widget_, id);
    // Registering hands the object to Qt's cache; the handle is kept to find it again and to
    // delete it in the destructor.
    interfaces_[id] = QAccessible::registerAccessibleInterface(iface);
    return iface;
}

// Matches items by id and sends one event per kind of difference. Items that have vanished send
// nothing. A receiver that queries the interface during an event already gets the new data, as the
// item reads the source itself.
void AccessibleReport::Report() {
    if (!widget_ || source_ == nullptr) return;
    std::vector<AccessibleItem> now = PaintedItems(source_);
    // Qt handles the event within the call and does not take ownership, so a temporary is enough.
    const auto send = [](QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); };
    for (const AccessibleItem& item : now) {
        const AccessibleItem* was = FindItem(reported_, item.id);
        if (was == nullptr) continue;  // new: found when the tree is read
        QAccessibleInterface* iface = Item(item.id);
        if (iface == nullptr) continue;
        if (item.name != was->name) send(QAccessibleEvent(iface, QAccessible::NameChanged));
        if (item.description != was->description)
            send(QAccessibleEvent(iface, QAccessible::DescriptionChanged));
        // Number and text are both compared, since either may change alone.
        if (HasValue(item) && (item.current != was->current || item.value != was->value))
            send(QAccessibleValueChangeEvent(iface, item.current));
        // These bits say which states changed, not what they are now. A button going from pressed
        // to released sets changed.pressed to true, while the interface's state() says pressed is
        // false.
        QAccessible::State changed;
        changed.pressed = item.pressed != was->pressed;
        changed.selected = item.selected != was->selected;
        changed.checked = item.checked != was->checked;
        changed.focused = item.focused != was->focused;
        if (changed.pressed || changed.selected || changed.checked || changed.focused)
            send(QAccessibleStateChangeEvent(iface, changed));
        // Only the item that gains the focus sends this; the one that loses it sends just the
        // state change.
        if (item.focused && !was->focused) send(QAccessibleEvent(iface, QAccessible::Focus));
    }
    // Items that were new this time enter the basis here and can send changes from the next report
    // on.
    reported_ = std::move(now);
}

// Must come before Qt first asks for the label's interface, as Factory reads the mark only then.
void MarkProgramLabel(QLabel& label) {
    label.setProperty(kLabelProperty, true);
}

void SetStatusLineText(QLabel& label, const QString& text) {
    // A label that is not yet the message line counts as having no earlier text, whatever
    // accessible name it had.
    const QString before =
        label.property(kStatusLineProperty).toBool() ? label.accessibleName() : QString();
    // Set before the name, so that a reader reacting to the name change already finds the status
    // bar role and the full message.
    label.setProperty(kStatusLineProperty, true);
    // A name of its own (one blank for none) also keeps the label from reporting every
    // scrolled part it shows as a new name.
    const QString name = text.isEmpty() ? QStringLiteral(" ") : text;
    // The name is never empty, so the first call always goes on, even with an empty text. A second
    // empty text finds one blank on both sides and stops here.
    if (name == before) return;
    label.setAccessibleName(name);  // sends the name change
    // Tells readers that follow text that the whole message was replaced from offset 0. The stored
    // blank is turned back into an empty old text, to match what LabelAccessible reported.
    QAccessibleTextUpdateEvent update(&label, 0, before == QLatin1String(" ") ? QString() : before,
                                      text);
    QAccessible::updateAccessibility(&update);
}

}  // namespace quelda
