#include "Design/PlainTextInput.h"

#include <QMimeData>

PlainTextInput::PlainTextInput(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString PlainTextInput::typedText() const
{
    return document()->toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

void PlainTextInput::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 crashes on what an empty clipboard or selection gives it.
    if (!source->formats().isEmpty())
        QTextEdit::insertFromMimeData(source);
}
