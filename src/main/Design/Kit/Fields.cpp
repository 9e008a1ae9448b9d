/*
 * Builds the kit's text inputs: each is an element around a Qt input, kept in step with a binding
 * in both directions. A watcher reads the binding and shows its text when it differs from what the
 * input holds. Typing goes the other way, through the binding's setter, after which the watcher is
 * scheduled again, so the binding has the last word. The subclasses say how text is read, shown
 * and measured, and call `start` once they are ready for it. The functions at the end wrap these
 * elements in views and box them unless the options ask for a plain field.
 */
#include "Design/Kit/Fields.h"

#include "Design/DesktopAppearance.h"
#include "Design/EditMenu.h"
#include "Design/Engine/Element.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"
#include "Design/PlainTextInput.h"
#include "Design/TextLines.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace ui {
namespace {

constexpr int narrowestField = 30;
constexpr int idealFieldWidth = 180;

/// A line edit that paints its placeholder itself, since Qt's sits too low when it is Chinese.
class LineInput final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    bool hasMarkedText() const { return m_hasMarkedText; }

    void setPlaceholder(const QString &placeholder)
    {
        m_placeholder = placeholder;
        update();
    }

private:
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        // Noted before the base class handles the event, so that whatever it sets off already sees
        // the new state. An event with an empty preedit string clears the flag.
        m_hasMarkedText = !event->preeditString().isEmpty();
        QLineEdit::inputMethodEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        constexpr int inset = 3; // Qt's own margin, and the caret.
        QLineEdit::paintEvent(event);
        // Text still being composed is not part of `text()`, so without the second test the
        // placeholder would be painted under it.
        if (!text().isEmpty() || m_hasMarkedText)
            return;
        QPainter painter(this);
        painter.setPen(palette().placeholderText().color());
        m_shownPlaceholder.paint(painter, rect().adjusted(inset, 0, -inset, 0), m_placeholder, alignment());
    }

    QString m_placeholder;
    RepaintedLine m_shownPlaceholder;
    bool m_hasMarkedText = false;
};

/// One of Qt's text inputs without its frame, in the inherited font and colour, kept in step with a binding.
template <typename Input> class Field : public Element {
public:
    Field(Element *parent, Binding<QString> text, const Text &placeholder, Action submit)
        : Element(parent), m_input(new Input(this)), m_text(std::move(text)), m_submit(std::move(submit))
    {
        setFocusProxy(m_input);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::IBeamCursor);
        // The filter sees the input's events first: `eventFilter` picks out Return here, and
        // `LineField` also the arrival of focus.
        m_input->installEventFilter(this);
        // Dropped files are for the drop target around the field.
        m_input->setAcceptDrops(false);
        // With this policy Qt leaves the event to the parent, which is how it reaches
        // `contextMenuEvent` below.
        m_input->setContextMenuPolicy(Qt::NoContextMenu);
        bind(placeholder, [this](const QString &now) {
            m_input->setPlaceholder(now);
            m_placeholder = now;
            nameInput();
        });
        // The colour passed in is unused: the binding only runs `inkChanged` again when the
        // theme's ink resolves differently.
        bind(Bound<QColor>([] { return Theme::ink.resolve(); }), [this](const QColor &) { Field::inkChanged(); });
        // Only the read of the binding is tracked, so nothing that `showText` reads becomes a
        // dependency. Equal text is left alone, which spares the cursor: after typing "ab" the
        // binding holds "ab" and the input is not touched.
        m_sync = &watch([this](Watcher &watcher) {
            QString wanted;
            watcher.track([&] { wanted = m_text(); });
            if (wanted != inputText())
                showText(wanted);
        });
    }

    // The input is a child, deleted by the base class after this class's members are gone. Cutting
    // its filter and connections first keeps its last events and signals from reaching them.
    ~Field() override
    {
        m_input->removeEventFilter(this);
        m_input->disconnect(this);
    }

