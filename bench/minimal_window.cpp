// The references for the start-up benchmark: the smallest Qt 6 program that maps a
// frameless 120 x 150 window titled "Minimal - Main", and with the argument "label"
// the same window titled "Label - Main" holding one text label in the program's font
// (the system's fixed-pitch font at 12 pixels, 9 points at 96 dpi).
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QApplication app(argc, argv);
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
