#include "platform/qt/qt_controls.h"

#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_keys.h"

namespace quelda {

namespace {

QColor ToQColor(ColorValue c) {
    return QColor::fromRgb(ToPixel(c));
}

class BoxEdit final : public QLineEdit {
  public:
    explicit BoxEdit(QWidget* parent) : QLineEdit(parent) {}
    TextBoxHandler* handler_ = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        QLineEdit::mousePressEvent(e);
        if (handler_ && e->button() == Qt::LeftButton) handler_->Click();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int code = VirtualKeyFromQt(e->key(), e->modifiers());
        if (handler_ && code &&
            handler_->KeyDown(code, ShiftMaskFromQt(e->key(), e->modifiers()))) {
            e->accept();
            return;
        }
        // A read-only box's own copy would overwrite what the program's copy command
        // (bound to the same keys) just put on the clipboard, "#" and all.
        if (handler_ && code && isReadOnly() && e->matches(QKeySequence::Copy)) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        // The box's handler has had the key: a key the box does not use must not go on
        // to the window as well, or a shortcut would run twice.
        if (handler_ && code) e->accept();
    }
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (handler_) handler_->GotFocus();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        if (handler_) handler_->LostFocus();
    }
};

class QtTextBox final : public TextBox {
  public:
    // The font is the window's, which it has had since it was made.
    explicit QtTextBox(QWidget* parent) : box_(new BoxEdit(parent)) {
        box_->setFrame(false);
        box_->setTextMargins(0, 0, 0, 0);
        box_->setContentsMargins(0, 0, 0, 0);
        box_->setContextMenuPolicy(Qt::NoContextMenu);
        // The owner places the box. A widget shown before it has a size is given its
        // preferred one first, which for a line edit means laying out a text for nothing.
        box_->resize(0, 0);
        box_->show();
    }
    ~QtTextBox() override {
        if (!box_) return;
        box_->handler_ = nullptr;
        box_->hide();
        box_->deleteLater();  // we may be inside one of its own events
    }
    void SetHandler(TextBoxHandler* handler) override {
        if (box_) box_->handler_ = handler;
    }
    void SetText(const std::string& utf8) override {
        if (box_) box_->setText(QString::fromStdString(utf8));
    }
    std::string Text() const override { return box_ ? box_->text().toStdString() : std::string(); }
    void SetGeometry(int x, int y, int w, int h) override {
        if (box_) box_->setGeometry(x, y, w, h);
    }
    void SetColors(ColorValue text, ColorValue background) override {
        if (!box_) return;
        QPalette palette = box_->palette();
        palette.setColor(QPalette::Text, ToQColor(text));
        palette.setColor(QPalette::Base, ToQColor(background));
        palette.setColor(QPalette::Window, ToQColor(background));
        box_->setPalette(palette);
    }
    void SetReadOnly(bool readOnly) override {
        if (box_) box_->setReadOnly(readOnly);
    }
    void SetVisible(bool visible) override {
        if (!box_) return;
        QWidget* window = box_->window();
        const bool held = window->focusWidget() == box_;
        box_->setVisible(visible);
        // Qt leaves the keyboard with a hidden box when no other control of the window
        // takes it: every key would go on into the box, unseen, until a click.
        if (!visible && held && window->focusWidget() == box_)
            window->setFocus(Qt::OtherFocusReason);
    }
    bool Visible() const override { return box_ && !box_->isHidden(); }
    bool SetFocus() override {
        if (!box_ || !box_->isVisible()) return false;
        box_->window()->activateWindow();
        box_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    bool HasFocus() const override { return box_ && box_->hasFocus(); }
    void SetSelection(int start, int length) override {
        if (box_) box_->setSelection(start, length);
    }
    int SelectionLength() const override { return box_ ? box_->selectionLength() : 0; }
    void SetAccessibleName(const std::string& utf8) override {
        if (box_) box_->setAccessibleName(QString::fromStdString(utf8));
    }

  private:
    QPointer<BoxEdit> box_;
};

class QtLabel final : public Label {
  public:
    explicit QtLabel(QWidget* parent) : label_(new QLabel(parent)) {
        // Texts come from caption.ini: never rich text, never mnemonics.
        label_->setTextFormat(Qt::PlainText);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setMargin(0);
        label_->setIndent(0);
        label_->setAutoFillBackground(false);
        // The window under the label keeps its pointer events (a drag may start there).
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->resize(0, 0);  // placed by the owner: no preferred size to work out
        MarkProgramLabel(*label_);
        label_->show();
    }
    ~QtLabel() override {
        if (!label_) return;
        label_->hide();
        label_->deleteLater();
    }
    void SetText(const std::string& utf8) override {
        if (label_) label_->setText(QString::fromStdString(utf8));
    }
    std::string Text() const override {
        return label_ ? label_->text().toStdString() : std::string();
    }
    void SetGeometry(int x, int y, int w, int h) override {
        if (label_) label_->setGeometry(x, y, w, h);
    }
    void SetColor(ColorValue text) override {
        if (!label_) return;
        QPalette palette = label_->palette();
        palette.setColor(QPalette::WindowText, ToQColor(text));
        label_->setPalette(palette);
    }
    void SetStatusText(const std::string& utf8) override {
        if (label_) SetStatusLineText(*label_, QString::fromStdString(utf8));
    }

  private:
    QPointer<QLabel> label_;
};

}  // namespace

std::unique_ptr<TextBox> CreateQtTextBox(QWidget* parent) {
    return std::make_unique<QtTextBox>(parent);
}

std::unique_ptr<Label> CreateQtLabel(QWidget* parent) {
    return std::make_unique<QtLabel>(parent);
}

}  // namespace quelda
