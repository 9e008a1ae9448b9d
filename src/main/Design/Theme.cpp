/*
 * Maps a status word to a background and text colour pair by scanning a small table of word
 * groups, falling back to a neutral pair.
 */
#include "Design/Theme.h"

#include <QStringList>

namespace QuorvantaTheme {

StatusColors statusColors(const QString &status)
{
    struct Group {
        QStringList words;
        StatusColors colors;
    };
    // Built once, on the first call, and then shared by later ones. Words must be in lower case
    // here, since the lookup lowers only the status.
    static const Group groups[] = {
        {{"preparing", "tracking", "match", "target", "draft", "pending", "queued", "undisclosed"},
            {Color::dynamic(0xF0EEE6, 0x2C2B28), Color::dynamic(0x5E5D59, 0xD6D3C9)}},
        {{"applied", "review", "processing", "transcribing", "summarizing", "generating"},
            {Color::dynamic(0xECEAE2, 0x2A2926), Color::dynamic(0x4E4D49, 0xD6D3C9)}},
        {{"interviewing", "changes", "in_progress", "active", "waiting"},
            {Color::dynamic(0xFEF3C7, 0x332512), warning}},
        {{"offer", "offered", "safe", "completed", "published", "accepted", "mastered", "ready"},
            {Color::dynamic(0xDCFCE7, 0x102C22), success}},
        {{"reach"}, {Color::dynamic(0xF3E8FF, 0x2E1C47), Color::dynamic(0x7E22CE, 0xD8B4FE)}},
        {{"rejected", "failed", "error", "declined", "retired"}, {Color::dynamic(0xFEE2E2, 0x3B1515), danger}},
    };

    // The whole word must match: "In_Progress" finds the amber group, but "in progress" with a
    // space finds none.
    const QString word = status.toLower();
    for (const Group &group : groups) {
        if (group.words.contains(word))
            return group.colors;
    }
    // An empty or unlisted status ends here.
    return {subtle, muted};
}

} // namespace QuorvantaTheme
