/*
 * Builds the bodies of the four tabs of a job's detail as trees of kit views over a JobsModel.
 * Texts, lists and flags are handed over as closures that read the model when they are called, so
 * a section follows the shown job instead of the one it was built with. Button handlers go back
 * into the model and ask for `shownJob` at the time of the click. Rows differ: each is built from
 * one item and keeps its own copy for its handler. The closures capture the model as a raw
 * pointer, so it has to outlive the views.
 */
#include "Screens/Jobs/DetailSections.h"

#include "Design/Kit.h"
#include "Design/Markdown/Markdown.h"
#include "Screens/Jobs/JobLabels.h"
#include "Screens/Jobs/JobsModel.h"
#include "Screens/Shared/FailedLoad.h"
#include "Screens/Shared/Scores.h"
#include "Screens/Shared/WebLinks.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

/// Why the detail could not be loaded whole: its lists then stand empty, and say nothing of being so.
Text detailFailure(JobsModel *model)
{
    // The stored phrase is called inside the closure, so the text is worked out at each read and
    // not fixed when the view is built.
    return [=] { return model->detail.value().failure(); };
}

// Pairs the failure text with a retry through the model. The capability and link tabs place it
// above their lists, which is where an empty list would otherwise look like an answer.
View detailFailureNote(JobsModel *model)
{
    return failedLoadNote(detailFailure(model), [=] { model->retryDetail(); });
}

/// Shows `none` only while the detail was loaded whole.
Flag emptyAndLoaded(JobsModel *model, Flag none)
{
    // With a failure present this is false even for an empty list. The caller's `when` then falls
    // to its branch of rows, which has none to draw, and the failure note is left to explain the
    // gap.
    return [=] { return none() && model->detail.value().failure.isEmpty(); };
}

View cardTitle(Text title)
{
    return label(std::move(title)).font(Theme::Type::headline, Weight::Semibold);
}

