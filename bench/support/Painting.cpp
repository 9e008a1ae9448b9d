#include "support/Painting.h"

#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "support/Measure.h"
#include "support/Testing.h"

double millisecondsUntilPainted(const std::function<void()> &change)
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
        if (area && area->isVisible()
            && (!largest || area->height() * area->width() > largest->height() * largest->width()))
            largest = area;
    }
    if (!largest)
        throw std::runtime_error("Nothing scrolls.");
    return *largest;
}
