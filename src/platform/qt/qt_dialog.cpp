#include "platform/qt/qt_dialog.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt/qt_image.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/qt_window.h"

namespace quelda {
namespace {

// The layout is made for a 9-point UI font at 96 dpi, that is 12 pixels; given in
// pixels so that the texts fit their boxes whatever the desktop's dpi.
constexpr int kFontPixels = 12;
// Narrower than 85 % of its width a UI font stops being pleasant to read.
constexpr int kNarrowestStretch = 85;

QString FromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

QFont UiFont(const QString& family, int stretch) {
    QFont font(family);
    font.setPixelSize(kFontPixels);
    font.setStretch(stretch);
    return font;
}

// Captions are plain text: "&" is a character, never a mnemonic.
QString Caption(const std::string& utf8) {
    return FromUtf8(utf8).replace(u'&', QStringLiteral("&&"));
}
QString FromCaption(QString caption) {
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

Qt::Alignment ToQt(Align align) {
    switch (align) {
        case Align::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case Align::Center:
            return Qt::AlignHCenter | Qt::AlignTop;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Windows' etched group box: the line runs through the middle of the title (there
// even without one), and controls lying on it hide it, as opaque controls do there;
// this keeps the layout's positions meaningful whatever the style draws.
class FrameBox final : public QGroupBox {
  public:
    FrameBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QString title = FromCaption(this->title());
        const QRect textRect(8, 0, title.isEmpty() ? 0 : metrics.horizontalAdvance(title) + 4,
                             metrics.height());
        QRegion lines(rect());
        if (!textRect.isEmpty()) lines -= textRect;
        for (const QObject* child : parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (!sibling || sibling == this || !sibling->isVisibleTo(parentWidget()) ||
                qobject_cast<const QGroupBox*>(sibling)) {
                continue;
            }
            lines -= QRect(sibling->geometry().translated(-pos()));
        }
        painter.setClipRegion(lines);
        const QRect box(0, metrics.height() / 2, width(), height() - metrics.height() / 2);
        qDrawShadeRect(&painter, box, palette(), true, 1, 0);
        painter.setClipping(false);
        if (!textRect.isEmpty()) {
            painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                           QPalette::WindowText));
            painter.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, title);
        }
    }
};

// A report list whose selection, moved by a key (arrows, Home, End, Page Up/Down, a
// typed letter), is told like a click on the row reached: what the dialog shows for
// the selected row follows the keyboard as it follows the mouse.
class ReportListWidget final : public QTreeWidget {
  public:
    explicit ReportListWidget(QWidget* parent) : QTreeWidget(parent) {}
    std::function<void()> onKeySelection;

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QList<QTreeWidgetItem*> before = selectedItems();
        QTreeWidget::keyPressEvent(e);
        if (onKeySelection && selectedItems() != before) onKeySelection();
    }
};

// The read-only box of the shortcut page: every key that reaches it is captured,
// Tab, Escape, F1 and modifiers pressed alone included, and the text changes only
// through SetText.
class KeyBoxEdit final : public QLineEdit {
  public:
    explicit KeyBoxEdit(QWidget* parent) : QLineEdit(parent) {
        setReadOnly(true);
        setContextMenuPolicy(Qt::NoContextMenu);
    }
    std::function<void(int, int)> onKey;

  protected:
    bool event(QEvent* e) override {
        // No shortcut of the dialog (F1) acts while the box has the keyboard: the key
        // comes here as a key press instead.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        e->accept();
        // Keys without a Windows code (dead keys, media keys) cannot be bound.
        const int code = VirtualKeyFromQt(e->key(), e->modifiers());
        if (code && onKey) onKey(code, ShiftMaskFromQt(e->key(), e->modifiers()));
    }
    void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
    // Tab and Shift+Tab stay here as keys (QWidget::event then passes them on to
    // keyPressEvent) instead of moving the focus.
    bool focusNextPrevChild(bool) override { return false; }
};

}  // namespace

// The window. Escape and the close box only ask the handler; Close ends the dialog.
class DialogWidget final : public QDialog {
  public:
    explicit DialogWidget(QWidget* parent) : QDialog(parent) {}

    DialogHandler* handler = nullptr;
    QtDialog* owner = nullptr;
    bool closing = false;  // inside Close: the close event is ours

