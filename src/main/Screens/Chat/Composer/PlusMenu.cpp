/*
 * Builds the menu behind the composer's plus button: rows that start an action, and choosers that
 * unfold a list to set the skill, job or resume of the chat. An action row closes the menu and
 * then runs its action. A chooser entry writes its id to the chat's context and then closes the
 * menu. The lists, notes and selections are functions that read the chat when asked, so the open
 * menu follows changes. One shared `expanded` value lets at most one chooser be unfolded.
 */
#include "Screens/Chat/Composer/PlusMenu.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"
#include "Session/Workspace.h"

#include <algorithm>

using namespace ui;

namespace {

/// One opening of the menu.
struct Menu {
    // Must outlive the menu, since the rows keep this bare pointer for reading and for their
    // clicks.
    ChatModel *chat;
    Action dismiss;
    /// The symbol of the chooser that shows its entries.
    State<QString> expanded{};
};

struct Chooser {
    // Also serves as the chooser's key in `Menu::expanded`, so no two choosers in the menu may
    // have the same symbol.
    QString symbol;
    Text title;
    /// The first has the empty id, and takes the choice back. An entry's `detail` is what the chooser's own row says
    /// while it is chosen.
    Options entries;
    // Holds the id of the chosen entry, or an empty string for no choice.
    Binding<QString> selection;
    /// The summary of a selection that is not among the entries.
    Text unknownSummary{};

    // Gives the note on the chooser's row, looked up afresh each time. A chosen job shows its
    // company, the first entry shows nothing, and an id that has left the list shows
    // `unknownSummary`.
    QString summary() const
    {
        const QList<Option> all = entries();
        const auto chosen = std::ranges::find(all, selection(), &Option::id);
        if (chosen == all.end())
            return unknownSummary();
        // The first entry needs this test because it may have a detail too: `skillChooser` fills
        // one in for each skill, and it would look like a choice.
        return chosen->id.isEmpty() ? QString() : chosen->detail();
    }
};

// The bare layout of a menu row, without hover or click, so that `builtInSources` can use it for a
// row that does nothing. The title has priority, so the trailing part gives way first when space
// is short.
View rowContent(Text symbol, Paint tint, Text title, View trailing)
{
    return row({
                   icon(std::move(symbol))
                       .font(Theme::Type::emphasis, Weight::Medium)
                       .color(std::move(tint))
                       .width(Theme::Size::plusMenuIcon),
                   label(std::move(title)).font(Theme::Type::body).color(Theme::ink).layoutPriority(1),
                   spacer(),
                   std::move(trailing),
               })
        .spacing(Theme::Space::control)
        .color(Theme::muted)
        .lineLimit(1)
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::menuRow);
}

// Adds the hover background and the accessible texts to the bare row. The visible note is limited
// in width, while the accessible value gets all of it. An empty note takes no label.
View plusMenuRow(Text symbol, Paint tint, const Text &title, const Text &note, View trailingIcon = {})
{
    const View trailing =
        group({when(notEmpty(note), label(note).font(Theme::Type::caption).widthUpTo(Theme::Size::plusMenuNote)),
            std::move(trailingIcon)});
    return rowContent(std::move(symbol), std::move(tint), title, trailing)
        .background(Theme::clear.onHover(Theme::subtle.opacity(0.85)), Theme::Radius::control)
        .accessibleName(title)
        .accessibleValue(note);
}

View actionRow(const Menu &menu, Text symbol, const Text &title, const Text &note, Action action)
{
    // The menu closes first, so the action must not count on it being open. That way a file dialog
    // does not appear on top of the menu. The closure has its own copies of both actions and needs
    // nothing else from the menu.
    return plusMenuRow(std::move(symbol), Theme::muted, title, note).onClick([dismiss = menu.dismiss, action] {
        dismiss();
        action();
    });
}

