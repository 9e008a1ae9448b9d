/*
 * Picks a greeting by hour in each language and appends the trimmed name, or asks a question if
 * the name is blank. At 12, for example, the Chinese text says noon and the English one afternoon.
 */
#include "Screens/Chat/Greeting.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"

namespace {

// The two languages divide the day differently.

QString chineseGreeting(int hour)
{
    // Night spans midnight, hence the "or": both 23 and 4 match.
    if (hour < 5 || hour >= 23)
        return "夜深了";
    if (hour < 11)
        return "早上好";
    if (hour < 13)
        return "中午好";
    return hour < 18 ? "下午好" : "晚上好";
}

QString englishGreeting(int hour)
{
    if (hour < 5 || hour >= 18)
        return "Good evening";
    return hour < 12 ? "Good morning" : "Good afternoon";
}

} // namespace

QString timeGreeting(int hour, const QString &userName)
{
    const QString name = trimmed(userName);
    if (name.isEmpty())
        return text("今天想准备什么？", "What are we preparing today?")();
    return text(chineseGreeting(hour) + "，" + name, englishGreeting(hour) + ", " + name)();
}