    void reject() override {
        // Escape (QDialog::keyPressEvent) comes here.
        if (handler) handler->CloseRequested();
    }

  protected:
    void closeEvent(QCloseEvent* e) override {
        if (closing || !isVisible()) {
            e->accept();
            return;
        }
        e->ignore();
        if (handler) handler->CloseRequested();
    }
};

// ---------------------------------------------------------------------------

QtDialog::QtDialog(const DialogLayout& layout, QWidget* owner, const QFont& programFont)
    : dialog_(new DialogWidget(owner)), programFamily_(programFont.family()) {
    dialog_->owner = this;
    // A fixed dialog: title and close box only, no minimise or maximise.
    dialog_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint);
    dialog_->setWindowTitle(FromUtf8(layout.caption));
    dialog_->setFixedSize(std::max(layout.width, 1), std::max(layout.height, 1));
    dialog_->setSizeGripEnabled(false);
    Build(layout);

    DialogWidget* d = dialog_;
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), d);
    QObject::connect(help, &QShortcut::activated, d, [d] {
        if (d->handler) d->handler->HelpRequested();
    });
}

QtDialog::~QtDialog() {
    if (!dialog_) return;
    dialog_->handler = nullptr;
    dialog_->owner = nullptr;
    dialog_->hide();
    dialog_->deleteLater();  // we may be inside one of its own events
}

void QtDialog::Build(const DialogLayout& layout) {
    dialog_->setFont(UiFont(QApplication::font("QDialog").family(), 100));

    DialogWidget* d = dialog_;
    settingPage_ = true;
    if (!layout.tabTitles.empty()) {
        // The tab widget draws the tabs and the pane; its own pages stay empty and the
        // real pages lie above it at their own place.
        tabs_ = new QTabWidget(d);
        tabs_->setGeometry(ToQRect(layout.tabStrip));
        for (const std::string& title : layout.tabTitles) {
            tabs_->addTab(new QWidget, Caption(title));
        }
        QObject::connect(tabs_, &QTabWidget::currentChanged, d, [d](int index) {
            if (d->owner) d->owner->TabActivated(index);
        });
        for (std::size_t i = 0; i < layout.tabTitles.size(); ++i) {
            auto* page = new QWidget(d);
            page->setGeometry(ToQRect(layout.pages));
            page->setVisible(i == 0);
            pages_.emplace_back(page);
        }
    }
    settingPage_ = false;

    // Frames first, so that the controls inside them find their parent; a frame
    // inside a later frame falls back to its page.
    for (const ControlLayout& c : layout.controls) {
        if (c.kind == ControlKind::Frame) Create(c);
    }
    for (const ControlLayout& c : layout.controls) {
        if (c.kind != ControlKind::Frame) Create(c);
    }
}

QWidget* QtDialog::ParentOf(const ControlLayout& c) const {
    if (c.parent != 0) {
        const Control* frame = Find(c.parent);
        if (frame && frame->kind == ControlKind::Frame && frame->widget) return frame->widget;
    }
    if (c.page >= 0 && c.page < static_cast<int>(pages_.size())) return pages_[c.page];
    return dialog_;
}

QButtonGroup* QtDialog::GroupFor(QWidget* parent) {
    auto [it, added] = groups_.try_emplace(parent, nullptr);
    if (added) {
        it->second = new QButtonGroup(parent);
        it->second->setExclusive(true);
    }
    return it->second;
}

