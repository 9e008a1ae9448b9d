/*
 * Merges the transcript and the hints into the one ordered list of rows that a conversation shows.
 * Hints are first split into those tied to an utterance in the transcript and the loose rest, then
 * one pass over the transcript places both kinds.
 */
#include "Screens/Live/Timeline.h"

#include <QHash>

QString TimelineEntry::id() const
{
    // The prefixes keep the two kinds apart: an utterance and a hint that share the id "7" become
    // "u-7" and "h-7".
    if (const auto *utterance = std::get_if<Utterance>(&content))
        return u"u-"_s + utterance->id;
    return u"h-"_s + std::get<SharedHint>(content)->id;
}

QList<TimelineEntry> timelineEntries(const QList<Utterance> &transcript, QList<SharedHint> hints)
{
    // Stable, so hints with equal times keep their incoming order, both under an utterance and
    // among the loose ones.
    std::ranges::stable_sort(hints, {}, [](const SharedHint &hint) { return hint->at; });

    QHash<QString, QList<SharedHint>> answersTo;
    answersTo.reserve(transcript.size());
    for (const Utterance &utterance : transcript)
        answersTo.insert(utterance.id, {});

    QList<SharedHint> loose;
    for (const SharedHint &hint : std::as_const(hints)) {
        // A hint whose anchor is not in the transcript counts as loose, so it still gets a row.
        const std::optional<QString> anchor = hint->anchorUtteranceID;
        (anchor && answersTo.contains(*anchor) ? answersTo[*anchor] : loose).append(hint);
    }

    QList<TimelineEntry> entries;
    entries.reserve(transcript.size() + hints.size());
    for (const Utterance &utterance : transcript) {
        // Expects the transcript in time order. A loose hint at exactly the utterance's time goes
        // before it, and those later than the last utterance are appended at the end.
        while (!loose.isEmpty() && loose.first()->at <= utterance.at)
            entries.append({loose.takeFirst()});
        entries.append({utterance});
        for (const SharedHint &hint : answersTo.value(utterance.id))
            entries.append({hint});
    }
    for (const SharedHint &hint : std::as_const(loose))
        entries.append({hint});
    return entries;
}

QString timeOfDay(const QDateTime &moment)
{
    return moment.toString(u"HH:mm:ss");
}
