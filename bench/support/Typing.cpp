#include "support/Typing.h"

#include "Design/Kit.h"
#include "support/Measure.h"

#include <QApplication>
#include <QKeyEvent>

double millisecondsToEchoKey(int key, const QString &typed)
{
    return millisecondsOf([&] {
        QKeyEvent press(QEvent::KeyPress, key, {}, typed);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        ui::settle();
        QCoreApplication::sendPostedEvents();
    });
}
