/*
 * Checks the order in which `timelineEntries` merges utterances and hints, comparing the joined
 * entry ids with the expected string.
 */
#include "Screens/Live/Timeline.h"

#include "support/Testing.h"

namespace {

Utterance said(const QString &id, qint64 second)
{
    return {.id = id, .at = QDateTime::fromSecsSinceEpoch(second)};
}

SharedHint hint(const QString &id, qint64 second, const std::optional<QString> &anchor = {})
{
    const auto made = std::make_shared<HintRecord>();
    made->id = id;
    made->at = QDateTime::fromSecsSinceEpoch(second);
    made->anchorUtteranceID = anchor;
    return made;
}

} // namespace

TEST(TimelineTest, PutsAHintUnderItsUtteranceOrElseByItsTime)
{
    const QList<Utterance> transcript{said("A", 10), said("B", 20)};
    const struct {
        const char *what;
        QList<SharedHint> hints;
        // Ids carry "u-" for an utterance and "h-" for a hint. In the first case both hints hang
        // on A, so they stand before B at 20 although made at 30 and 50. In the last, the anchor
        // matches nothing, so the hint's own time, 5, puts it before A at 10.
        const char *order;
    } cases[]{
        {"anchored ones follow by time, however late", {hint("1", 50, "A"), hint("2", 30, "A")}, "u-A h-2 h-1 u-B"},
        {"anchored before loose", {hint("1", 11), hint("2", 15, "A")}, "u-A h-2 h-1 u-B"},
        {"a tie goes to the hint", {hint("1", 20)}, "u-A h-1 u-B"},
        {"equal times keep their order", {hint("2", 30), hint("1", 30), hint("3", 25)}, "u-A u-B h-3 h-2 h-1"},
        {"a lost anchor makes it loose", {hint("1", 5, "gone")}, "h-1 u-A u-B"},
    };
    for (const auto &[what, hints, order] : cases) {
        QStringList ids;
        for (const TimelineEntry &entry : timelineEntries(transcript, hints))
            ids.append(entry.id());
        EXPECT_EQ(ids.join(u' '), order) << what;
    }
}
