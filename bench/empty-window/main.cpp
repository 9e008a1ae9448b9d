// The yardstick of the start-up benchmark: a white window of the main window's size, and nothing else.

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    const QApplication application(argc, argv);
    QWidget window;
    window.setPalette(QPalette(Qt::white, Qt::white));
    window.resize(1180, 760);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