void QtDialog::Create(const ControlLayout& c) {
    if (c.id <= 0 || controls_.count(c.id)) return;
    QWidget* parent = ParentOf(c);
    DialogWidget* d = dialog_;
    const int id = c.id;
    const auto clicked = [d, id] {
        if (d->handler) d->handler->Clicked(id);
    };
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::Frame:
            w = new FrameBox(Caption(c.text), parent);
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            // Texts from caption.ini: never rich text.
            label->setTextFormat(Qt::PlainText);
            label->setText(FromUtf8(c.text));
            label->setAlignment(ToQt(c.align));
            label->setMargin(0);
            label->setIndent(0);
            w = label;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(Caption(c.text), parent);
            QObject::connect(box, &QCheckBox::clicked, d, clicked);
            w = box;
            break;
        }
        case ControlKind::OptionButton: {
            auto* button = new QRadioButton(Caption(c.text), parent);
            GroupFor(parent)->addButton(button);
            QObject::connect(button, &QRadioButton::clicked, d, clicked);
            w = button;
            break;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(parent);
            box->setText(FromUtf8(c.text));
            box->setCursorPosition(0);
            QObject::connect(box, &QLineEdit::textEdited, d, [d, id] {
                if (d->handler) d->handler->Edited(id);
            });
            w = box;
            break;
        }
        case ControlKind::KeyBox: {
            auto* box = new KeyBoxEdit(parent);
            box->setText(FromUtf8(c.text));
            box->setCursorPosition(0);
            box->onKey = [d, id](int code, int shift) {
                if (d->handler) d->handler->KeyCaptured(id, code, shift);
            };
            w = box;
            break;
        }
        case ControlKind::Slider: {
            auto* slider = new QSlider(Qt::Horizontal, parent);
            slider->setRange(c.minimum, std::max(c.minimum, c.maximum));
            slider->setSingleStep(1);
            slider->setPageStep(5);
            slider->setTickPosition(QSlider::TicksBelow);
            slider->setTickInterval(std::max(1, (slider->maximum() - slider->minimum()) / 10));
            w = slider;
            break;
        }
        case ControlKind::ReportList: {
            auto* list = new ReportListWidget(parent);
            list->setRootIsDecorated(false);
            list->setItemsExpandable(false);
            list->setExpandsOnDoubleClick(false);
            list->setUniformRowHeights(true);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->setAllColumnsShowFocus(true);
            list->setEditTriggers(QAbstractItemView::NoEditTriggers);
            list->setSortingEnabled(false);
            list->setColumnCount(std::max(static_cast<int>(c.columns.size()), 1));
            QStringList headers;
            for (const std::string& title : c.columns) headers << FromUtf8(title);
            list->setHeaderLabels(headers);
            list->header()->setStretchLastSection(false);
            list->header()->setSectionsMovable(false);
            for (std::size_t i = 0; i < c.columnWidths.size() && i < c.columns.size(); ++i) {
                list->header()->resizeSection(static_cast<int>(i), c.columnWidths[i]);
            }
            QObject::connect(list, &QTreeWidget::itemClicked, d, clicked);
            list->onKeySelection = clicked;
            w = list;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            QObject::connect(combo, &QComboBox::activated, d, clicked);
            w = combo;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(Caption(c.text), parent);
            QObject::connect(button, &QPushButton::clicked, d, clicked);
            w = button;
            break;
        }
        case ControlKind::Separator: {
            auto* line = new QFrame(parent);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setLineWidth(1);
            line->setMidLineWidth(0);
            w = line;
            break;
        }
    }
    if (!w) return;
    // The rest takes the dialog's font (FitFont may narrow it).
    if (c.fixedPitch) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPixelSize(kFontPixels);
        w->setFont(fixed);
    }
    w->setGeometry(ToQRect(c.rect));
    controls_.emplace(c.id, Control{c.kind, w, c.fixedPitch, ToQRect(c.rect)});
}

const QtDialog::Control* QtDialog::Find(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() || !it->second.widget ? nullptr : &it->second;
}

template <class W>
W* QtDialog::As(int id) const {
    const Control* c = Find(id);
    return c ? qobject_cast<W*>(c->widget.data()) : nullptr;
}

void QtDialog::SetHandler(DialogHandler* handler) {
    if (dialog_) dialog_->handler = handler;
}

void QtDialog::SetText(int id, const std::string& utf8) {
    const Control* c = Find(id);
    if (!c) return;
    QWidget* w = c->widget;
    switch (c->kind) {
        case ControlKind::Frame:
            static_cast<QGroupBox*>(w)->setTitle(Caption(utf8));
            break;
        case ControlKind::Label:
            static_cast<QLabel*>(w)->setText(FromUtf8(utf8));
            break;
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::Button:
            static_cast<QAbstractButton*>(w)->setText(Caption(utf8));
            break;
        case ControlKind::TextBox:
        case ControlKind::KeyBox: {
            auto* box = static_cast<QLineEdit*>(w);
            box->setText(FromUtf8(utf8));
            box->setCursorPosition(0);  // a long text shows its start, as a new box does
            break;
        }
        default:
            break;
    }
}

