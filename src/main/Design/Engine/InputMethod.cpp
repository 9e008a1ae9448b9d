#include "Design/Engine/InputMethod.h"

#include "Design/Engine/Focus.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QWidget>

namespace ui {
namespace {

bool needsPixels()
{
    static const bool needs = qgetenv("QT_IM_MODULE") == "ibus" && QGuiApplication::platformName() == u"xcb"
        && QLibraryInfo::version() <= QVersionNumber(6, 4, 2);
    return needs;
}

QTransform shift(QPoint distance)
{
    return QTransform::fromTranslate(distance.x(), distance.y());
}

/// Scales about the corner of the screen, which is the same in points and in pixels.
QTransform toPixels(const QWidget &window)
{
    const QPoint corner = window.mapFromGlobal(window.screen()->geometry().topLeft());
    const double scale = window.devicePixelRatioF();
    return shift(-corner) * QTransform::fromScale(scale, scale) * shift(corner);
}

void locateInput()
{
    const QWidget *input = QApplication::focusWidget();
    if (!input || !takesText(input))
        return;
    const QTransform toWindow = shift(input->mapTo(input->window(), QPoint()));
    QApplication::inputMethod()->setInputItemTransform(
        needsPixels() ? toWindow * toPixels(*input->window()) : toWindow);
}

} // namespace

void endComposition()
{
    // IBus hands the word over at the first call, Fcitx only at the second.
    QApplication::inputMethod()->commit();
    QApplication::inputMethod()->reset();
}

void inputMethodFollows(const QWidget &moved)
{
    if (!moved.isAncestorOf(QApplication::focusWidget()))
        return;
    locateInput();
    QApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void installIBusScaling()
{
    static bool isInstalled = false;
    if (needsPixels() && !std::exchange(isInstalled, true))
        QObject::connect(QApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, &locateInput);
}

} // namespace ui
