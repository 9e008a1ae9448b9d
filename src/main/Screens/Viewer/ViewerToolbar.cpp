/*
 * Builds the toolbar over a document, and a smaller floating group of actions for use without it.
 * Both are put together from the same small builders, several of which decide for themselves
 * whether their button shows. Format, text and loading are followed as they change, while the
 * options for tabs, fullscreen and closing are read once, as the bar is built. Clicks call the
 * model or set a flag on it.
 */
#include "Screens/Viewer/ViewerToolbar.h"

#include "Design/Kit.h"
#include "Screens/Viewer/DocumentViewerModel.h"

using namespace ui;

namespace {

// Each format needs a case here. There is no default, and a value that got past the switch would
// be undefined behaviour.
QString formatSymbol(PreviewRenderFormat format)
{
    switch (format) {
    case PreviewRenderFormat::pdf:
        return u"doc.richtext"_s;
    case PreviewRenderFormat::markdown:
        return u"doc.text"_s;
    case PreviewRenderFormat::office:
        return u"doc.fill"_s;
    case PreviewRenderFormat::image:
        return u"photo"_s;
    case PreviewRenderFormat::audio:
        return u"waveform"_s;
    case PreviewRenderFormat::csv:
    case PreviewRenderFormat::tsv:
        return u"tablecells"_s;
    case PreviewRenderFormat::json:
        return u"curlybraces"_s;
    case PreviewRenderFormat::text:
        return u"doc.plaintext"_s;
    }
    Q_UNREACHABLE();
}

View titleArea(DocumentViewerModel *model)
{
    // badgeText returns a phrase, and the second call turns it into the string to show.
    const View badge = statusPill([=] { return badgeText(model->format())(); }, u"applied"_s);
    // Inside a tab the badge stands alone, without the icon and the name.
    if (model->options.embeddedInTab)
        return badge;
    // The name has the lowest layout priority, so it gives way first when space is short. Eliding
    // in the middle keeps both its beginning and its file extension readable.
    return row({
                   icon([=] { return formatSymbol(model->format()); }).font(Theme::Type::body, Weight::Medium),
                   label([=] { return model->source.value().displayName(); })
                       .font(Theme::Type::body, Weight::Semibold)
                       .elideMiddle()
                       .layoutPriority(-1),
                   badge,
               })
        .spacing(Theme::Space::snug)
        .color(Theme::ink);
}

View modeSwitch(DocumentViewerModel *model)
{
    // The switch is tied to renderMode itself, the property that the preview body reads to choose
    // between pages and text, so no click handler is needed.
    const Options modes = optionsOf({RenderMode::formatted, RenderMode::extractedText}, renderModeTitle);
    return sectionBar(modes, choice(model->renderMode), true).fixedWidth();
}

View copyButton(DocumentViewerModel *model)
{
    // Shows only when there is text to copy, and is disabled during loading, when that text may be
    // about to change. The icon turns into a check mark while copiedToast is set.
    return when(notEmpty(model->extractedText),
        quietIconButton(either(model->copiedToast, u"checkmark"_s, u"doc.on.doc"_s), text("复制全文文本", "Copy Text"))
            .onClick([=] { model->copyText(); })
            .disabled(model->loading));
}

View askButton(DocumentViewerModel *model)
{
    return when([=] { return model->offersChat(); },
        quietIconButton(u"sparkles"_s, text("带入 AI 对话提问", "Ask AI About This Doc"))
            .onClick([=] { model->sendDocumentToChat(); })
            .disabled(model->loading));
}

View fullscreenButton(DocumentViewerModel *model)
{
    // Only sets the flag; whatever watches showFullscreen has to open the larger view.
    return quietIconButton(u"arrow.up.left.and.arrow.down.right"_s, text("放大全屏阅读", "Expand Fullscreen"))
        .onClick([=] { model->showFullscreen = true; });
}

QList<MenuItem> fileItems(DocumentViewerModel *model)
{
    // Binds a member function to the model, so an item can be given as a title, a symbol and a
    // method. Items made during loading are disabled.
    const auto item = [=](Phrase title, QString symbol, void (DocumentViewerModel::*action)()) {
        return MenuItem{
            .title = title, .action = std::bind_front(action, model), .icon = symbol, .enabled = !model->loading};
    };
    QList<MenuItem> items{item(text("用默认应用打开", "Open with Default App"), u"arrow.up.forward.app"_s,
        &DocumentViewerModel::openWithDefaultApp)};
    // Only a source that is a local file can be shown in its folder. Others get just the items for
    // opening and saving.
    if (model->source.value().as<DesktopDocumentSource::LocalFile>()) {
        items.append(item(text("在文件管理器中显示", "Reveal in File Manager"), u"folder"_s,
            &DocumentViewerModel::revealInFileManager));
    }
    items.append(item(text("另存为…", "Save As…"), u"square.and.arrow.down"_s, &DocumentViewerModel::saveFileCopy));
    return items;
}

QList<MenuItem> moreItems(DocumentViewerModel *model)
{
    QList<MenuItem> items = model->hasFile() ? fileItems(model) : QList<MenuItem>();
    if (const Action &onDelete = model->options.onDelete) {
        // The separator is added only between two groups: with no file, Delete File stands alone
        // without a line above it.
        if (!items.isEmpty())
            items.append(MenuItem::separator());
        items.append(
            {.title = text("删除文件", "Delete File"), .action = onDelete, .icon = u"trash"_s, .destructive = true});
    }
    return items;
}

View moreMenu(DocumentViewerModel *model)
{
    // Matches the two conditions in moreItems. A file or a delete action yields at least one item,
    // so the button does not show for an empty menu.
    return when([=] { return model->hasFile() || model->options.onDelete; },
        icon(u"ellipsis"_s)
            .font(Theme::Type::body, Weight::Semibold)
            .color(Theme::muted.onHover(Theme::ink))
            .frame(Theme::Size::iconButton, Theme::Size::iconButton)
            .background(Theme::subtle.opacity(0.65).onHover(Theme::subtle), Theme::Radius::control)
            .menu([=] { return moreItems(model); }, Placement::BelowTrailing)
            .accessibleName(text("更多", "More")));
}

} // namespace

View viewerToolbar(DocumentViewerModel *model)
{
    const DocumentViewerOptions &options = model->options;
    // The title area takes the spare width but has a lower priority than the buttons, so a narrow
    // bar shortens the title first. An empty View stands in for a button that the options leave
    // out.
    return row(
        {
            titleArea(model).fillWidth().layoutPriority(-1),
            when([=] { return model->supportsTextToggle(); }, modeSwitch(model)),
            copyButton(model),
            askButton(model),
            options.allowFullscreen ? fullscreenButton(model) : View(),
            moreMenu(model),
            options.onClose ? quietIconButton(u"xmark"_s, text("关闭详情", "Close Detail")).onClick(options.onClose)
                            : View(),
        })
        .spacing(Theme::Space::snug)
        .padding(Theme::Space::card, 0)
        .height(Theme::Size::detailBar);
}

View floatingActions(DocumentViewerModel *model)
{
    // These are the toolbar's own builders, so the buttons appear and are disabled under the same
    // conditions in both places.
    return row({copyButton(model), askButton(model)})
        .spacing(Theme::Space::tight)
        .padding(Theme::Space::tight)
        .background(Theme::surface.opacity(0.92), Theme::Radius::medium)
        .border(Theme::border);
}
