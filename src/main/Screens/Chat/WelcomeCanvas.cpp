/*
 * Builds the welcome page of a chat: a greeting under an illustration, the composer, and pills
 * that start a skill with a ready prompt. shortcuts() is the table behind the pills, and
 * welcomeCanvas() stacks the parts in one centred column that scrolls when the room is too low.
 * The chosen skill is not kept here: a pill reads it from the chat's context, and a click goes to
 * toggleShortcut().
 */
#include "Screens/Chat/ChatCanvases.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/Composer/ComposerCard.h"
#include "Screens/Chat/Greeting.h"
#include "Session/Workspace.h"

#include <QTime>

using namespace ui;

namespace {

/// A skill, with a prompt to start it off.
struct Shortcut {
    Phrase title;
    // skillID is compared with the chat's selectedSkillID, so it has to be the id that the chat
    // uses. It is never shown.
    QString skillID, artwork, fallbackSymbol;
    Phrase prompt;
};

QList<Shortcut> shortcuts()
{
    // The pills appear in this order.
    return {
        {text("优化简历", "Polish Resume"), "resume", "EmptyResume", "doc.text",
            text("帮我诊断并优化最新简历的核心项目表达", "Review and sharpen the project impact in my latest resume")},
        {text("准备面试", "Interview Prep"), "interview", "ArtVoiceWave", "mic",
            text("结合我的目标岗位，出 5 道高频深挖面试题并给出高分思路",
                "Generate 5 deep-dive interview questions for my target role")},
        {text("分析职位", "Analyze Job"), "job_analysis", "ProfileCareer", "briefcase",
            text("帮我分析当前正在跟进的职位匹配度与短板", "Analyze my current job pipeline and highlight gaps")},
        {text("求职建议", "Career Plan"), "career_advice", "ProfilePrep", "book",
            text("结合我的背景，帮我制定本周最高优先级的求职行动清单",
                "Create my highest-priority job search checklist for this week")},
        {text("官网投递", "Web Apply"), "resume_apply", "ProfilePlan", "arrow.up.right.square",
            text("请协助我整理目标岗位招聘官网的表单填写要点与投递材料",
                "Help prepare my web application form responses and tailored materials")},
    };
}

View shortcutPill(ChatModel *chat, const Shortcut &shortcut)
{
    // One flag drives the weight, the colours and the border, so that they change together.
    const Flag selected = [=] { return chat->context.selectedSkillID.value() == shortcut.skillID; };
    // The prompt is resolved on the click, not when the pill is built, so it comes in the language
    // of that moment.
    return row({artIcon(shortcut.artwork, Theme::Size::shortcutArt, shortcut.fallbackSymbol), label(shortcut.title)})
        .spacing(Theme::Space::snug)
        .font(Theme::Type::callout, either(selected, Weight::Semibold, Weight::Medium))
        .color(either(selected, Theme::accentInk, Theme::ink.opacity(0.82)))
        .fixedWidth()
        .padding(Theme::Space::medium, 0)
        .height(Theme::Size::welcomeChip)
        .background(either(selected, Theme::accentSoft, Theme::surface), capsule)
        .border(either(selected, Theme::borderStrong, Theme::border))
        .selected(selected)
        .onClick([=] { chat->toggleShortcut(shortcut.skillID, shortcut.prompt()); });
}

View shortcutPills(ChatModel *chat)
{
    Views pills;
    // The pill's lambdas hold their own copy of the shortcut, as this list is gone after the loop.
    for (const Shortcut &shortcut : shortcuts())
        pills.push_back(shortcutPill(chat, shortcut));
    return flow(pills, Theme::Space::small, Theme::Space::small).align(Align::Center).fillWidth(Align::Center);
}

View hero(ChatModel *chat)
{
    // Read now for the first greeting and again on each appearance: a page built at 9 and shown
    // again at 20 greets for 20. While it stays on show, the hour stands still.
    const State<int> hour(QTime::currentTime().hour());
    const Text greeting = [chat, hour] { return timeGreeting(hour(), chat->user->account.value().name); };
    const View heading = label(greeting)
                             .font(Theme::Type::display, Weight::Semibold)
                             .typeface(Typeface::Serif)
                             .tracking(-0.4)
                             .color(Theme::ink)
                             .textAlign(Align::Center)
                             .role(Role::Heading);
    return column({emptyIllustration(DesktopEmptyArtwork::conversations, Theme::Size::welcomeIllustration), heading})
        .align(Align::Center)
        .spacing(Theme::Space::card)
        .onAppear([hour] { hour.set(QTime::currentTime().hour()); });
}

} // namespace

View welcomeCanvas(ChatModel *chat)
{
    return [chat] {
        const State<QSize> room;
        // The content is centred, so the blank above and below it gives way before anything has to scroll.
        const auto margins =
            either(chat->app.rightPanelOpen, QMargins(Theme::Space::pane, 0, Theme::Space::pane, Theme::Space::wide),
                QMargins(Theme::Space::wide, 0, Theme::Space::wide, Theme::Space::wide));
        // At least as high as the room. In a room of 800, content that needs 600 gets 800 and has
        // 200 of blank to share out; in a room of 500 it keeps its 600 and scrolls.
        const View content = column({hero(chat), gap(Theme::Space::sheet), composerCard(chat, true),
                                        gap(Theme::Space::pane), shortcutPills(chat)})
                                 .align(Align::Center)
                                 .padding(margins)
                                 .maxWidth(chatColumnWidth)
                                 .fillWidth(Align::Center)
                                 .minHeight([room] { return room->height(); });
        // The size read is that of the scroll area, not of the content, whose least height depends
        // on it.
        return scroll(content).readSize(room);
    };
}
