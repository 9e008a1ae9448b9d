#pragma once

#include "Design/Engine/Element.h"
#include "Design/Engine/TextPlace.h"
#include "Design/TextLines.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>

#include <atomic>
#include <list>
#include <memory>
#include <vector>

namespace ui {

/// Plain text that wraps, is cut to a number of lines, and can be selected. Lines are equally tall whatever script
/// they hold, so rows do not jump when Chinese or an emoji appears.
class Label final : public Element, public HoldsTextPlace {
public:
    explicit Label(Element *parent);
    ~Label() override;

    void setText(const QString &text);
    QString shownText() const override { return m_shown; }
    QString selectedText() const;
    /// Whether the lines of a text too long to lay out in one go are still being measured.
    bool isMeasuring() const { return isSliced() && m_sliced.next.isActive(); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    std::optional<int> holdPlaceAt(int y) override;
    std::optional<int> heldPlace() override;
    /// How many times labels have shaped a text to break it into lines, which is most of what a label's layout costs.
    static int shapingCount() { return shapings.load(std::memory_order_relaxed); }
    /// How many times labels have drawn their lines into a picture, which their later paints copy.
    static int picturesMade() { return picturesDrawn.load(std::memory_order_relaxed); }
    /// How many of those were drawn on a drawing thread, and taken by the paint that needed them.
    static int picturesMadeAhead() { return picturesDrawnAhead.load(std::memory_order_relaxed); }
    /// How many times labels have placed evenly spaced digits on a line shaped whole, rather than shaping each one.
    static int digitsPlacedCount() { return digitsPlaced.load(std::memory_order_relaxed); }

private:
    Extent measureWidth() override;
    Extent measureHeight(int width) override;
    bool drawsContent() const override { return true; }
    void paintEvent(QPaintEvent *event) override;
    void paintContent(QPainter &painter, const QRect &bounds) override;
    void arrange(QRect bounds) override;
    void textStyleChanged() override;

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    /// Cuts the text to the character limit. A text of the same style that only grew keeps the lines measured.
    void shorten(bool sameStyle);
    void reset();
    /// What becomes of the last line that a limit allows.
    enum class LastLine {
        wraps,
        /// It holds the rest of its paragraph, however wide: the text was cut to fit it already.
        holdsItsParagraph,
        /// It wraps, and if text is left over, it then holds the rest of its paragraph so as to be cut.
        isMeasuredForCutting,
    };

    void wrap(int width);
    /// Ends the pass in which the lines were last broken, which keeps the text's shaping while it stays open.
    void endPass();
    /// Returns whether text was left over beyond the limit.
    bool breakLines(const QString &text, int width, int limit, LastLine last);
    /// What the last line shows of the rest of the text, cut to `width` with an ellipsis.
    QString cutLastLine(const QString &text, int width);
    /// Breaks centred text into lines of even length, the fewest that it needs, so that no word stands alone.
    void balance(const QString &text, int width);
    /// Places the digits of the one line that an even-digits text was broken into, shaped as it is, where spacing each
    /// character evenly would put them; returns false where it cannot, or where the line would then not fit `width`.
    bool placeDigits(int width);
    /// Spaces the digits of the text by the formats of its characters, as selection and hit-testing need.
    void spaceDigits();
    double lineWidth(const QTextLine &line) const;
    void drawLines(QPainter &painter, QPointF origin, const QList<QTextLayout::FormatRange> &selections = {},
        const QRectF &clip = {});
    double linePitch() const;
    /// Paints the lines from their picture, drawn first if they changed; returns false where a copy would not land on
    /// the pixels that drawing them does, and for a paint of part of the label, which drawing them costs less.
    bool paintFromPicture(QPainter &painter);
    void dropPicture();
    struct Picture;
    /// What a picture of the lines as they are holds, drawn in `ink`, or nothing where they are too large for one.
    std::unique_ptr<Picture> describePicture(QRgba64 ink, double ratio, QPainter::RenderHints hints) const;
    /// Has a drawing thread draw the picture that the label's first paint will need, while the rest of the frame is
    /// laid out and painted.
    void drawPictureAhead();
    QPointF textOrigin() const;
    int positionAt(QPointF point);
    void select(int anchor, int cursor);
    void selectAll();

    /// A text too long to lay out in one go is broken a slice at a time, at the last two widths that it was measured
    /// at; only the lines in sight are shaped.
    bool isSliced() const { return !m_sliced.text.isEmpty(); }
    SlicedLines &slicedAt(int width);
    void breakNextSlice();
    void paintSliced(QPainter &painter, const QTextCharFormat &selected);
    LinePlacement slicedPlacement() const;
    QString laidOutText() const { return isSliced() ? m_sliced.text : m_layout.text(); }

    QString m_text;
    /// What is laid out of it.
    QString m_shown;
    struct {
        QString text;
        SlicedWidths widths;
        QTimer next;
    } m_sliced;
    bool m_holdsChinese = false;
    bool m_runsLeftToRight = true;
    TextStyle m_resolved;
    QTextLayout m_layout;
    /// Whether the lines of `m_layout` were broken in a pass that is still open, on its text and font as they are.
    bool m_inPass = false;
    /// An even-digits text on one line is shaped whole, as it is, and its glyphs are then placed where spacing each
    /// digit would put them: spacing each one by a format of its own would itemize, shape and draw each as a text.
    bool m_placesDigits = false;
    /// The glyphs of such a line, placed from the line's position, and its width.
    QGlyphRun m_placedGlyphs;
    double m_placedWidth = 0;
    static inline std::atomic<int> shapings = 0;
    static inline std::atomic<int> picturesDrawn = 0;
    static inline std::atomic<int> digitsPlaced = 0;
    static inline std::atomic<int> picturesDrawnAhead = 0;
    /// The latest pictures drawn, the latest first, whichever labels they were drawn for.
    static std::list<Picture> &sharedPictures();
    std::unique_ptr<Picture> m_picture;
    struct PictureAhead;
    /// The picture being drawn on a drawing thread, which the next paint takes if it still shows the lines.
    std::unique_ptr<PictureAhead> m_ahead;
    /// Whether the paint under way covers all of the text.
    bool m_paintsWhole = false;
    /// The paragraphs laid out are isolated in their own directions, which copying leaves out.
    bool m_isolatesParagraphs = false;
    int m_wrappedWidth = -1;
    /// The width that the lines were last broken at.
    int m_brokenWidth = -1;
    int m_naturalWidth = 0;
    int m_textHeight = 0;
    bool m_truncated = false;
    int m_anchor = 0;
    int m_cursor = 0;
    /// The character whose line a scroll area keeps in sight, or -1.
    qsizetype m_heldCharacter = -1;
};

} // namespace ui