// One entry of an unfolded chooser. `selected` sets the icon's colour, the weight of the text, the
// background and the checkmark together.
View plusSubRow(const Live<Option> &entry, const Flag &selected, Action choose)
{
    const Color highlight = Theme::subtle.opacity(0.75);
    return row({
                   icon(entry[&Option::icon], Theme::Type::footnote)
                       .color(either(selected, Theme::ink, Theme::muted))
                       .width(Theme::Size::plusSubMenuIcon),
                   label(entry[&Option::label])
                       .font(Theme::Type::callout, either(selected, Weight::Medium, Weight::Regular))
                       .lineLimit(1)
                       .fillWidth(),
                   when(selected, icon("checkmark").font(Theme::Type::caption, Weight::Semibold)),
               })
        .spacing(Theme::Space::small)
        .color(Theme::ink)
        .padding(Theme::Space::small, 0)
        .height(Theme::Size::compactRow)
        .background(either(selected, highlight, Theme::clear.onHover(highlight)), Theme::Radius::control)
        .onClick(std::move(choose))
        .selected(selected);
}

View entryList(const Menu &menu, const Chooser &chooser)
{
    const View rows =
        forEach(chooser.entries, [dismiss = menu.dismiss, selection = chooser.selection](Live<Option> entry) {
            return plusSubRow(
                entry, [=] { return entry->id == selection(); },
                [=] {
                    // The choice is stored before the menu closes. Picking the first entry stores
                    // the empty id, which takes an earlier choice back.
                    selection.set(entry->id);
                    dismiss();
                });
        });
    // A long list, such as one of many jobs, scrolls within `plusMenuList` instead of stretching
    // the menu.
    return scroll(column({rows})
                      .spacing(Theme::Space::nudge)
                      .padding(Theme::Space::control, Theme::Space::tight, Theme::Space::small, Theme::Space::tight))
        .maxHeight(Theme::Size::plusMenuList)
        .fixedHeight();
}

/// Absent while there is nothing to choose.
View chooserRows(const Menu &menu, const Chooser &chooser)
{
    // The menu is copied into these closures, so this relies on all copies of `expanded` sharing
    // one value. Unfolding a chooser replaces the symbol stored there, which folds up the one that
    // was open.
    const Flag expanded = [=] { return menu.expanded() == chooser.symbol; };
    const View chevron =
        icon(either(expanded, u"chevron.down"_s, u"chevron.right"_s)).font(Theme::Type::tiny, Weight::Semibold);
    // The symbol is drawn in ink while something is chosen, even if that entry is no longer in the
    // list.
    const Paint tint = either(notEmpty(chooser.selection), Theme::ink, Theme::muted);
    // The first entry only takes a choice back, so a list of one offers nothing. With no saved
    // jobs, `jobChooser` has just its "No Job" entry and the whole row is left out.
    return when([=] { return chooser.entries().size() > 1; },
        group({
            plusMenuRow(
                chooser.symbol, tint, chooser.title, [=] { return chooser.summary(); }, chevron)
                .onClick([=] { menu.expanded.set(expanded() ? QString() : chooser.symbol); }),
            entryList(menu, chooser).revealed(expanded, Align::Top),
        }));
}

// Adds no entry of its own for taking the choice back, unlike the job and resume choosers. It
// relies on the first skill having the empty id.
Chooser skillChooser(ChatContext *context)
{
    const auto entries = [] {
        QList<Option> all;
        for (const DesktopChatSkill &skill : DesktopChatSkill::all())
            all.append({.id = skill.id, .label = skill.title(), .icon = skill.symbol, .detail = skill.title()});
        return all;
    };
    // `first` requires that there is at least one skill. Its title is the summary for a skill id
    // that is not in the list.
    return {"sparkles", text("求职技能", "Career Skills"), entries, context->selectedSkillID,
        DesktopChatSkill::all().first().title()};
}

Chooser jobChooser(ChatContext *context)
{
    // Reads the jobs at each call, so a job added later appears. The list entry carries the job's
    // full label, while the chooser's row has room only for the company. Both are the user's own
    // words and are passed on verbatim rather than translated.
    const auto entries = [=] {
        QList<Option> all{{.label = text("不关联岗位", "No Job"), .icon = "minus.circle"}};
        for (const Job &job : context->jobs())
            all.append({.id = job.id,
                .label = verbatim(jobLabel(job)),
                .icon = "briefcase.fill",
                .detail = verbatim(job.company)});
        return all;
    };
    return {"briefcase", text("关联岗位", "Target Job"), entries, context->selectedJobID};
}

