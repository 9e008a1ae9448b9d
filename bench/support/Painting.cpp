/*
 * Times a change through to its painting, and picks the scroll area that a scenario can drive.
 */
#include "support/Painting.h"

#include "Design/Kit/View.h"
#include "support/Measure.h"
#include "support/Testing.h"

#include <QWidget>

double untilPainted(const std::function<void()> &change)
{
    return millisecondsOf([&] {
        change();
        ui::settle();
        processPendingEvents();
    });
}

ui::ScrollArea &largestScrollArea(QWidget &window)
{
    ui::ScrollArea *largest = nullptr;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        auto *area = dynamic_cast<ui::ScrollArea *>(widget);
        // Compares by width times height. Hidden areas are passed over, and of two equal ones the
        // first found stays.
        if (area && area->isVisible()
            && (!largest || area->height() * area->width() > largest->height() * largest->width()))
            largest = area;
    }
    if (!largest)
        throw std::runtime_error("Nothing scrolls.");
    return *largest;
}
