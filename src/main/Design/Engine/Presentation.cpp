/*
 * Puts cards over a window in two ways. The `View` modifiers `popover`, `sheet`, `dialog` and
 * `menu` tie an overlay to a binding: a watcher opens or deletes it as the binding changes, and
 * dismissing it only writes the binding back. `showDialog` and `showContextMenu` have no binding,
 * so they create the overlay at once and hand its content a `close` action. Tooltips go through
 * Qt's own instead.
 */
#include "Design/Engine/Presentation.h"

#include "Design/Engine/Overlay.h"
#include "Design/Engine/TextStyle.h"
#include "Design/Kit/Stacks.h"

#include <QContextMenuEvent>
#include <QToolTip>

namespace ui {
namespace {

constexpr double popoverRadius = 11;
/// Text in a popover that names no width of its own wraps here.
constexpr int widestPopover = 720;
// Counted in characters after cutting: 60 stay on one line, 61 may wrap.
constexpr qsizetype longestUnwrappedTooltip = 60;
/// More than a tooltip has room for. Qt lays a tooltip out as a document, whose breaking takes time in the square of a
/// word's length, and what comes from outside may be of any length.
constexpr int longestTooltip = 2000;

// The shadow drops by half its blur: 5 for a popover's 10, 11 for a sheet's 22.
View card(const View &content, Color fill, double radius, double blur)
{
    return column({content})
        .background(fill, radius)
        .clipped(radius)
        .shadow(Theme::floatingShadow, blur, static_cast<int>(blur / 2))
        .border(Theme::borderStrong.opacity(0.6))
        .role(Role::Dialog);
}

View popoverCard(const View &content)
{
    return card(content, Theme::surface, popoverRadius, 10).maxWidth(widestPopover);
}

View sheetCard(const View &content)
{
    return card(content, Theme::background, Theme::Radius::sheet, 22);
}

/// Owns an overlay while it is open.
class Presented {
public:
    Presented() = default;
    ~Presented() { close(); }
    Q_DISABLE_COPY_MOVE(Presented)

    bool isOpen() const { return !m_overlay.isNull(); }
    // Doesn't close an overlay already held, so ask `isOpen` first.
    void open(Overlay *overlay) { m_overlay = overlay; }
    void close() { delete m_overlay.data(); }

private:
    // Turns null if the overlay is destroyed elsewhere, which makes `close` do nothing rather than
    // delete twice.
    QPointer<Overlay> m_overlay;
};

/// Shows `card` over the owner's window while `open` is true: beside the owner if there is a placement.
void present(Element &owner, const Binding<bool> &open, const View &card, std::optional<Placement> placement)
{
    // The closures below hold a plain reference to this, so the owner has to keep it.
    const auto presented = std::make_shared<Presented>();
    owner.keep(presented);
    Watcher &watcher = owner.watch([&owner, open, card, placement, &shown = *presented](Watcher &self) {
        bool wanted = false;
        // Only the binding is tracked. Visibility is not, hence the rescheduling on `Show` below.
        self.track([&] { wanted = open(); });
        if (!wanted) {
            shown.close();
        } else if (!shown.isOpen() && (placement ? owner.isVisible() : owner.window()->isVisible())) {
            std::optional<Overlay::Anchor> anchor;
            if (placement)
                anchor = {.element = &owner, .placement = *placement};
            shown.open(new Overlay(*owner.window(), card, anchor, [open] { open.set(false); }));
        }
    });
    watcher.schedule();

    // A popover whose owner is hidden gives up its binding, or the next `Show` would open it
    // again. A sheet, having no placement, stays.
    owner.intercept([&watcher, open, placement, &shown = *presented](QEvent &event) {
        if (event.type() == QEvent::Show)
            watcher.schedule();
        else if (event.type() == QEvent::Hide && placement && shown.isOpen())
            open.set(false);
        return false;
    });
}

} // namespace

void showTooltip(Element &owner, QPoint globalPosition, const QString &words)
{
    // Tooltips guess at HTML, so the text is given as HTML that says exactly the text.
    const QString shown = withinLimit(words, longestTooltip);
    // Cut before escaping, so that no entity such as `&lt;` is split.
    const QString wrapping = shown.size() > longestUnwrappedTooltip ? u"pre-wrap"_s : u"pre"_s;
    // Both arguments go in with one call, so a `%1` within the text stays as it is.
    const QString html = u"<p style='white-space:%1'>%2</p>"_s.arg(wrapping, shown.toHtmlEscaped());
    QToolTip::showText(globalPosition, html, &owner, owner.rect());
}

void showContextMenu(Element &owner, QPoint at, const QList<MenuItem> &items)
{
    if (items.isEmpty())
        return;
    // The rows need `close` before the overlay exists, so both share a pointer that is filled in
    // afterwards.
    const auto menu = std::make_shared<QPointer<Overlay>>();
    // Called from a click inside the overlay, it hides that at once but leaves deletion to the
    // event loop, as the clicked widget is still handling its event.
    const Action close = [menu] {
        if (*menu) {
            (*menu)->hide();
            (*menu)->deleteLater();
        }
    };
    const Overlay::Anchor anchor{&owner, QRect(at, QSize(0, 0)), Placement::BelowLeading};
    *menu = new Overlay(*owner.window(), popoverCard(menuRows(items, close)), anchor, close);
    // With the menu as context, the connection ends when the menu goes first.
    QObject::connect(&owner, &QObject::destroyed, *menu, close);
}

void showDialog(QWidget &window, const Dialog &dialog)
{
    const auto shown = std::make_shared<QPointer<Overlay>>();
    const Action close = [shown] {
        if (*shown) {
            (*shown)->hide();
            (*shown)->deleteLater();
        }
    };
    *shown = new Overlay(*window.window(), sheetCard(dialogContent(dialog, close)), std::nullopt, close);
}

View View::popover(Binding<bool> open, View content, Placement placement) const
{
    return with([=](Element &owner) { present(owner, open, popoverCard(content), placement); });
}

View View::sheet(Binding<bool> open, View content) const
{
    return with([=](Element &owner) { present(owner, open, sheetCard(content), {}); });
}

View View::dialog(Binding<bool> open, Dialog dialog) const
{
    return sheet(open, [=] { return dialogContent(dialog, [open] { open.set(false); }); });
}

View View::menu(MenuItems items, Placement placement) const
{
    return [button = *this, items, placement] {
        // Created inside the closure, not in `menu` itself, so that each build gets its own state.
        const State<bool> open;
        const View rows = [=] { return menuRows(items(), [open] { open.set(false); }); };
        return button.onClick([open] { open.toggle(); }).popover(open, rows, placement);
    };
}

View View::contextMenu(MenuItems items) const
{
    return with([items](Element &owner) {
        owner.intercept([&owner, items](QEvent &event) {
            if (event.type() != QEvent::ContextMenu || !owner.isEnabled())
                return false;
            // Asks for the items anew at each request. An empty list shows nothing, yet the event
            // still counts as handled.
            showContextMenu(owner, static_cast<QContextMenuEvent &>(event).pos(), items());
            return true;
        });
    });
}

} // namespace ui
