// The reference for the start-up benchmark: the smallest Qt 6 program that maps a
// frameless 120 x 150 window titled "Minimal - Main".
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    w.setWindowTitle("Minimal - Main");
    w.setFixedSize(120, 150);
    w.move(100, 100);
    w.show();
    return app.exec();
}
