/*
 * Measures how fast a list and a grid of 10,000 cards open and scroll. Both are built from the
 * same postings, card and options, and go through one function that toggles the view for the
 * opening times and then scrolls it frame by frame. Each sample runs until the window has painted.
 */
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "support/Measure.h"
#include "support/Painting.h"
#include "support/Views.h"

using namespace ui;

namespace {

constexpr int itemCount = 10'000;
constexpr int frameCount = 300;
/// A brisk flick: 2,400 points a second.
constexpr int pointsPerFrame = 40;

struct Posting {
    QString id;
    QString title;
    QString summary;
    bool operator==(const Posting &) const = default;
};

QList<Posting> postings()
{
    QList<Posting> made;
    for (int i = 0; i < itemCount; ++i) {
        // The summary holds one to four sentences in turn, so cards can differ in height: number 5
        // gets two, number 7 gets four.
        made.append({u"job-%1"_s.arg(i), u"高级后端工程师 Backend Engineer %1"_s.arg(i),
            u"Builds and runs the services behind search. "_s.repeated(1 + i % 4)});
    }
    return made;
}

View card(Live<Posting> posting)
{
    return column({
                      row({label(posting[&Posting::title]).font(14.5, Weight::Semibold).lineLimit(1), spacer(8),
                          statusPill("active")}),
                      label(posting[&Posting::summary]).font(12).color(Theme::muted),
                      iconLabel("mappin", "Shanghai").font(11).color(Theme::muted),
                  })
        .spacing(6)
        .padding(14)
        .desktopCard(12)
        .onClick([] {});
}

void measure(const QString &name, const View &list)
{
    QProperty<bool> shown;
    WindowDriver window(when(shown, list), {946, 706});

    QList<double> openings;
    for (int run = 0; run < 9; ++run) {
        // Hiding is painted but not recorded, so each sample covers one opening from an empty
        // window.
        untilPainted([&] { shown = false; });
        openings.append(untilPainted([&] { shown = true; }));
    }
    report(name + u" of 10,000 opens"_s, percentile(openings, 0.5), 50, "ms");

    // The last opening leaves the list shown, which this lookup needs. The point lies inside the
    // 20-point padding, clear of the cards, and the cast throws if the parent found there is no
    // scroll area.
    auto &area = dynamic_cast<ScrollArea &>(*window.window().childAt(1, 1)->parentWidget());
    QList<double> frames;
    // 300 frames of 40 points ask for 12,000 points in all.
    for (int frame = 0; frame < frameCount; ++frame)
        frames.append(untilPainted([&] { area.scrollTo(area.position() + pointsPerFrame); }));
    report(name + u" scrolls, median frame"_s, percentile(frames, 0.5), 8, "ms");
    report(name + u" scrolls, p95 frame"_s, percentile(frames, 0.95), 8, "ms");
}

const ListOptions options{.spacing = 12, .padding = {20, 20, 20, 20}};

} // namespace

SCENARIO(LazyList)
{
    measure("List", lazyList(postings(), card, options));
}

SCENARIO(LazyGrid)
{
    measure("Grid", lazyGrid(postings(), card, {.minWidth = 290, .maxWidth = 440}, options));
}
