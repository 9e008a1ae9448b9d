/*
 * Turns status words into display text through two separate tables, one for records in general and
 * one for jobs. Both public functions build their table on first use and hand it to one shared
 * lookup, so letter case and unlisted words are treated alike in both.
 */
#include "Design/StatusLabels.h"

#include "Localisation/DesktopL10n.h"

#include <QHash>

namespace {

QString labelOf(const QHash<QString, Phrase> &labels, const QString &status)
{
    // Only the lookup is lower-cased, so a key with a capital would never match: "In_Progress"
    // finds "in_progress", while an unlisted "On Hold" comes back with its capitals.
    const auto found = labels.constFind(status.toLower());
    // The phrase is called at each lookup, not when the table is built.
    return found != labels.cend() ? (*found)() : status;
}

} // namespace

QString localizedStatusLabel(const QString &status)
{
    // Held apart from the table because several words share each of these: "error" and "failed"
    // must read the same.
    static const Phrase processing = text("处理中", "Processing");
    static const Phrase failed = text("失败", "Failed");
    static const Phrase active = text("进行中", "Active");
    static const QHash<QString, Phrase> labels{
        {"completed", text("已完成", "Completed")},
        {"processing", processing},
        {"transcribing", processing},
        {"generating", processing},
        {"summarizing", text("整理中", "Summarizing")},
        {"queued", text("排队中", "Queued")},
        {"pending", text("待定", "Pending")},
        {"accepted", text("已接受", "Accepted")},
        {"declined", text("已拒绝", "Declined")},
        {"mastered", text("已掌握", "Mastered")},
        {"failed", failed},
        {"error", failed},
        {"draft", text("草稿", "Draft")},
        {"review", text("审核中", "In Review")},
        {"changes", text("需修改", "Needs Changes")},
        {"published", text("已上架", "Published")},
        {"retired", text("已下架", "Retired")},
        {"active", active},
        {"in_progress", active},
        {"waiting", text("等待结果", "Waiting")},
        {"undisclosed", text("未公开", "Undisclosed")},
        {"offer", text("Offer", "Offer")},
    };
    return labelOf(labels, status);
}

QString jobStatusTitle(const QString &status)
{
    static const Phrase offered = DesktopL10n::text("jobs.statusOffered", text("Offer", "Offer"));
    // A word listed only in the other table is not found here: "draft" comes back as "draft".
    static const QHash<QString, Phrase> titles{
        {"all", text("全部", "All")},
        {"tracking", DesktopL10n::text("jobs.statusTracking", text("追踪中", "Tracking"))},
        {"preparing", DesktopL10n::text("jobs.statusPreparing", text("准备中", "Preparing"))},
        {"applied", DesktopL10n::text("jobs.statusApplied", text("已投递", "Applied"))},
        {"interviewing", DesktopL10n::text("jobs.statusInterviewing", text("面试中", "Interviewing"))},
        {"offered", offered},
        {"offer", offered},
        {"rejected", DesktopL10n::text("jobs.statusRejected", text("已拒绝", "Rejected"))},
    };
    return labelOf(titles, status);
}
