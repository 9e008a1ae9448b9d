/*
 * Builds the showcase of the interface kit: gallery() sets a header with tabs and two switches
 * above the page whose id its state holds. The controls, text and lists pages are put together
 * here from small builder functions, while the writing and icons pages come from builders of their
 * own. Sample state is made inside the builder that uses it and copied into closures; the copies
 * stand for one value, which is how a button opens a sheet or two controls move together. Some
 * captions double as handles for the screenshot run, which finds controls by their text.
 */
#include "Gallery.h"

#include "Design/DesktopAppearance.h"
#include "Design/Kit.h"
#include "Design/StatusLabels.h"

using namespace ui;

namespace {

// Banners, dialogs, labels and messages all show this text, so a control that took it for HTML
// would give itself away by a bold word and missing tags.
const Phrase paragraph = text("自动分离会议系统声音与麦克风，精准区分面试官与你的发言。开启提词时将同步录制双端音频，结"
                              "束后自动上传至「资料库 → 录音」，同时生成纪要与问答复盘 🎉",
    "Automatically separates system audio and mic to tell you from the interviewer. <b>Markup</b> & ampersands stay as "
    "they are, and every word can be selected 🎉");

// The frame round each sample of the controls and text pages. The card fills the width of its
// column, so cards line up whatever they hold.
View section(Text title, Views rows)
{
    return column({label(std::move(title)).font(12, Weight::Semibold).color(Theme::muted), group(std::move(rows))})
        .spacing(12)
        .padding(16)
        .fillWidth()
        .desktopCard(14);
}

// The list is made anew at each call, and its titles are functions too, so jobStatusTitle is asked
// when a title is evaluated, not when the list is made.
Options jobStates()
{
    return [] {
        QList<Option> options;
        // The string literals last as long as the program, so a title may keep the bare pointer
        // after the loop has ended.
        for (const char *status : {"all", "tracking", "applied", "interviewing"})
            options.append({status, Phrase([status] { return jobStatusTitle(status); })});
        return options;
    };
}

// The first field of an option is the id that a selection state holds, so renaming "online" here
// means renaming the starting value in choices() too.
Options modes()
{
    return [] {
        return QList<Option>{{"online", text("线上面试", "Online"), "headphones"},
            {"room", text("面对面面试", "Face-to-Face"), "person.2"}};
    };
}

View buttonRow()
{
    // None of these buttons has a handler. In a flow they wrap onto further lines when the column
    // is too narrow for all six.
    return flow(
        {
            primaryButton(text("添加岗位", "Add Job"), "plus"),
            secondaryButton(text("取消", "Cancel")),
            dangerButton(text("停止", "Stop"), "stop.fill"),
            subtleDangerButton(text("移除", "Remove")),
            quietIconButton("arrow.clockwise", text("刷新", "Refresh")),
            quietIconButton("trash", text("清空", "Clear"), true),
        },
        8, 8);
}

// Cancel and Save do the same thing here: they clear the caller's flag, and nothing that was typed
// is read back.
View editorSheet(const State<bool> &open)
{
    // Captures the state by copy, because the parameter is a reference that need not outlive this
    // call, whereas the buttons are pressed later.
    const Action close = [open] { open.set(false); };
    // The editor's state is given the plain string that paragraph() returns now, in the language
    // in force while the sheet is being built; that string does not follow a later switch.
    return column(
        {
            row({
                    label(text("编辑面经", "Edit Story")).font(18, Weight::Semibold),
                    spacer(),
                    secondaryButton(text("取消", "Cancel")).onClick(close),
                    brandButton(text("保存", "Save")).onClick(close).shortcut(Qt::Key_Return),
                })
                .spacing(8),
            row({textField({}, {.placeholder = text("标题", "Title")}), picker(jobStates(), State<QString>("applied"))})
                .spacing(10),
            textEditor(State<QString>(paragraph()), {.placeholder = text("整体复盘", "Reflection")}),
        })
        .spacing(14)
        .padding(22)
        .frame(560, 340);
}

// The popover, the sheet and the dialog each have a flag of their own, so opening one does not
// open another. The menus need no flag and are given only their items.
View presentations()
{
    const State<bool> editing;
    const State<bool> confirming;
    const State<bool> explaining;
    // One function serves both the button's menu and its context menu. It covers a title without
    // an action and items that are checked, disabled or destructive, with a separator between.
    const MenuItems items = [] {
        return QList<MenuItem>{
            {.title = text("导出", "Export")},
            {.title = "Markdown", .action = [] {}, .icon = "doc.text", .checked = true},
            {.title = text("复制", "Copy"), .action = [] {}, .icon = "doc.on.doc"},
            {.title = text("上传", "Upload"), .action = [] {}, .icon = "square.and.arrow.up", .enabled = false},
            MenuItem::separator(),
            {.title = text("删除", "Delete"), .action = [] {}, .icon = "trash", .destructive = true},
        };
    };
    const Dialog confirmation{
        .title = text("删除这段录音？", "Delete this recording?"),
        .message = paragraph,
        .buttons = {{.title = text("取消", "Cancel"), .role = ButtonRole::Cancel},
            {.title = text("删除", "Delete"), .role = ButtonRole::Destructive}},
    };
    // A click only sets a flag; the popover, sheet or dialog attached to the same button is bound
    // to that flag. The handlers copy the states, since the local variables are gone by the time
    // of a click.
    return row({
                   secondaryButton(text("更多", "More")).menu(items).contextMenu(items),
                   secondaryButton(text("说明", "Explain"))
                       .onClick([=] { explaining.set(true); })
                       .popover(explaining, label(paragraph).padding(14).width(280)),
                   secondaryButton(text("编辑", "Edit"))
                       .onClick([=] { editing.set(true); })
                       .sheet(editing, editorSheet(editing)),
                   secondaryButton(text("删除", "Delete"))
                       .onClick([=] { confirming.set(true); })
                       .dialog(confirming, confirmation),
               })
        .spacing(8);
}

View switches()
{
    // No two of these controls share a state, so flipping one leaves the others alone.
    return row({
                   toggle(State<bool>(true)),
                   toggle({}),
                   checkbox(State<bool>(true), label(text("含系统音频", "System audio"))),
                   checkbox({}, label(text("已确认", "Confirmed"))),
               })
        .spacing(14);
}

View values()
{
    // Given to the slider and the progress bar alike, so the bar follows the slider.
    const State<double> level(0.4);
    // Starts at 3, the lower end of the stepper's range of 3 to 20. The caption is a function that
    // calls count(), so it is worked out from the present number rather than fixed at 3.
    const State<int> count(3);
    return column(
        {
            row({slider(level), progressBar(level, "Level"), spinner()}).spacing(16),
            stepper(count, 3, 20, label([count] { return text("生成题数：%1", "Question Count: %1").arg(count()); })),
            toggle(State<bool>(true), iconLabel("record.circle", text("提词时同步录音", "Record While Prompting"), 7)),
        })
        .spacing(12);
}

View fields()
{
    // The search field has both text and a placeholder, while the company field and the editor
    // start empty, because a placeholder is seen only where there is no text.
    return group({
        searchField(State<QString>("Shanghai"), text("搜索公司或岗位…", "Search jobs…")),
        row({
                textField({}, {.placeholder = text("公司", "Company")}),
                textField(State<QString>("secret"), {.secure = true}),
                textField(State<QString>("qv_4f9a0c")).monospaced(),
                textField(State<QString>("Locked")).disabled(true),
            })
            .spacing(10),
        textEditor({},
            {.placeholder = text("粘贴岗位链接或 JD 文本…", "Paste job URL or JD text…"),
                .minLines = 2,
                .maxLines = 5}),
    });
}

// Two states are spread over six selectors: the mode over a section bar, a segmented control and a
// disabled picker, the status over a section bar, a picker and a filter menu. A choice made in one
// should appear in its siblings, the disabled picker included.
View choices()
{
    const State<QString> status("tracking");
    const State<QString> mode("online");
    return group({
        row({sectionBar(modes(), mode), tabDivider(), sectionBar(jobStates(), status, true)}),
        segmented(modes(), mode),
        row({picker(jobStates(), status), compactFilterMenu(jobStates(), status).width(120),
                picker(modes(), mode).disabled(true)})
            .spacing(10),
    });
}

View notices()
{
    const QStringList statuses{"draft", "processing", "active", "completed", "reach", "failed", "unheard-of"};
    // The messages in the stack are states, and all three hold text from the start, so the three
    // kinds are seen together. Only the last has an action.
    return group({
        flow({forEach(statuses, [](const QString &status) { return statusPill(status); })}, 6, 6),
        errorBanner(paragraph, {.actionTitle = text("重试", "Retry"), .action = [] {}, .dismiss = [] {}}),
        bannerStack({
            {BannerKind::error, State<QString>("The request timed out.")},
            {BannerKind::information, State<QString>("Drafts are kept on this computer.")},
            {BannerKind::notice, State<QString>("Saved to Library."), text("前往", "Open"), [] {}},
        }),
    });
}

View cards()
{
    // Starts with a choice made, so the detail of card B is open at first.
    const State<QString> chosen("b");
    const QStringList names{"a", "b", "c", "d", "e", "f"};
    // A click on the chosen card clears the choice, and a click on another moves it: from "b",
    // clicking B leaves an empty string and clicking C leaves "c".
    const auto card = [=](const QString &name) {
        return selectableCard(
            label(u"Card "_s + name.toUpper()).font(Theme::Type::emphasis, Weight::Semibold).padding(14),
            [=] { return chosen() == name; }, [=] { chosen.set(chosen() == name ? QString() : name); });
    };
    // notEmpty(chosen) ties the detail to the choice, so clearing the choice closes it. The fixed
    // height bounds the list within a page that itself scrolls.
    return group({
        row({clickableCard(label(text("打开", "Open")).padding(14), [] {}),
                label(text("卡片", "Card")).padding(14).desktopCard(Theme::Radius::card)})
            .spacing(12),
        listDetail(names, card, notEmpty(chosen),
            [=] { return label(u"Detail of "_s + chosen().toUpper()).padding(14); },
            {.columnWidth = 160,
                .grid = {.minWidth = 120, .maxWidth = 200},
                .list = {.spacing = 10, .padding = {4, 4, 4, 4}}})
            .height(220),
    });
}

View twoColumns(Views leading, Views trailing)
{
    // The columns are aligned at the top because their contents differ in height, and they scroll
    // as one.
    return scroll(row({column(std::move(leading)).spacing(16), column(std::move(trailing)).spacing(16)})
            .align(Align::Top)
            .spacing(16)
            .padding(24, 8, 24, 24));
}

View controlsPage()
{
    // The switches are built twice rather than reused, so the disabled row has states of its own
    // and does not move with the enabled one.
    return twoColumns(
        {
            section(text("按钮", "Buttons"), {buttonRow(), buttonRow().disabled(true)}),
            section(text("弹出内容", "Menus, popovers and sheets"), {presentations()}),
            section(text("开关与数值", "Switches and values"), {switches(), switches().disabled(true), values()}),
        },
        {
            section(text("输入", "Fields"), {fields()}),
            section(text("选择", "Choices"), {choices()}),
            section(text("状态", "Status"), {notices()}),
            section(text("卡片", "Cards"), {cards()}),
        });
}

View textPage()
{
    const QList<DesktopEmptyArtwork> artworks{DesktopEmptyArtwork::search, DesktopEmptyArtwork::resumes,
        DesktopEmptyArtwork::audio, DesktopEmptyArtwork::offers};
    const QList<Weight> weights{Weight::Light, Weight::Regular, Weight::Medium, Weight::Semibold, Weight::Bold};
    // The paragraph appears once in full and once cut to two lines at a width of 300. The long
    // path is elided in the middle, which keeps both its ends in sight.
    return twoColumns(
        {
            section(text("文字", "Text"),
                {
                    row({forEach(weights, [](Weight weight) { return label("Quorvanta 面试").font(13, weight); })})
                        .spacing(10)
                        .lineLimit(1),
                    label(paragraph).font(14.5).lineSpacing(4).selectable().padding(14, 10).background(
                        Theme::subtle, 12),
                    label(paragraph).font(11.5).color(Theme::muted).lineLimit(2).maxWidth(300),
                    label("Documents/Interviews/2026/Backend platform/Notes on the second round.md")
                        .elideMiddle()
                        .maxWidth(300),
                    row({label("11:18 / 40:07").monospacedDigits(), label("git status").monospaced(),
                            label("Serif 宋体").typeface(Typeface::Serif)})
                        .spacing(16),
                }),
            section(text("图片", "Pictures"),
                {
                    row({quorvantaMark(56), brandBadge(44), brandBadge(28), artIcon("ProfilePlan", 40, "star"),
                            glyph("setting", 16), glyph("work", 16)})
                        .spacing(18),
                    row({forEach(
                        artworks, [](DesktopEmptyArtwork artwork) { return emptyIllustration(artwork, 116); })}),
                }),
            section(text("装饰", "Decoration"),
                {
                    row({
                            rectangle(Theme::clear)
                                .gradient({{0, Theme::brandSky}, {1, Theme::brandDeep}}, Align::TopLeading,
                                    Align::BottomTrailing, 12),
                            rectangle(Theme::subtle, 12).dashedBorder(Theme::borderStrong, 2, 7, 5),
                            column({rectangle(Theme::success), rectangle(Theme::warning)})
                                .clipped(12)
                                .border(Theme::borderStrong, 1, 12),
                            frosted(12).overlay(label("REC").color(Theme::white)),
                        })
                        .spacing(12)
                        .height(56),
                }),
        },
        {
            section(text("空状态", "Empty states"),
                {
                    emptyState({.icon = "briefcase",
                        .title = text("暂无岗位记录", "No Jobs Found"),
                        .subtitle = paragraph,
                        .actionTitle = text("添加岗位", "Add Job"),
                        .action = [] {}}),
                    divider(),
                    emptyState({.icon = "bubble.left", .title = text("暂无对话", "No Chats"), .compact = true}),
                }),
        });
}

View jobCard(int number)
{
    const char *const states[] = {"tracking", "applied", "interviewing", "offered", "rejected"};
    // Goes round the five states by remainder: card 1 is "applied", card 4 "rejected" and card 5
    // "tracking" again.
    const QString status = states[number % std::size(states)];
    return column({
                      row({
                          label(text("高级后端工程师 %1", "Senior Backend Engineer %1").arg(number))
                              .font(14.5, Weight::Semibold)
                              .lineLimit(1),
                          spacer(8),
                          statusPill([status] { return jobStatusTitle(status); }, status),
                      }),
                      iconLabel("mappin", text("上海", "Shanghai")).font(11).color(Theme::muted),
                  })
        .spacing(6)
        .padding(14)
        .desktopCard(12)
        .onClick([] {});
}

View message(int number)
{
    // The product is taken before the remainder, so the length is 12 plus 0 to 149: message 1 gets
    // 12 + 37 = 49 characters, and message 5 gets 12 + 185 % 150 = 47. Rows therefore differ in
    // height, which a list of equal rows would not show. left() returns the whole paragraph when
    // asked for more than it has, as happens often with the shorter Chinese text.
    const View words = label([number] { return paragraph().left(12 + number * 37 % 150); }).font(14.5).lineSpacing(4);
    // Even numbers get a bubble pushed across by a spacer and odd ones stay plain, like the two
    // sides of a chat.
    return number % 2 == 0 ? row({spacer(90), words.padding(14, 10).background(Theme::subtle, 12)}) : words;
}

View listsPage()
{
    // Round brackets make 10,000 elements, which iota then numbers from 1 to 10,000; braces would
    // make a list of one number.
    QList<int> numbers(10'000);
    std::iota(numbers.begin(), numbers.end(), 1);
    // Starts the list at its end and is shared with the button, which shows while this is false.
    // Only true is set here, so clearing it is left to the list.
    const State<bool> pinned(true);
    const View jump = secondaryButton(text("回到底部", "Jump to Bottom"), "arrow.down")
                          .shadow(Theme::cardShadow, 6, 2)
                          .onClick([pinned] { pinned.set(true); });
    // The builders are passed as functions beside the numbers, so this call makes none of the
    // 20,000 cards and messages itself.
    return row({
        lazyGrid(numbers, jobCard, {.minWidth = 290, .maxWidth = 440}, {.spacing = 12, .padding = {24, 8, 24, 24}}),
        divider(),
        lazyList(numbers, message, {.spacing = 20, .padding = {20, 12, 20, 20}, .scroll = {.pinnedToBottom = pinned}})
            .overlay(when(isNot(pinned), jump.padding(10)), Align::Bottom)
            .width(420),
    });
}

} // namespace

View gallery()
{
    // Has to start as one of the ids in pages. The tabs change it, and switchOn() picks the page
    // by it.
    const State<QString> page("controls");
    const Options pages = [] {
        return QList<Option>{{"controls", text("控件", "Controls")}, {"text", text("文字与图片", "Text & Pictures")},
            {"lists", text("列表", "Lists")}, {"writing", verbatim("Markdown")}, {"icons", text("图标", "Icons")}};
    };
    // Both switches change settings of the whole program rather than a state of this view, so
    // their handlers capture nothing.
    const Views switchers{
        secondaryButton("中文 / English").onClick([] {
            interfaceLanguage() = isChineseInterface() ? u"en"_s : u"zh"_s;
        }),
        primaryButton(text("切换主题", "Switch Theme")).onClick([] {
            DesktopAppearance::apply(DesktopAppearance::isDark() ? "light" : "dark");
        }),
    };
    return column({
        pageHeader(
            {.visible = true}, {pageTitle(text("设计系统", "Design System")), sectionBar(pages, page)}, switchers),
        switchOn(page,
            [](const QString &id) {
                if (id == u"writing")
                    return writingPage();
                if (id == u"icons")
                    return iconsPage();
                // The last branch takes whatever id is not named before it, so a tab added to
                // pages without a branch of its own would show the lists.
                return id == u"controls" ? controlsPage() : id == u"text" ? textPage() : listsPage();
            }),
    });
}