Chooser resumeChooser(ChatModel *chat)
{
    // The resumes come from the app's options, while the choice is kept in the chat's context. The
    // first entry has no id, which stands for using the latest resume.
    const auto entries = [=] {
        QList<Option> all{{.label = text("自动选择最新简历", "Auto Latest Resume"), .icon = "minus.circle"}};
        for (const Choices::Resume &resume : chat->app.options.value().resumes)
            all.append({.id = resume.id,
                .label = verbatim(resume.title),
                .icon = "doc.text.fill",
                .detail = verbatim(resume.title)});
        return all;
    };
    return {"doc.richtext", text("关联简历", "Saved Resume"), entries, chat->context.selectedResumeID};
}

View photoRow(const Menu &menu)
{
    ChatModel *chat = menu.chat;
    const Flag supportsVision = [=] { return chat->models.acceptsImages(); };
    // Explains why the row is disabled, and is empty when the model accepts images. The phrase is
    // called at once so that both branches are a `QString`.
    const Text note = [=] { return supportsVision() ? QString() : text("需视觉模型", "Vision")(); };
    // The click, the note and the fading all depend on the chat's current model, so the row comes
    // alive when a model that accepts images is selected.
    return actionRow(menu, "photo", text("上传图片", "Upload Photos"), note, [=] { chat->images.pickImage(); })
        .enabled(supportsVision)
        .opacity(either(supportsVision, 1.0, 0.48));
}

View actionRows(const Menu &menu)
{
    // Taken out of the menu so that the closures below capture only this pointer and not the whole
    // menu.
    ChatModel *chat = menu.chat;
    return group({
        photoRow(menu),
        actionRow(menu, "doc.text", text("附加简历文件", "Attach Resume"), "PDF / DOCX",
            [=] { chat->resumeFile.pickResumeFile(); }),
        actionRow(menu, "desktopcomputer", text("读取桌面/本地文件", "Attach Desktop Files"), text("多选", "Multi"),
            [=] { chat->intake.pickDesktopContextFiles(); }),
        actionRow(menu, "desktopcomputer.and.arrow.down", text("整理桌面资料库", "Organize Desktop Library"), {},
            [=] { chat->app.openLocalContext(); }),
        actionRow(
            menu, "folder", text("打开资料库", "Open Library"), {}, [=] { chat->app.goTo(WorkspaceSection::library); }),
    });
}

View contextHeading()
{
    return label(text("数据源与上下文", "Data Sources & Context"))
        .font(Theme::Type::footnote, Weight::Medium)
        .color(Theme::muted)
        .role(Role::Heading)
        .padding(Theme::Space::control, Theme::Space::nudge, Theme::Space::control, Theme::Space::tight);
}

// Only informs: the checked box is a fixed icon and there is no click. It is therefore built from
// `rowContent`, which does not light up under the pointer.
View builtInSources()
{
    return rowContent("globe", Theme::muted, text("联网搜索与回忆录", "Web & Career Memory"),
        icon("checkmark.square.fill", Theme::Type::headline).color(Theme::ink.opacity(0.72)));
}

} // namespace

View composerPlusPopoverView(ChatModel *chat, const Action &onDismiss)
{
    return [=] {
        // Made inside the builder, so each build starts with an empty `expanded` and all choosers
        // folded.
        const Menu menu{chat, onDismiss};
        // The skill stands with the actions, above the divider. The job and the resume come below
        // the heading, as they supply context for the answer. Choosers with nothing to offer leave
        // no gap of their own.
        const View rows = column({
            actionRows(menu),
            chooserRows(menu, skillChooser(&chat->context)),
            divider().padding(Theme::Space::snug, Theme::Space::snug),
            contextHeading(),
            builtInSources(),
            chooserRows(menu, jobChooser(&chat->context)),
            chooserRows(menu, resumeChooser(chat)),
        });
        return rows.spacing(Theme::Space::nudge).padding(Theme::Space::small).width(Theme::Size::plusMenu);
    };
}
