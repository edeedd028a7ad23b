// The references of the start-up and latency benchmarks: the smallest Qt 6 program
// that maps a frameless 120 x 150 window titled "Minimal - Main"; with the argument
// "label" the same window titled "Label - Main" holding one text label in the
// program's font (the system's fixed-pitch font at 12 pixels, 9 points at 96 dpi);
// with "follow" a window titled "Follow - Main" at (400, 600) that, while a button is
// held, fills its top-left 40 x 40 pixels in a colour from the pointer position on
// every move and paints at once (what Qt itself costs a picker that follows the pointer);
// with "quit" the bare window titled "Quit - Main" ends the program at any key press
// (what Qt itself costs from a key to the end of the process).
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstring>

namespace {

class Quit final : public QWidget {
  public:
    Quit() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {}

  protected:
    void keyPressEvent(QKeyEvent*) override { QCoreApplication::quit(); }
};

class Follow final : public QWidget {
  public:
    Follow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->globalPosition().toPoint();
        colour_ = QColor::fromRgb(((static_cast<unsigned>(p.x()) * 0x0A0B0Cu) ^
                                   (static_cast<unsigned>(p.y()) * 0x030507u)) |
                                  0x404040u);
        repaint(0, 0, 40, 40);
    }
    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        painter.fillRect(e->rect(), colour_);
    }

  private:
    QColor colour_{0x20, 0x20, 0x20};
};

}  // namespace

int main(int argc, char** argv) {
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    const bool follow = argc > 1 && std::strcmp(argv[1], "follow") == 0;
    const bool quit = argc > 1 && std::strcmp(argv[1], "quit") == 0;
    QApplication app(argc, argv);
    if (quit) {
        Quit w;
        w.setWindowTitle("Quit - Main");
        w.setFixedSize(120, 150);
        w.move(100, 100);
        w.show();
        return app.exec();
    }
    if (follow) {
        Follow w;
        w.setWindowTitle("Follow - Main");
        w.setFixedSize(100, 100);
        w.move(400, 600);
        w.show();
        return app.exec();
    }
    QWidget w(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    w.setWindowTitle(label ? "Label - Main" : "Minimal - Main");
    w.setFixedSize(120, 150);
    w.move(100, 100);
    if (label) {
        QFont font = QFontDatabase::families().contains(QStringLiteral("IPAGothic"))
                         ? QFont(QStringLiteral("IPAGothic"))
                         : QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(12);
        auto* text = new QLabel(QStringLiteral("#FFFFFF"), &w);
        text->setFont(font);
        text->move(4, 4);
    }
    w.show();
    return app.exec();
}
