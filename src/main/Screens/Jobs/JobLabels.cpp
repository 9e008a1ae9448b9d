/*
 * Builds the choices for a job's status and priority, and cuts timestamps down to dates. The
 * choices are returned as closures, so the status list is put together again at each call and
 * follows the job's own status as it is then.
 */
#include "Screens/Jobs/JobLabels.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Design/StatusLabels.h"
#include "Domain/JobStatus.h"

using namespace ui;

namespace {

constexpr qsizetype dateLength = 10;

} // namespace

Options jobStatusOptions(Text current)
{
    return [current] {
        QList<Option> options;
        for (const JobStatus status : allJobStatuses)
            options.append({rawValue(status), Phrase([status] { return jobStatusTitle(rawValue(status)); })});
        // "saved", say, for a posting collected from the market: worded as the job's pill words it.
        if (const QString own = current();
            !own.isEmpty() && std::ranges::find(options, own, &Option::id) == options.end())
            options.prepend({own, Phrase([own] { return localizedStatusLabel(jobStatusTitle(own)); })});
        return options;
    };
}

Options jobPriorityOptions()
{
    return [] {
        return QList<Option>{
            {u"high"_s, text("高", "High")},
            {u"medium"_s, text("中", "Medium")},
            {u"low"_s, text("低", "Low")},
        };
    };
}

QString dateOf(const std::optional<QString> &timestamp)
{
    // An absent timestamp is cut as an empty string; "2025-03-14T09:30:00Z" gives "2025-03-14".
    return firstCharacters(timestamp.value_or(QString()), dateLength);
}
