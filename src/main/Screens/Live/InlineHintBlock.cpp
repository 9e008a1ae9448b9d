/*
 * Shows one answer hint as a card: a header, the answer, its sources and, once it is done, the
 * actions on it. The parts read the hint's live properties, so the card fills in while the answer
 * streams. LiveModel says whether the hint streams, is done, was just copied or is on the panel,
 * and takes the copy and send actions; regenerating goes to the workspace. The card holds
 * references into the record, which the finished view therefore owns.
 */
#include "Screens/Live/InlineHintBlock.h"

#include "Design/Kit.h"
#include "Screens/Live/LiveModel.h"
#include "Screens/Live/SpeechRows.h"
#include "Services/Prompt/Feed.h"

using namespace ui;

namespace {

/// The service names the kinds of material in Chinese.
Phrase kindLabel(const QString &kind)
{
    static const QHash<QString, QString> english{
        {"简历", "Resume"},
        {"目标职位", "Target Job"},
        {"工作回忆录", "Career Memory"},
        {"工作事实库", "Work Facts"},
        {"求职目标", "Career Goal"},
        {"岗位学习指南", "Job Study Guide"},
        {"岗位参考资料", "Job Reference"},
        {"知识库", "Knowledge Base"},
        {"上传文件", "Uploaded File"},
        {"答题本", "Answer Bank"},
        {"个人题库", "Question Bank"},
        {"面试复盘", "Interview Review"},
        {"记忆卡", "Flashcard"},
    };
    // An unlisted kind is its own fallback, so it shows as the service named it rather than as a
    // blank.
    return text(kind, english.value(kind, kind));
}

View cardHeader(const HintRecord &hint, const Flag &isStreaming)
{
    const View header = row({
        brandBadge(Theme::Size::hintBadge),
        label(text("AI 回答提示", "AI Prompt Hint"))
            .font(Theme::Type::small, Weight::Semibold)
            .color(Theme::ink)
            .role(Role::Heading),
        label(timeOfDay(hint.at)).font(Theme::Type::tiny).monospacedDigits().color(Theme::muted.opacity(0.75)),
        when(isStreaming, spinner(Theme::Size::hintSpinner)),
    });
    return header.spacing(Theme::Space::snug);
}

View answerBody(const HintRecord &hint, const Flag &isStreaming)
{
    const View waiting = label(text("正在结合你的简历与资料整理回答…", "Drafting answer from your materials…"))
                             .font(Theme::Type::headline)
                             .color(Theme::muted);
    // The order decides. Text wins, even while streaming; the waiting line is for a streaming hint
    // without text; a hint that ended without text shows neither.
    return firstOf(
        {{notEmpty(hint.answer), markdown(hint.answer, Theme::Type::reading).characterLimit(Feed::longestShown)},
            {isStreaming, waiting}});
}

View sourcePill(const HintChunk::Source &source)
{
    // For the kind 简历 and a title "A", the English pill reads "Resume · A".
    return statusPill([source]() -> QString { return kindLabel(source.kind)() + u" · "_s + source.title; }, "applied");
}

View sources(const HintRecord &hint)
{
    // Captures the record by reference, so the record must outlive this view; inlineHintBlock sees
    // to that through owning.
    return when([&hint] { return !hint.references.value().isEmpty(); },
        horizontalScroll(row({forEach(hint.references, sourcePill, ByIndex{})}).spacing(Theme::Space::snug))
            .padding(0, Theme::Space::nudge, 0, 0));
}

View hintAction(Text symbol, Text title, Paint color = Theme::muted)
{
    return iconLabel(std::move(symbol), std::move(title), Theme::Space::tight)
        .font(Theme::Type::footnote)
        .color(std::move(color))
        .fixedWidth()
        .padding(Theme::Space::small, Theme::Space::tight)
        .background(Theme::clear.onHover(Theme::subtle), Theme::Radius::control);
}

View actionBar(LiveModel *model, const SharedHint &hint)
{
    // Here the shared handle is copied into the lambdas, unlike the plain reference that sources
    // captures.
    const Flag isCopied = [=] { return model->wasJustCopied(*hint); };
    const View copy = hintAction(
        either(isCopied, "checkmark", "doc.on.doc"), either(isCopied, text("已复制", "Copied"), text("复制", "Copy")));
    const View regenerate = hintAction("arrow.clockwise", text("重新生成", "Regenerate"));
    const View send = hintAction("rectangle.on.rectangle", text("同步到浮窗", "Send to Panel"),
        either([=] { return model->isOnPanel(*hint); }, Theme::accentInk, Theme::muted));

    const View buttons = row({
        copy.onClick([=] { model->copy(*hint); }),
        regenerate.onClick([=] { model->app.regenerateHint(*hint); }),
        send.onClick([=] { model->sendToPanel(*hint); }),
    });
    return buttons.spacing(Theme::Space::snug).padding(0, Theme::Space::hairline, 0, 0);
}

} // namespace

View inlineHintBlock(LiveModel *model, const SharedHint &hint)
{
    const Flag isStreaming = [=] { return model->isStreaming(*hint); };
    const View card = column({
        cardHeader(*hint, isStreaming),
        answerBody(*hint, isStreaming),
        sources(*hint),
        when([=] { return model->isDone(*hint); }, actionBar(model, hint)),
    });
    // A typed question stands above its answer; for other hints an empty View takes that place.
    // owning(hint) keeps the record alive with the view, which the references inside the card
    // need.
    return column({hint->isManualQuestion ? typedQuestionRow(hint->question) : View(),
                      card.spacing(Theme::Space::small).fillWidth()})
        .spacing(Theme::Space::card)
        .owning(hint);
}
