#include "platform/qt/qt_controls.h"

#include <QColor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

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
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QLineEdit::mouseDoubleClickEvent(e);
        if (handler_ && e->button() == Qt::LeftButton) handler_->DblClick();
    }
    void enterEvent(QEnterEvent* e) override {
        QLineEdit::enterEvent(e);
        if (handler_) handler_->PointerEntered();
    }
    void leaveEvent(QEvent* e) override {
        QLineEdit::leaveEvent(e);
        if (handler_) handler_->PointerLeft();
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
        if (!box_) return;
        box_->setText(QString::fromStdString(utf8));
        // A read-only box that cannot show its whole text shows its start ("oklch(",
        // "(255,"), not the end the caret of a new text scrolls to.
        if (box_->isReadOnly()) box_->setCursorPosition(0);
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
        if (!box_) return;
        // Selected backwards in a read-only box: the caret, and so the part shown,
        // stays at the start of the text.
        if (box_->isReadOnly() && length > 0) {
            const int end = std::min<int>(start + length, static_cast<int>(box_->text().size()));
            box_->setSelection(end, start - end);
        } else {
            box_->setSelection(start, length);
        }
    }
    int SelectionLength() const override { return box_ ? box_->selectionLength() : 0; }
    void SetFontPixels(int pixels) override {
        if (!box_ || pixels <= 0) return;
        QFont font = box_->font();
        font.setPixelSize(pixels);
        box_->setFont(font);
    }
    bool TextFits(const std::string& utf8) const override {
        if (!box_) return true;
        const QFontMetrics metrics(box_->font());
        return metrics.horizontalAdvance(QString::fromStdString(utf8)) <=
               box_->width() - kInnerMargins;
    }
    int FittingFontPixels(std::span<const char* const> texts, int largest,
                          int smallest) const override {
        if (!box_ || texts.empty()) return largest;
        const int room = box_->width() - kInnerMargins;
        QFont font = box_->font();
        font.setPixelSize(largest);
        // Each size measured loads a font of its own, which is what costs at start: the
        // widest text at the largest size, scaled to a smaller size and rounded to whole
        // pixels, predicts the size; one measure at that size (the one the boxes then
        // show) confirms it, a step down now and then for the hinting.
        const QFontMetricsF large(font);
        qreal widestLarge = 0;
        for (const char* text : texts)
            widestLarge = std::max(widestLarge, large.horizontalAdvance(QString::fromUtf8(text)));
        const auto predicted = [&](int pixels) {
            return std::round(widestLarge * pixels / largest);
        };
        const auto fits = [&](int pixels) {
            font.setPixelSize(pixels);
            const QFontMetrics metrics(font);
            for (const char* text : texts)
                if (metrics.horizontalAdvance(QString::fromUtf8(text)) > room) return false;
            return true;
        };
        int pixels = largest;
        while (pixels > smallest && predicted(pixels) > room) --pixels;
        while (pixels > smallest && !fits(pixels)) --pixels;
        return pixels;
    }
    void SetAccessibleName(const std::string& utf8) override {
        if (box_) box_->setAccessibleName(QString::fromStdString(utf8));
    }

  private:
    // A frameless line edit keeps 2 pixels free on either side of its text.
    static constexpr int kInnerMargins = 2 * 2;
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
