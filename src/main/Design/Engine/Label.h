#pragma once

#include "Design/Engine/Element.h"

#include <QTextLayout>

namespace ui {

/// Plain text that wraps, is cut to a number of lines, and can be selected. Lines are equally tall whatever script
/// they hold, so rows do not jump when Chinese or an emoji appears.
class Label final : public Element {
public:
    explicit Label(Element *parent);

    void setText(const QString &text);
    QString shownText() const override { return m_text; }
    QString selectedText() const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    Extent measureWidth() override;
    Extent measureHeight(int width) override;
    bool drawsContent() const override { return true; }
    void paintContent(QPainter &painter, const QRect &bounds) override;
    void textStyleChanged() override;

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    void reset();
    void wrap(int width);
    void breakLines(const QString &text, int width, int limit, bool wrapsLastLine);
    /// Breaks centred text into lines of even length, the fewest that it needs, so that no word stands alone.
    void balance(const QString &text, int width);
    double linePitch() const;
    QPointF textOrigin() const;
    int positionAt(QPointF point);
    void select(int anchor, int cursor);
    void selectAll();

    QString m_text;
    bool m_holdsChinese = false;
    TextStyle m_resolved;
    QTextLayout m_layout;
    int m_wrappedWidth = -1;
    int m_naturalWidth = 0;
    int m_textHeight = 0;
    bool m_truncated = false;
    int m_anchor = 0;
    int m_cursor = 0;
};

} // namespace ui
