/*
 * Times a synthetic key press until its effects are processed, and lets time pass with events
 * running.
 */
#include "support/Typing.h"

#include "Design/Kit/View.h"
#include "support/Measure.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

double millisecondsToEchoKey(int key, const QString &typed)
{
    // Some widget must have the focus: focusWidget() is null without one.
    return millisecondsToEchoKey(*QApplication::focusWidget(), key, typed);
}

double millisecondsToEchoKey(QWidget &target, int key, const QString &typed)
{
    return millisecondsOf([&] {
        QKeyEvent press(QEvent::KeyPress, key, {}, typed);
        QCoreApplication::sendEvent(&target, &press);
        ui::settle();
        // Delivers what the key handler posted, within the timed span.
        QCoreApplication::sendPostedEvents();
    });
}

void passTime(std::chrono::milliseconds length)
{
    QEventLoop loop;
    QTimer::singleShot(length, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