std::string QtDialog::Text(int id) const {
    const Control* c = Find(id);
    if (!c) return {};
    QWidget* w = c->widget;
    switch (c->kind) {
        case ControlKind::Frame:
            return FromCaption(static_cast<QGroupBox*>(w)->title()).toStdString();
        case ControlKind::Label:
            return static_cast<QLabel*>(w)->text().toStdString();
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::Button:
            return FromCaption(static_cast<QAbstractButton*>(w)->text()).toStdString();
        case ControlKind::TextBox:
        case ControlKind::KeyBox:
            return static_cast<QLineEdit*>(w)->text().toStdString();
        case ControlKind::ComboBox:
            return static_cast<QComboBox*>(w)->currentText().toStdString();
        default:
            return {};
    }
}

void QtDialog::SetTabTitle(int page, const std::string& utf8) {
    if (tabs_ && page >= 0 && page < tabs_->count()) tabs_->setTabText(page, Caption(utf8));
}

std::string QtDialog::TabTitle(int page) const {
    if (!tabs_ || page < 0 || page >= tabs_->count()) return {};
    return FromCaption(tabs_->tabText(page)).toStdString();
}

void QtDialog::SetChecked(int id, bool checked) {
    if (auto* box = As<QCheckBox>(id)) {
        box->setChecked(checked);
    } else if (auto* button = As<QRadioButton>(id)) {
        QButtonGroup* group = button->group();
        // An exclusive group refuses to lose its checked button.
        if (!checked && group) group->setExclusive(false);
        button->setChecked(checked);
        if (!checked && group) group->setExclusive(true);
    }
}

bool QtDialog::Checked(int id) const {
    const Control* c = Find(id);
    if (!c || (c->kind != ControlKind::CheckBox && c->kind != ControlKind::OptionButton))
        return false;
    return static_cast<QAbstractButton*>(c->widget.data())->isChecked();
}

void QtDialog::SetValue(int id, int value) {
    if (auto* slider = As<QSlider>(id)) {
        slider->setValue(value);
    } else if (auto* combo = As<QComboBox>(id)) {
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
    }
}

int QtDialog::Value(int id) const {
    if (const auto* slider = As<QSlider>(id)) return slider->value();
    if (const auto* combo = As<QComboBox>(id)) return combo->currentIndex();
    return 0;
}

void QtDialog::SetEnabled(int id, bool enabled) {
    if (const Control* c = Find(id)) c->widget->setEnabled(enabled);
}

bool QtDialog::Enabled(int id) const {
    // The control's own state: one inside a disabled frame still counts as enabled.
    const Control* c = Find(id);
    return c && !c->widget->testAttribute(Qt::WA_ForceDisabled);
}

void QtDialog::SetItems(int id, const std::vector<std::string>& items) {
    auto* combo = As<QComboBox>(id);
    if (!combo) return;
    combo->clear();
    for (const std::string& item : items) combo->addItem(FromUtf8(item));
    // A new list has no entry chosen (QComboBox would take the first).
    combo->setCurrentIndex(-1);
}

void QtDialog::SetRows(int id, const std::vector<std::vector<std::string>>& rows) {
    auto* list = As<QTreeWidget>(id);
    if (!list) return;
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (const std::vector<std::string>& row : rows) {
        auto* item = new QTreeWidgetItem;
        for (std::size_t col = 0; col < row.size() && static_cast<int>(col) < list->columnCount();
             ++col) {
            item->setText(static_cast<int>(col), FromUtf8(row[col]));
        }
        items.append(item);
    }
    list->addTopLevelItems(items);
    list->setCurrentItem(nullptr);
    list->clearSelection();
}

std::vector<std::vector<std::string>> QtDialog::Rows(int id) const {
    std::vector<std::vector<std::string>> rows;
    const auto* list = As<QTreeWidget>(id);
    if (!list) return rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list->topLevelItem(r);
        std::vector<std::string>& row = rows.emplace_back();
        for (int col = 0; col < list->columnCount(); ++col)
            row.push_back(item->text(col).toStdString());
    }
    return rows;
}

