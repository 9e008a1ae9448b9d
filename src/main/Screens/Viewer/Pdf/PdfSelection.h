#pragma once

#include "Core/TaskSlot.h"
#include "Services/Documents/PdfEngine.h"

#include <deque>

class PdfFile;

/// The text that the user has selected in a PDF, which may run over several pages. Each step has to ask the engine,
/// so the steps wait in line and take effect in order.
class PdfSelection {
public:
    /// A point of a page.
    struct Spot {
        int page = 0;
        QPointF point;
    };

    PdfSelection(std::shared_ptr<PdfFile> file, std::function<void()> changed);

    bool isEmpty() const { return m_anchor == m_cursor; }
    /// Empty on a page that it does not reach. Its length may run past the end of the page.
    PdfRange rangeOn(int page) const;

    void beginAt(Spot spot);
    void extendTo(Spot spot);
    void selectWordAt(Spot spot);
    void selectAll();
    void copy();

private:
    struct Position {
        int page = 0;
        int location = 0;

        auto operator<=>(const Position &) const = default;
    };

    void enqueue(Task<> step);
    Task<> takeSteps();
    Task<Position> positionOf(Spot spot) const;
    Task<> place(Spot spot);
    Task<> followPointer();
    Task<> coverWord(Spot spot);
    Task<> coverAll();
    Task<> copyText() const;

    const std::shared_ptr<PdfFile> m_file;
    const std::function<void()> m_changed;
    Position m_anchor, m_cursor;
    /// Set while a step is waiting to follow it: a drag moves faster than the engine answers.
    std::optional<Spot> m_pointer;
    std::deque<Task<>> m_steps;
    TaskSlot m_stepping;
};
