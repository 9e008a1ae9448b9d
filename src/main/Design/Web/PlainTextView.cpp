/*
 * Shows a text in a read-only widget, with breaks added to paragraphs of more than 4000
 * characters. `showText` keeps the text as it was given and notes where each break went. A copy
 * maps both ends of the selection back through those notes and takes its words from the kept text.
 * The views below bind content and zoom to the widget, and put a notice in its place or a banner
 * above it.
 */
#include "Design/Web/PlainTextView.h"

#include "Core/TextRules.h"
#include "Design/EditMenu.h"
#include "Design/Engine/Element.h"
#include "Design/Kit.h"

#include <QMimeData>
#include <QPlainTextEdit>

using namespace ui;

namespace {

constexpr double fontSize = Theme::Type::body;
constexpr int margin = 16;
/// Qt lays a paragraph out as a whole, and again at every new width: one of a minified file would take seconds.
constexpr qsizetype longestParagraph = 4000;

/// Where to cut a piece off the front of a paragraph that is too long: after a space, if there is one.
qsizetype cutIn(QStringView paragraph)
{
    // The paragraph must be longer than `longestParagraph`, since the character at that index is
    // read below; the loop in `showText` sees to it. A space in the first half, or none (-1), is
    // passed over, so that pieces do not get tiny. A space at 3990 gives a cut at 3991 and stays
    // at the end of its piece.
    const qsizetype space = paragraph.first(longestParagraph).lastIndexOf(u' ');
    if (space >= longestParagraph / 2)
        return space + 1;
    // A cut at 4000 that would part the two halves of a surrogate pair moves to 3999, which leaves
    // the pair whole for the next piece.
    return paragraph[longestParagraph].isLowSurrogate() ? longestParagraph - 1 : longestParagraph;
}

class PlainTextReader final : public QPlainTextEdit {
public:
    PlainTextReader()
    {
        setReadOnly(true);
        setUndoRedoEnabled(false);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Selecting by keyboard would otherwise show a caret in a text that cannot be edited.
        setCursorWidth(0);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(margin);
    }

    void showText(const QString &content)
    {
        m_content = content;
        m_addedBreaks.clear();
        QString shown;
        for (QStringView paragraph : QStringView(content).tokenize(u'\n')) {
            while (paragraph.size() > longestParagraph) {
                const qsizetype cut = cutIn(paragraph);
                // The size after appending is the position of the break that follows. A paragraph
                // of 9000 characters without spaces gives 4000 and 8001, the second counting the
                // first break. The list thus grows in ascending order, which the binary search in
                // `offsetInContent` needs.
                m_addedBreaks.append(shown.append(paragraph.first(cut)).size());
                shown.append(u'\n');
                paragraph = paragraph.sliced(cut);
            }
            shown.append(paragraph).append(u'\n');
        }
        // The loop ends each paragraph with a break, the last one too, which has one too many.
        // Empty content gives one empty paragraph and so ends up empty again.
        setPlainText(shown.chopped(1));
    }

private:
    qsizetype offsetInContent(qsizetype position) const
    {
        // Subtracts the added breaks that lie before the position. With breaks at 4000 and 8001,
        // position 4000 stays 4000 and 4001 becomes 4000 too: both sides of an added break are the
        // same place in the content.
        return position - (std::ranges::lower_bound(m_addedBreaks, position) - m_addedBreaks.begin());
    }

    /// What is copied is the text itself, without the breaks that were added to show it.
    QMimeData *createMimeDataFromSelection() const override
    {
        const qsizetype start = offsetInContent(textCursor().selectionStart());
        auto *data = new QMimeData;
        data->setText(m_content.mid(start, offsetInContent(textCursor().selectionEnd()) - start));
        return data;
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        showCopyMenu(
            *this, event->globalPos(), {textCursor().hasSelection(), [this] { copy(); }, [this] { selectAll(); }});
    }

    QString m_content;
    QList<qsizetype> m_addedBreaks;
};

} // namespace

View nativePlainTextView(Text content, Number zoom)
{
    const View reader = embed([=](Element &owner) {
        auto *widget = new PlainTextReader;
        owner.bind(zoom, [widget](double factor) {
            widget->setFont(themeFont(fontSize * factor, Weight::Regular, Typeface::Monospace));
        });
        owner.bind(content, [widget](const QString &value) { widget->showText(value); });
        return widget;
    });
    return when([=] { return isBlank(content()); },
        emptyState({.icon = u"doc.plaintext"_s, .title = text("暂无内容", "Empty Document")}), reader.fill());
}

View plainTextInstead(Banner why, Text content, Number zoom)
{
    const QMargins margins(Theme::Space::card, Theme::Space::small, Theme::Space::card, Theme::Space::small);
    return column({bannerStack({std::move(why)}, {.margins = margins}), nativePlainTextView(content, zoom)});
}