// `spacing` is the gap between the parts and is left to the caller. Padding, width and corner
// radius are set here, so the cards built through it line up within a tab.
View sectionCard(Views parts, int spacing)
{
    return column(std::move(parts))
        .spacing(spacing)
        .padding(Theme::Space::pane)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

// The inset look of a single row inside a card. `rowButton` builds on it too, so score, related,
// document and recording rows share one shape.
View tinted(View content)
{
    return content.padding(Theme::Space::control).fillWidth().background(Theme::subtle, Theme::Radius::control);
}

// Joins a score item with its map key, since `forEach` hands the row builder a single value. The
// defaulted equality covers key and item, so a changed score or reason makes a row unequal to its
// earlier self.
struct ScoreRow {
    QString id; ///< The dimension's key.
    ScoreItem item;
    bool operator==(const ScoreRow &) const = default;
};

// Flattens the score map into a list. A job without scores and a job whose map has no items both
// give an empty list; `scoreCard` tells them apart by the total.
QList<ScoreRow> scoreRows(const Job &job)
{
    QList<ScoreRow> rows;
    if (job.scores) {
        // A map is kept in the order of its keys.
        for (auto item = job.scores->items.cbegin(); item != job.scores->items.cend(); ++item)
            rows.append({item.key(), item.value()});
    }
    return rows;
}

// A dimension can lack a figure or a reason. An absent reason is turned into an empty string, and
// each empty text drops its label, so the barest row is the key alone.
View scoreRow(const ScoreRow &row)
{
    const QString reason = row.item.reason.value_or(QString());
    const QString figure = scoreFigure(row.item.score, 1);
    const View first = ui::row({
        label(row.id).font(Theme::Type::body, Weight::Medium),
        spacer(),
        when(!figure.isEmpty(), label(figure).font(Theme::Type::body, Weight::Semibold).monospacedDigits()),
    });
    return tinted(column({first, when(!reason.isEmpty(), label(reason).font(Theme::Type::small).color(Theme::muted))})
            .spacing(Theme::Space::tight));
}

// The card has three states. With items it lists them; with a total but no items it shows just the
// figure in the header; with neither it shows the hint to run a score.
View scoreCard(JobsModel *model)
{
    // Empty for a job without scores, which both hides the figure in the header and lets the hint
    // at the bottom appear.
    const auto total = [=] {
        const Job job = model->shownJob();
        return job.scores ? scoreOutOf100(job.scores->total, 1) : QString();
    };
    const View title = iconLabel("star.circle.fill", text("AI 岗位匹配评分", "AI Match Scoring"))
                           .font(Theme::Type::headline, Weight::Semibold)
                           .lineLimit(1);
    const View figure =
        when(notEmpty(total), label(total).font(Theme::Type::title3, Weight::Bold).monospacedDigits().fixedWidth());
    // Label and disabled state of the score button follow `busyAction`, the flag that the
    // capability tab's buttons also use. While it is set, scoring, generating capabilities and
    // opening a study are all blocked.
    const View buttons = row({
        secondaryButton(text("评分标准", "Scoring Rubric"), "slider.horizontal.3").onClick([=] {
            model->showRubricEditor = true;
        }),
        secondaryButton(either(model->busyAction, text("评估中…", "Scoring…"), text("AI 重新评分", "Run AI Score")))
            .onClick([=] { model->runScore(model->shownJob()); })
            .disabled(model->busyAction),
    });
    // In a narrow detail the buttons go under the title.
    const State<bool> narrow;
    // The same title, figure and buttons are placed in either branch. The flag is set by `onSize`
    // at the end of this function, which watches the whole card rather than the header that
    // changes its form.
    const View header = when(narrow,
        column({row({title, spacer(), figure}).spacing(Theme::Space::small), buttons.spacing(Theme::Space::small)})
            .spacing(Theme::Space::control),
        row({title, spacer(), figure, buttons.spacing(Theme::Space::small)}).spacing(Theme::Space::small));
    const auto rows = [=] { return scoreRows(model->shownJob()); };
    // Goes through `scoreRows` again instead of testing `job.scores`, so the flag and the list
    // cannot disagree: scores without items count as no rows.
    const Flag scored = [=] { return !scoreRows(model->shownJob()).isEmpty(); };
    const View notScored = label(text("尚未评估，点击「AI 重新评分」结合你的简历分析该岗位匹配度。",
                                     "Not scored yet. Run AI Score to analyze job fit with your resume."))
                               .font(Theme::Type::body)
                               .color(Theme::muted);
    // A total without items has been scored all the same.
    return sectionCard({header,
                           when(scored, column({forEach(rows, scoreRow)}).spacing(Theme::Space::medium),
                               when([=] { return total().isEmpty(); }, notScored))},
        12)
        .onSize([narrow](QSize size) { narrow.set(size.width() < Theme::Size::narrowJobCard); });
}

// Built from one posting, which is fixed for the life of the row. An absent location counts as
// empty text in the second line.
View relatedRow(const RelatedJob &job)
{
    const View words = column({
        label(job.title).font(Theme::Type::body, Weight::Medium),
        label(job.company + u' ' + job.location.value_or(QString())).font(Theme::Type::small).color(Theme::muted),
    });
    // The button is there only when `webAddress` accepts the posting's URL. Its handler keeps a
    // copy of the URL, because the `job` reference is good only during this call.
    return tinted(row({
        words.spacing(Theme::Space::nudge),
        spacer(),
        when(webAddress(job.url).has_value(),
            secondaryButton(text("查看", "Open")).onClick([url = job.url] { openWebAddress(url); })),
    }));
}

} // namespace

// Only the score card is unconditional. The other cards come and go with their content:
// description and notes are read from the shown job, the related postings from the loaded detail.
View overviewSection(JobsModel *model)
{
    const Text description = [=] { return model->shownJob().description.value_or(QString()); };
    const Text notes = [=] { return model->shownJob().notes.value_or(QString()); };
    const auto related = [=] { return model->detail.value().relatedJobs; };
    const Flag hasRelated = [=] { return !model->detail.value().relatedJobs.isEmpty(); };
    return column(
        {
            scoreCard(model),
            when(notEmpty(description),
                sectionCard(
                    {cardTitle(text("岗位描述 (JD)", "Job Description")), markdown(description, Theme::Type::body)},
                    10)),
            when(notEmpty(notes),
                sectionCard(
                    {cardTitle(text("个人备注", "Notes")), label(notes).font(Theme::Type::body).selectable()}, 8)),
            when(hasRelated,
                sectionCard({cardTitle(text("相似岗位", "Related Jobs")),
                                column({forEach(related, relatedRow)}).spacing(Theme::Space::control)},
                    10)),
        })
        .spacing(Theme::Space::large);
}

