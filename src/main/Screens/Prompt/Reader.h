#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QProperty>
#include <QTimer>

#include <optional>
#include <span>

/// All that decides how the teleprompter's text looks.
struct Reading {
    QString question;
    QString answer;
    /// The feed's revision.
    qint64 revision = 0;
    double size = 0;
    QColor ink;
    int width = 0;

    /// Looks as `earlier` does, but for what may have been added to the answer.
    bool continues(const Reading &earlier) const;

    bool operator==(const Reading &) const = default;
};

/// Breaks a question and its answer into lines. An answer that has only grown costs no more than its last lines. A
/// long text is broken as far down as a panel can show in the turn that it comes, and further in each turn after.
class Reader {
public:
    struct Line {
        QString text;
        bool isQuestion = false;
        /// Where it begins in the question or the answer.
        qsizetype start = 0;
        int top = 0;
        int height = 0;

        bool operator==(const Line &) const = default;
    };

    /// What was laid out last.
    QProperty<std::optional<Reading>> input;
    /// Of a text whose lines are not all broken yet, those broken and an estimate of the rest.
    QProperty<int> fullHeight{0};
    /// How far down the lines are broken: the whole height once they all are.
    QProperty<int> brokenHeight{0};

    Reader();

    /// A reading without width, from a panel that has not been measured, is ignored. Of a long text, as many
    /// characters as the teleprompter shows are laid out, then an ellipsis; `input` holds what was laid out.
    void update(const Reading &given);

    /// The lines that reach into a stretch of the text's height.
    std::span<const Line> linesBetween(int top, int bottom) const;

    /// A reading that continues this one changes nothing above here.
    int settledHeight() const;

    static QFont font(const Reading &reading, bool isQuestion);

private:
    /// Where the lines not yet broken begin.
    struct Place {
        bool isQuestion = false;
        qsizetype start = 0;
        int top = 0;
    };

    void layOutAll(const Reading &reading);
    void layOutGrowth(const Reading &reading);
    /// Breaks the lines from `from` on until the next would start at `stopAt` or below.
    void layOutFrom(const Reading &reading, Place from, int stopAt);
    /// Adds the lines of the question or the answer from `from` on, and returns where it stopped: at the end, with
    /// the top of what follows, or at the first line that would start at `stopAt` or below.
    Place addLines(const Reading &reading, Place from, int stopAt);
    void layOutFurther();
    void measure(const Reading &reading);

    std::vector<Line> m_lines;
    std::optional<Place> m_rest;
    QTimer m_further;
};
