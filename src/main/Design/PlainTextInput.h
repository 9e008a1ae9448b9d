#pragma once

#include "Design/TextLines.h"

#include <QPixmap>
#include <QTextEdit>

/// What every editor of several lines is built on. It takes plain text only, leaves Tab to move the focus, and keeps
/// its lines equally tall whatever script they hold.
class PlainTextInput : public QTextEdit {
public:
    explicit PlainTextInput(QWidget *parent = nullptr);

    /// With the user's no-break spaces, which `toPlainText` turns into ordinary ones.
    QString typedText() const;
    /// Replaces the whole text, without a signal. A text that only grows at its end is appended to.
    void showText(const QString &text);
    /// Whether an input method has uncommitted text in it.
    bool hasMarkedText() const;
    /// In place of Qt's, which sits too low when it is Chinese and shows lines that only half fit.
    void setPlaceholder(const QString &placeholder);
    int linePitch() const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void evenOutLines();
    /// Lets lines break anywhere before `coming` goes in, if it holds a word longer than any line: Qt's breaking takes
    /// a time that grows with the square of its length. They break at words again once no paragraph holds one.
    void followLongWords(QStringView coming);
    void breakAnywhere(bool anywhere);
    void paintPlaceholder();
    /// Each line that fits in `box`, with its baseline's place in it.
    QList<std::pair<QPoint, ui::ShapedLine>> layOutPlaceholder(QSize box) const;

    /// The placeholder's lines as they were last laid out, kept while nothing that shapes them changes.
    struct PlaceholderLines {
        QString text;
        QFont font;
        QString language;
        QSize box;
        QList<std::pair<QPoint, ui::ShapedLine>> shown;
        /// The lines drawn once in `colour`: a copy costs less than drawing each glyph anew.
        QPixmap picture;
        QColor colour;
    };

    QString m_placeholder;
    PlaceholderLines m_placeholderLines;
    bool m_breaksAnywhere = false;
};