protected:
    virtual QString inputText() const = 0;
    virtual void showText(const QString &text) = 0;

    // Runs the sync at once. It calls the pure virtual `inputText` and `showText`, so it must wait
    // for the subclass's constructor.
    void start() { m_sync->react(); }

    // Scheduling by hand matters when the setter keeps the old value: then no property changes to
    // wake the watcher. If the setter cuts "abcd" to "abc", the watcher finds the two unequal and
    // puts "abc" into the input.
    void edited()
    {
        m_text.set(inputText());
        // The setter may have refused or changed the text.
        m_sync->schedule();
    }

    Extent measureWidth() override { return {narrowestField, idealFieldWidth, unbounded}; }
    void arrange(QRect bounds) override { m_input->setGeometry(bounds); }

    void textStyleChanged() override
    {
        m_input->setFont(textStyle().font());
        invalidate();
    }

    void spokenNameChanged() override { nameInput(); }

    void inkChanged() override
    {
        // Being disabled halves what the views around leave: 0.8 becomes 0.4.
        const double opacity = effectiveOpacity() * (isEnabled() ? 1 : 0.5);
        const DesktopAppearance::Painting appearance(this);
        const QColor ink = Color(foreground()).opacity(opacity).resolve();
        QPalette palette;
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, ink);
        // Selected text keeps the ordinary ink rather than the palette's own highlight colour.
        palette.setColor(QPalette::HighlightedText, ink);
        palette.setColor(QPalette::PlaceholderText, Color(ink).opacity(0.45).resolve());
        m_input->setPalette(palette);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // While text is being composed, Return belongs to the input method and must not submit.
        if (event->type() != QEvent::KeyPress || !m_submit || m_input->hasMarkedText())
            return false;
        const auto &key = *static_cast<QKeyEvent *>(event);
        if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) || key.modifiers().testFlag(Qt::ShiftModifier))
            return false;
        // A copy is run, since the action may remove this field and `m_submit` with it. Nothing
        // after the call touches a member.
        Action{m_submit}();
        return true;
    }

    void contextMenuEvent(QContextMenuEvent *event) override { showEditMenu(*m_input, event->globalPos()); }

    Input *m_input;

private:
    /// A screen reader calls the input by the field's own name, else by its placeholder.
    void nameInput() { m_input->setAccessibleName(accessibleName().isEmpty() ? m_placeholder : accessibleName()); }

    Binding<QString> m_text;
    Action m_submit;
    QString m_placeholder;
    Watcher *m_sync = nullptr;
};

class LineField final : public Field<LineInput> {
public:
    LineField(Element *parent, const Binding<QString> &text, const FieldOptions &options)
        : Field(parent, text, options.placeholder, options.onSubmit)
    {
        m_input->setFrame(false);
        // Qt's default limit of 32767 characters would cut a longer text, which would then never
        // equal the binding.
        m_input->setMaxLength(std::numeric_limits<int>::max());
        m_input->setEchoMode(options.secure ? QLineEdit::Password : QLineEdit::Normal);
        // `textEdited` tells only of the user's edits, so `showText` does not write back to the
        // binding.
        connect(m_input, &QLineEdit::textEdited, this, [this] { edited(); });
        start();
    }

private:
    QString inputText() const override { return m_input->text(); }
    void showText(const QString &text) override
    {
        m_input->setText(text);
        // `setText` leaves the cursor at the end, which would scroll a long text to its tail. A
        // focused input keeps it there for typing.
        m_isRewound = !m_input->hasFocus();
        if (m_isRewound)
            m_input->setCursorPosition(0);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The flag is cleared only by a FocusIn, so the jump to the end happens once for each
        // rewound text; later the cursor stays where the user left it.
        if (event->type() == QEvent::FocusIn && std::exchange(m_isRewound, false))
            m_input->end(false);
        return Field::eventFilter(watched, event);
    }

    Extent measureHeight(int) override { return Extent::fixed(m_input->fontMetrics().height() + 2); }

    void textStyleChanged() override
    {
        Field::textStyleChanged();
        // A fraction of 0 aligns left, 1 right, and anything else, such as 0.5, centres.
        const double shift = fractions(textStyle().alignment.value_or(Align::Leading)).x();
        m_input->setAlignment(Qt::AlignVCenter
            | (shift == 0        ? Qt::AlignLeft
                    : shift == 1 ? Qt::AlignRight
                                 : Qt::AlignHCenter));
    }

    /// The cursor was put at the start only to show how a long text begins; typing goes on at its end.
    bool m_isRewound = false;
};

