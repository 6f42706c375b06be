// The floor of a program's start: a bare Qt Widgets window, shown (exposed
// on the platform) and closed. What any Qt program pays before its own work.

#include <QApplication>
#include <QWidget>
#include <QWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.setWindowTitle("floor");
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QApplication::processEvents();
    window.close();
    return 0;
}
