/*
 * Chooses what the teleprompter's feed says at each moment of a live session, and toggles the
 * panel. An answer that LiveHints holds takes precedence over most notices, and
 * presentSelectedHint() falls back to an idle notice without one. Showing and hiding are left to
 * the installed functions, which do nothing until the shell sets them.
 */
#include "Session/Live/PromptPanel.h"

#include "Platform/SystemPreferences.h"
#include "Session/Live/LiveHints.h"
#include "Session/Navigation/Navigation.h"
#include "Session/SharedState.h"

PromptPanel::PromptPanel(SharedState &shared, const Navigation &navigation, const LiveHints &hints)
    : shortcut(shortcutText(Qt::CTRL | Qt::ALT | Qt::Key_G)), m_shared(shared), m_navigation(navigation), m_hints(hints)
{}

void PromptPanel::togglePanel()
{
    if (!m_shared.session.value()) {
        hidePanel();
        showHome();
        return;
    }
    if (panelVisible) {
        hidePanel();
        return;
    }
    const bool isAboutToPair =
        m_navigation.section.value() == WorkspaceSection::live && m_navigation.liveSubTab.value() == LiveSubTab::web;
    // A feed that already has a source keeps its content. On the live section's web tab it is also
    // left alone, and only the panel is shown.
    if (!m_shared.feed.hasSource() && !isAboutToPair)
        presentSelectedHint();
    showPanel();
}

void PromptPanel::announceConnecting()
{
    Feed &feed = m_shared.feed;
    // With the panel hidden and no desktop feed, the feed is stopped and gets no connecting
    // notice.
    if (!feed.desktop && !panelVisible) {
        feed.stop();
        return;
    }
    feed.present({}, text("正在连接实时语音服务…", "Connecting to live transcription…")());
    feed.status = text("连接中…", "Connecting…")();
}

void PromptPanel::announceListening(bool online)
{
    // An answer from before, as after a reconnection, is not replaced by the listening notice. The
    // panel is shown either way.
    if (m_hints.answer.value().isEmpty()) {
        m_shared.feed.present(m_hints.question,
            (online ? text("正在听，等待面试官提问…", "Listening for the interviewer…")
                    : text("请在主窗口为说话人标记身份。", "Label speakers in the main window."))());
    }
    showPanel();
}

void PromptPanel::announceStopped()
{
    Feed &feed = m_shared.feed;
    if (!feed.desktop)
        return;
    feed.status = text("已停止", "Stopped")();
    // The status changes in any case, but an existing answer stays readable after the session has
    // stopped.
    if (m_hints.answer.value().isEmpty())
        feed.answer = text("转写已停止", "Transcription stopped")();
}

void PromptPanel::announceCleared()
{
    // LiveSession calls this after clearing the hints, so the feed is filled from what LiveHints
    // holds by then.
    if (m_shared.feed.desktop)
        presentSelectedHint();
}

void PromptPanel::presentSelectedHint()
{
    Feed &feed = m_shared.feed;
    if (!m_hints.answer.value().isEmpty()) {
        feed.present(m_hints.question, m_hints.answer);
        return;
    }
    feed.present(m_hints.question,
        text("请在 Quorvanta 主窗口开始面试，或手动输入问题。",
            "Start an interview or type a question in the Quorvanta main window.")());
    feed.status = text("未开始", "Idle")();
}