class Editor final : public Field<PlainTextInput> {
public:
    Editor(Element *parent, const Binding<QString> &text, const EditorOptions &options)
        : Field(parent, text, options.placeholder, options.onSubmit),
          m_minLines(options.minLines),
          m_maxLines(options.maxLines)
    {
        m_input->document()->setDocumentMargin(margin);
        // `textChanged` also tells of changes made by code, so it is connected only after the
        // first text is shown, which could otherwise go back through the setter.
        start();
        connect(m_input, &QTextEdit::textChanged, this, [this] { edited(); });
        // Without a maximum the height does not depend on the text, so there is nothing to measure
        // again.
        if (m_maxLines > 0)
            connect(m_input->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, m_input,
                [this] { invalidate(); });
    }

private:
    static constexpr int margin = 2;

    QString inputText() const override { return m_input->typedText(); }

    void showText(const QString &text) override
    {
        m_input->showText(text);
        if (m_input->hasFocus())
            m_input->moveCursor(QTextCursor::End);
    }

    // The document's margin counts above and below: three lines at a pitch of 20 need 64.
    int heightOfLines(int lines) const { return m_input->linePitch() * lines + 2 * margin; }

    // At a pitch of 20 with 1 to 4 lines, the limits are 24 and 84: a document 50 high gets 50,
    // one 104 high gets 84 and may scroll.
    Extent measureHeight(int) override
    {
        const int least = heightOfLines(m_minLines);
        if (m_maxLines == 0)
            return {least, least, unbounded};
        const int needed = static_cast<int>(std::ceil(m_input->document()->size().height()));
        // Keeps the upper limit from falling below the lower one when `maxLines` is less than
        // `minLines`, as `std::clamp` requires.
        const int most = std::max(least, heightOfLines(m_maxLines));
        // A bar that showed while the editor can still grow would wrap the text differently.
        m_input->setVerticalScrollBarPolicy(needed > most ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        return Extent::fixed(std::clamp(needed, least, most));
    }

    int m_minLines;
    int m_maxLines;
};

/// The rounded box of a field, whose outline shows the focus.
View boxed(const View &field, double radius, Color fill = Theme::surface)
{
    return [=] {
        // Made inside the lambda, so that each run has its own state and two fields built from one
        // view do not light up together. `focused` below writes it and the border reads it.
        const State<bool> focused;
        return field.background(fill, radius)
            .border(either(
                focused, Theme::ink.opacity(0.6), Theme::borderStrong.opacity(0.62).onHover(Theme::borderStrong)))
            .hoverScope()
            .focused(focused);
    };
}

} // namespace

View textField(Binding<QString> text, FieldOptions options)
{
    const View field = View::fromElement([=](Element *parent) { return new LineField(parent, text, options); });
    return options.plain ? field
                         : boxed(field.padding(Theme::Space::small, Theme::Space::snug), Theme::Radius::control);
}

View textEditor(Binding<QString> text, EditorOptions options)
{
    const View editor = View::fromElement([=](Element *parent) { return new Editor(parent, text, options); });
    return options.plain
        ? editor
        : boxed(editor.padding(Theme::Space::small, Theme::Space::tight, Theme::Space::small, Theme::Space::snug),
              Theme::Radius::control);
}

View filledBox(View field, double radius)
{
    return boxed(field, radius, Theme::subtle);
}

View searchField(Binding<QString> query, Text placeholder, Action onSubmit, Action onClear)
{
    const View clear = icon("xmark.circle.fill", 12)
                           .color(Theme::muted)
                           .onClick([query, onClear] {
                               // The query is emptied first, so `onClear` already finds it
                               // cleared.
                               query.set({});
                               if (onClear)
                                   onClear();
                           })
                           .help(text("清除", "Clear"));
    // The inner field is plain and the box goes around the whole row, so the outline encloses the
    // icons too.
    return boxed(row({
                         icon("magnifyingglass", 12).color(Theme::muted),
                         textField(query,
                             {.placeholder = std::move(placeholder), .plain = true, .onSubmit = std::move(onSubmit)}),
                         when(notEmpty(query), clear),
                     })
                     .spacing(Theme::Space::snug)
                     .padding(Theme::Space::medium, Theme::Space::snug),
        capsule);
}

} // namespace ui
