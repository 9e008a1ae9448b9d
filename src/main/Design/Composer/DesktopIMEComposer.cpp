/*
 * Keeps a plain text editor and a string binding in step. The text that both last held shows which
 * side has moved: updateBinding() carries the editor's change out, followBinding() brings the
 * binding's change in. Both do nothing during a composition, and inputMethodEvent() runs them
 * again after each event to catch up.
 */
#include "Design/Composer/DesktopIMEComposer.h"

#include "Design/EditMenu.h"
#include "Design/Engine/InputMethod.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextBlock>
#include <QtEvents>

#include <cmath>

namespace {

/// Text sits a point low in its line.
constexpr QMargins textMargins(2, 3, 2, 5);
constexpr int idealWidth = 240;

QList<QUrl> fileURLs(const QMimeData &data)
{
    QList<QUrl> urls = data.urls();
    urls.removeIf([](const QUrl &url) { return !url.isLocalFile(); });
    return urls;
}

} // namespace

DesktopIMEComposer::DesktopIMEComposer(ui::Binding<QString> text, ui::ComposerOptions options)
    : m_text(std::move(text)), m_options(std::move(options))
{
    setFont(ui::themeFont(m_options.fontSize));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The layout takes the height from sizeHint() as it is, so a change of height has to be
    // announced with updateGeometry().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setViewportMargins(textMargins);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);

    connect(this, &QTextEdit::textChanged, this, &DesktopIMEComposer::updateBinding);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &DesktopIMEComposer::fitContent);
}

void DesktopIMEComposer::followBinding()
{
    const QString text = m_text();
    if (m_isComposing || text == m_agreedText)
        return;
    showText(text);
    moveCursor(QTextCursor::End);
    // Read back from the editor, so that updateBinding() finds nothing new even if the editor
    // holds the text in a slightly different form.
    m_agreedText = typedText();
}

QSize DesktopIMEComposer::sizeHint() const
{
    // With limits of 28 and 160, a document 40 high gives 48 with its margins, and one 300 high
    // gives 160. The minimum wins if the limits cross.
    return {idealWidth, std::max(m_options.minHeight(), std::min(neededHeight(), m_options.maxHeight))};
}

QSize DesktopIMEComposer::minimumSizeHint() const
{
    return {0, m_options.minHeight()};
}

void DesktopIMEComposer::keyPressEvent(QKeyEvent *event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The order matters: during a composition Return commits it, with or without Shift, and never
    // submits.
    if (!isReturn || isReadOnly())
        PlainTextInput::keyPressEvent(event);
    else if (m_isComposing)
        commitComposition();
    else if (event->modifiers().testFlag(Qt::ShiftModifier))
        breakLine();
    else
        submit();
}

void DesktopIMEComposer::inputMethodEvent(QInputMethodEvent *event)
{
    // One event can remove the selection, commit and compose; the binding sees none of the steps between.
    m_isComposing = true;
    // Text changes signalled from in here find the flag raised, so updateBinding() passes over
    // them.
    PlainTextInput::inputMethodEvent(event);
    m_isComposing = hasMarkedText();
    // Committed text goes out first and so wins over a binding that changed meanwhile. If the
    // composition left the text as it was, followBinding() shows that change instead.
    updateBinding();
    followBinding();
}

void DesktopIMEComposer::contextMenuEvent(QContextMenuEvent *event)
{
    showEditMenu(*this, event->globalPos());
}

void DesktopIMEComposer::dragEnterEvent(QDragEnterEvent *event)
{
    // Dropped files are for the drop target around the composer, not paths to be typed.
    if (fileURLs(*event->mimeData()).isEmpty())
        QTextEdit::dragEnterEvent(event);
    else
        event->ignore();
}

bool DesktopIMEComposer::canInsertFromMimeData(const QMimeData *source) const
{
    return (m_options.onPasteImage && source->hasImage()) || QTextEdit::canInsertFromMimeData(source);
}

void DesktopIMEComposer::insertFromMimeData(const QMimeData *source)
{
    // One local file is enough: the handler gets the local files, and whatever else was copied is
    // left out.
    if (const QList<QUrl> files = fileURLs(*source); m_options.onPasteFileURLs && !files.isEmpty())
        return m_options.onPasteFileURLs(files);
    // Not hasText(), which also counts the address that a browser adds to a copied picture.
    if (m_options.onPasteImage && source->hasImage() && !source->hasFormat("text/plain")) {
        // An image that cannot be read falls through to the ordinary paste.
        if (const auto image = source->imageData().value<QImage>(); !image.isNull())
            return m_options.onPasteImage(image);
    }
    PlainTextInput::insertFromMimeData(source);
}

int DesktopIMEComposer::neededHeight() const
{
    // Rounded up, so that a fraction of a pixel does not cut the last line.
    return int(std::ceil(document()->size().height())) + textMargins.top() + textMargins.bottom();
}

void DesktopIMEComposer::fitContent()
{
    // A bar that showed while the composer can still grow would wrap the text differently.
    setVerticalScrollBarPolicy(neededHeight() > m_options.maxHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateGeometry();
}

void DesktopIMEComposer::updateBinding()
{
    const QString text = typedText();
    if (m_isComposing || text == m_agreedText)
        return;
    m_agreedText = text;
    m_text.set(text);
}

void DesktopIMEComposer::commitComposition()
{
    // If the input method commits during this call, inputMethodEvent() has already cleared the
    // flag and nothing is left to do.
    ui::endComposition();
    if (!m_isComposing)
        return;
    // Some input methods pass Return on and leave the text standing.
    QInputMethodEvent commit;
    // The event carries no new composition, so the standing text replaces itself as committed text
    // and reaches the binding the usual way.
    commit.setCommitString(textCursor().block().layout()->preeditAreaText());
    inputMethodEvent(&commit);
}

void DesktopIMEComposer::breakLine()
{
    insertPlainText("\n");
    ensureCursorVisible();
}

void DesktopIMEComposer::submit()
{
    // The handler is given no text and has to find it in the binding, so this comes first.
    m_text.set(typedText());
    if (m_options.onSubmit)
        m_options.onSubmit();
}