int QtDialog::SelectedRow(int id) const {
    const auto* list = As<QTreeWidget>(id);
    if (!list) return -1;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void QtDialog::SelectRow(int id, int row) {
    auto* list = As<QTreeWidget>(id);
    if (!list) return;
    QTreeWidgetItem* item = list->topLevelItem(row);  // null when out of range
    if (!item) {
        list->setCurrentItem(nullptr);
        list->clearSelection();
        return;
    }
    list->setCurrentItem(item);
    list->scrollToItem(item);
}

void QtDialog::ShowPage(int page) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]) pages_[i]->setVisible(static_cast<int>(i) == page);
    }
}

void QtDialog::TabActivated(int page) {
    ShowPage(page);
    if (!settingPage_ && dialog_ && dialog_->handler) dialog_->handler->TabChanged(page);
}

void QtDialog::SetPage(int page) {
    if (!tabs_ || page < 0 || page >= tabs_->count()) return;
    settingPage_ = true;
    tabs_->setCurrentIndex(page);
    settingPage_ = false;
    ShowPage(page);
}

int QtDialog::Page() const {
    return tabs_ ? std::max(tabs_->currentIndex(), 0) : 0;
}

int QtDialog::NeededWidth(const Control& c) const {
    const QWidget* w = c.widget;
    if (!w) return 0;
    const QFontMetrics metrics(w->font());
    switch (c.kind) {
        case ControlKind::Label:
            return metrics.horizontalAdvance(static_cast<const QLabel*>(w)->text());
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: {
            // The caption may run up to the right edge, after the indicator.
            QStyleOptionButton option;
            option.initFrom(w);
            option.text = static_cast<const QAbstractButton*>(w)->text();
            const QRect contents = w->style()->subElementRect(c.kind == ControlKind::CheckBox
                                                                  ? QStyle::SE_CheckBoxContents
                                                                  : QStyle::SE_RadioButtonContents,
                                                              &option, w);
            return contents.left() + metrics.horizontalAdvance(FromCaption(option.text));
        }
        case ControlKind::Button:
            return metrics.horizontalAdvance(
                       FromCaption(static_cast<const QAbstractButton*>(w)->text())) +
                   8;
        case ControlKind::Frame:
            return metrics.horizontalAdvance(
                       FromCaption(static_cast<const QGroupBox*>(w)->title())) +
                   16;
        default:
            return 0;
    }
}

bool QtDialog::TextsFit() const {
    if (tabs_ && tabs_->tabBar()->sizeHint().width() > tabs_->width()) return false;
    for (const auto& [id, c] : controls_) {
        if (c.widget && !c.fixedPitch && NeededWidth(c) > c.widget->width()) return false;
    }
    return true;
}

void QtDialog::FitFont() {
    // The boxes were sized for a narrow 9-point UI font: the desktop's family, then
    // the program's, each a little narrower in steps until every caption fits.
    for (const QString& family : {QApplication::font("QDialog").family(), programFamily_}) {
        for (int stretch = 100; stretch >= kNarrowestStretch; stretch -= 5) {
            dialog_->setFont(UiFont(family, stretch));
            if (TextsFit()) return;
        }
    }
    // Texts longer than any narrowing helps with (a translation): the desktop's font
    // at its own width, and the controls, and with them the dialog, grow to the texts.
    dialog_->setFont(UiFont(QApplication::font("QDialog").family(), 100));
    GrowToFit();
}

int QtDialog::Grow(QWidget* container, std::map<QWidget*, std::vector<Control*>>& children) {
    std::vector<Control*>& list = children[container];
    const auto right = [](const QWidget* w) { return w->x() + w->width(); };
    int oldRight = 0;
    for (const Control* c : list) oldRight = std::max(oldRight, right(c->widget));
    // Left to right, so that a control moved along by one to its left is widened where
    // it now lies.
    std::sort(list.begin(), list.end(),
              [](const Control* a, const Control* b) { return a->widget->x() < b->widget->x(); });
    for (Control* c : list) {
        QWidget* w = c->widget;
        int need = NeededWidth(*c);
        if (c->kind == ControlKind::Frame) need = std::max(need, w->width() + Grow(w, children));
        if (need <= w->width()) continue;
        const int delta = need - w->width();
        // What starts at or beyond the old right edge (a control lies a pixel or two
        // after its neighbour) moves along, in every row, so that columns stay lined up.
        const int edge = right(w) - 2;
        w->resize(need, w->height());
        for (Control* other : list) {
            if (other != c && other->widget->x() >= edge)
                other->widget->move(other->widget->x() + delta, other->widget->y());
        }
    }
    int newRight = 0;
    for (const Control* c : list) newRight = std::max(newRight, right(c->widget));
    return std::max(0, newRight - oldRight);
}