namespace {

// Icon, colour, accessible name and strikethrough are chosen once from the given capability, not
// through closures. A toggle therefore shows when the card is built again from a changed item, not
// by itself.
View capabilityCard(JobsModel *model, const JobCapability &capability)
{
    // The icon serves as the checkbox. A click passes the capability as it was when this card was
    // built, together with the job shown at that moment.
    const View check = icon(capability.checked ? "checkmark.circle.fill" : "circle", Theme::Type::title2)
                           .color(capability.checked ? Theme::success : Theme::muted)
                           .accessibleName(capability.checked ? text("已完成", "Done") : text("未完成", "To Do"))
                           .onClick([=] { model->toggleCapability(model->shownJob(), capability); })
                           .padding(0, Theme::Space::nudge, 0, 0);
    // An absent quote and an empty one are treated alike, as the label below adds quotation marks
    // that would otherwise stand around nothing.
    const QString quote = capability.quote.value_or(QString());
    const View words = column({
        label(capability.title).font(Theme::Type::headline, Weight::Semibold).strikethrough(capability.checked),
        label(capability.detail).font(Theme::Type::body).color(Theme::muted),
        when(!quote.isEmpty(), label(u"“"_s + quote + u"”"_s).font(Theme::Type::small).italic().color(Theme::muted)),
    });
    // Waits for `busyAction` to clear, unlike the tick, which does not depend on it.
    const View studyButton = secondaryButton(text("专项学习", "Study"))
                                 .onClick([=] { model->openCapabilityStudy(model->shownJob(), capability); })
                                 .disabled(model->busyAction);
    return row({check, words.spacing(Theme::Space::tight).fillWidth(), studyButton})
        .spacing(Theme::Space::medium)
        .align(Align::Top)
        .padding(Theme::Space::card)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

} // namespace

// The header and its button stay in place in every state. Under them comes the failure note, then
// either the empty state or one card for each capability.
View capabilitiesSection(JobsModel *model)
{
    const View header = row({
        cardTitle(text("核心能力要求清单", "Required Capabilities")),
        spacer(),
        brandButton(
            either(model->busyAction, text("生成中…", "Generating…"), text("AI 生成能力清单", "Generate Capabilities")))
            .onClick([=] { model->generateCapabilities(model->shownJob()); })
            .disabled(model->busyAction),
    });
    const auto capabilities = [=] { return model->detail.value().capabilities; };
    // Does not go through `emptyAndLoaded` as the link cards do: the empty state is given the
    // failure through its own field, so it may stand after a failed load too.
    const Flag none = [=] { return model->detail.value().capabilities.isEmpty(); };
    const View empty = emptyState({
        .icon = "checklist",
        .title = text("尚未拆解岗位能力", "No Capabilities Yet"),
        .subtitle = text("由 AI 根据岗位 JD 拆解核心能力项，逐项勾选准备进度并生成专属学习卡。",
            "Let AI extract core requirements from the JD into actionable study items."),
        .failure = detailFailure(model),
    });
    // The lambda supplies the model, since `forEach` passes the builder nothing but the item.
    const View cards = column(
        {forEach(capabilities, [=](const JobCapability &capability) { return capabilityCard(model, capability); })});
    return column({header, detailFailureNote(model),
                      when(none, empty.padding(0, Theme::Space::page), cards.spacing(Theme::Space::medium))})
        .spacing(Theme::Space::medium);
}

// Streaming is asked for by job id, so a guide under way for one job does not lock the button of
// another. `busyAction` plays no part in this tab.
View learningSection(JobsModel *model)
{
    const Flag streaming = [=] { return model->isStreamingLearning(model->shownJob().id); };
    const View header = row({
        cardTitle(text("岗位专属备考学习资料", "AI Job Study Material")),
        spacer(),
        brandButton(
            either(streaming, text("生成中…", "Generating…"), text("AI 生成 / 更新学习资料", "Generate Study Guide")))
            .onClick([=] { model->startLearningStream(model->shownJob()); })
            .disabled(streaming),
    });
    // One text drives the lower half: while it is empty the empty state stands, whether or not a
    // stream has begun, and the first text to arrive swaps in the guide.
    const Text shown = [=] { return model->shownLearning(model->shownJob()); };
    const View guide = markdown(shown, Theme::Type::headline)
                           .padding(Theme::Space::section)
                           .fillWidth()
                           .desktopCard(Theme::Radius::card);
    const View empty = emptyState({
        .icon = "book.pages",
        .title = text("暂无学习资料", "No Study Guide Yet"),
        .subtitle = text("点击上方按钮，结合岗位要求流式生成系统复习指南。",
            "Stream a tailored interview preparation guide for this role."),
    });
    return column({header, when(notEmpty(shown), guide, empty.padding(0, Theme::Space::page))})
        .spacing(Theme::Space::card);
}

namespace {

// Makes the whole tinted row the click target. The chevron at its end is a mark and has no handler
// of its own.
View rowButton(View content, Action open)
{
    return tinted(std::move(content)).onClick(std::move(open));
}

View chevron()
{
    return icon("chevron.right", Theme::Type::disclosureChevron)
        .font(Theme::Type::tiny, Weight::Semibold)
        .color(Theme::muted);
}

View docRow(JobsModel *model, const KnowledgeDoc &doc)
{
    const View content = row({
        icon("doc.text").color(Theme::muted),
        label(doc.title).font(Theme::Type::body, Weight::Medium).color(Theme::ink).lineLimit(1),
        spacer(),
        label(dateOf(doc.updatedAt)).font(Theme::Type::caption).color(Theme::muted),
        chevron(),
    });
    // The handler holds a reference to the workspace, taken from the model now, and a copy of the
    // document, since the `doc` reference does not outlast this call.
    return rowButton(
        content.spacing(Theme::Space::small), [=, &app = model->app] { app.openKnowledgeDocument(doc.id); });
}

// Same build as a document row, with a second line for the date and a pill for the status. The
// click goes to the workspace with the recording's id.
View recordingRow(JobsModel *model, const InterviewRecording &recording)
{
    const View words = column({
        label(recording.title).font(Theme::Type::body, Weight::Medium).color(Theme::ink).lineLimit(1),
        label(dateOf(recording.createdAt)).font(Theme::Type::caption).color(Theme::muted),
    });
    const View content = row({
        icon("waveform").color(Theme::muted),
        words.spacing(Theme::Space::nudge),
        spacer(),
        statusPill(recording.status, recording.status),
        chevron(),
    });
    return rowButton(
        content.spacing(Theme::Space::small), [=, &app = model->app] { app.openInterviewRecording(recording.id); });
}

// The menu offers `allRootDocs` while the list shows `linkedDocs`. Both come from the same loaded
// detail, so a failed load leaves the card with neither button nor rows.
View docsCard(JobsModel *model)
{
    const Flag offersDocs = [=] { return !model->detail.value().allRootDocs.isEmpty(); };
    const MenuItems docs = [=] {
        QList<MenuItem> items;
        // Each action keeps its own copy of the document, so it does not depend on the list that
        // is walked here. The job to link to is read when the item is chosen.
        for (const KnowledgeDoc &doc : model->detail.value().allRootDocs)
            items.append({.title = doc.title, .action = [=] { model->linkDoc(model->shownJob(), doc); }});
        return items;
    };
    const View header = row({
        cardTitle(text("关联知识库文档", "Linked Knowledge Docs")),
        spacer(),
        when(offersDocs, secondaryButton(text("关联文档", "Link Doc"), "link").menu(docs, Placement::BelowTrailing)),
    });
    const auto linked = [=] { return model->detail.value().linkedDocs; };
    const Flag none = emptyAndLoaded(model, [=] { return model->detail.value().linkedDocs.isEmpty(); });
    const View rows = column({forEach(linked, [=](const KnowledgeDoc &doc) {
        return docRow(model, doc);
    })}).spacing(Theme::Space::small);
    return sectionCard({header,
                           when(none,
                               label(text("暂无关联文档。", "No linked knowledge documents."))
                                   .font(Theme::Type::body)
                                   .color(Theme::muted),
                               rows)},
        10);
}

// Recordings are not linked from this card: its button leads to the recordings screen and, unlike
// the one for documents, shows whatever the detail holds.
View recordingsCard(JobsModel *model)
{
    const View header = row({
        cardTitle(text("该岗位的面试录音", "Job Interview Recordings")),
        spacer(),
        secondaryButton(text("前往录音", "Open Recordings")).onClick([&app = model->app] {
            app.openInterviewRecordings();
        }),
    });
    const auto recordings = [=] { return model->detail.value().jobRecordings; };
    const Flag none = emptyAndLoaded(model, [=] { return model->detail.value().jobRecordings.isEmpty(); });
    const View rows = column({forEach(recordings, [=](const InterviewRecording &recording) {
        return recordingRow(model, recording);
    })}).spacing(Theme::Space::small);
    const View empty = label(text("暂无关联该岗位的面试录音。", "No recordings linked to this job yet."))
                           .font(Theme::Type::body)
                           .color(Theme::muted);
    return sectionCard({header, when(none, empty, rows)}, Theme::Space::control);
}

} // namespace

// One failure note serves both cards because they draw on the same load. While it stands, neither
// card claims that nothing is linked.
View linksSection(JobsModel *model)
{
    return column({detailFailureNote(model), docsCard(model), recordingsCard(model)}).spacing(Theme::Space::large);
}
