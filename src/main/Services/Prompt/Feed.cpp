/*
 * Switches the teleprompter between its sources and words its status line. A change of source goes
 * through stop(), which cancels the pairing tasks and resets flags and text; the new source then
 * sets its own flag, status and text, since stop() has just written "Disconnected".
 */
#include "Services/Prompt/Feed.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Platform/Clipboard.h"

namespace {

constexpr QStringView liveStatus = u"Quorvanta";
constexpr QStringView unpairedInChinese = u"未配对";
constexpr QStringView unpairedInEnglish = u"Not paired";

} // namespace

Feed::Feed()
{
    status = text(unpairedInChinese.toString(), unpairedInEnglish.toString())();
}

bool Feed::isLive() const
{
    return connected || (desktop && status.value() == liveStatus);
}

bool Feed::isUntouched() const
{
    // Both wordings are compared because the status keeps the language it was assigned in.
    return status.value() == unpairedInChinese || status.value() == unpairedInEnglish;
}

void Feed::present(QString newQuestion, QString newAnswer)
{
    // Only the switch to the live session stops the former source; later calls just replace the
    // text.
    if (!desktop)
        stop();
    desktop = true;
    status = liveStatus.toString();
    revision = revision + 1;
    question = std::move(newQuestion);
    answer = std::move(newAnswer);
}

void Feed::pasteText()
{
    const QString script = trimmed(clipboardText());
    // Checked before stop(), so an empty clipboard does not end the current source.
    if (script.isEmpty()) {
        status = text("请先复制文字", "Copy text first")();
        return;
    }
    stop();
    local = true;
    status = text("本地提词", "Local Script")();
    answer = firstCharacters(script, longestShown);
}

void Feed::stop()
{
    m_reader.cancel();
    m_timeout.cancel();
    connected = false;
    connecting = false;
    local = false;
    desktop = false;
    revision = revision + 1;
    question = QString();
    answer = QString();
    status = text("已断开", "Disconnected")();
}