void QtDialog::Stretch(QWidget* container, int oldWidth,
                       std::map<QWidget*, std::vector<Control*>>& children) {
    // Frames, lists, sliders and lines that reached to the container's right margin
    // keep the same margin.
    constexpr int kNear = 16;
    for (Control* c : children[container]) {
        QWidget* w = c->widget;
        const bool spans = c->kind == ControlKind::Frame || c->kind == ControlKind::Slider ||
                           c->kind == ControlKind::ReportList || c->kind == ControlKind::Separator;
        const int margin = oldWidth - (c->designed.x() + c->designed.width());
        if (!spans || margin > kNear) continue;
        const int width = container->width() - margin - w->x();
        if (width > w->width()) w->resize(width, w->height());
    }
}

void QtDialog::GrowToFit() {
    std::map<QWidget*, std::vector<Control*>> children;
    for (auto& [id, c] : controls_) {
        if (c.widget) children[c.widget->parentWidget()].push_back(&c);
    }
    // How much wider the pages must be: the widest need of any page, and the tabs.
    int delta = 0;
    for (const QPointer<QWidget>& page : pages_) {
        if (page) delta = std::max(delta, Grow(page, children));
    }
    if (tabs_) delta = std::max(delta, tabs_->tabBar()->sizeHint().width() - tabs_->width());
    const int dialogGrowth = std::max(delta, Grow(dialog_, children));
    if (dialogGrowth <= 0) return;
    const int before = dialog_->width();
    dialog_->setFixedSize(before + dialogGrowth, dialog_->height());
    if (tabs_) tabs_->resize(tabs_->width() + dialogGrowth, tabs_->height());
    Stretch(dialog_, before, children);
    for (const QPointer<QWidget>& page : pages_) {
        if (!page) continue;
        const int designed = page->width();
        page->resize(designed + dialogGrowth, page->height());
        Stretch(page, designed, children);
    }
    // Then the frames, which the pages may have widened, with their own controls.
    for (auto& [id, c] : controls_) {
        if (c.widget && c.kind == ControlKind::Frame)
            Stretch(c.widget, c.designed.width(), children);
    }
    // The buttons below the pages spread over the new width, the last one ending where
    // the tab strip ends: OK stays, Help moves all the way.
    std::vector<Control*> buttons;
    for (Control* c : children[dialog_]) {
        if (c->kind == ControlKind::Button) buttons.push_back(c);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const Control* a, const Control* b) { return a->widget->x() < b->widget->x(); });
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        QWidget* w = buttons[i]->widget;
        w->move(w->x() + dialogGrowth * static_cast<int>(i) / static_cast<int>(buttons.size() - 1),
                w->y());
    }
}

void QtDialog::RunModal(bool topmost) {
    if (!dialog_ || dialog_->isVisible()) return;
    // The captions are final now (caption.ini has been read).
    FitFont();
    // Before the first show: a flag change later would hide the window again.
    dialog_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    dialog_->setWindowModality(Qt::ApplicationModal);
    // Centred on the screen the owner is on (not on the owner).
    CentreOnOwnersScreen(*dialog_, dialog_->parentWidget());
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const QPointer<DialogWidget> d = dialog_;
    d->exec();
    // The window that had the keyboard gets it back (without a window manager
    // nothing else would give it).
    if (previous && previous->isVisible() && previous != d) previous->activateWindow();
}

void QtDialog::Close() {
    if (!dialog_ || !dialog_->isVisible()) return;
    dialog_->closing = true;
    dialog_->done(QDialog::Accepted);
    if (dialog_) dialog_->closing = false;
}

QWidget* QtDialog::widget() const {
    return dialog_;
}

QWidget* QtDialog::control(int id) const {
    const Control* c = Find(id);
    return c ? c->widget.data() : nullptr;
}

QWidget* QtDialog::page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index].data() : nullptr;
}

QTabBar* QtDialog::tabBar() const {
    return tabs_ ? tabs_->tabBar() : nullptr;
}

}  // namespace quelda
