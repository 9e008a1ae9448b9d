#include "Core/Observation.h"
#include "Design/Engine/EdgeFade.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Engine/TransientScrollBar.h"
#include "Design/Kit.h"
#include "Design/Markdown/DesktopMarkdownView.h"
#include "Design/Markdown/Markdown.h"
#include "Design/PlainTextLayout.h"
#include "support/ShownInViewport.h"
#include "support/Views.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

#include <atomic>
#include <mutex>
#include <thread>
#include <xcb/xcb.h>

using namespace ui;

namespace {

const QString paragraph = u"Tell me about a time when you disagreed with a colleague, and how it ended. "_s.repeated(4);

/// What the window shows: its backing store, which keeps whatever earlier paints left where nothing painted again.
QImage shown(QWidget &window)
{
    const auto *image = dynamic_cast<QImage *>(window.backingStore()->paintDevice());
    return image ? image->copy(window.rect()).convertToFormat(QImage::Format_RGB32) : QImage();
}

/// What painting the whole window anew shows.
QImage paintedAnew(const WindowDriver &window)
{
    return window.picture().convertToFormat(QImage::Format_RGB32);
}

/// Whether the window comes to show what painting it anew would. It paints at the next frame, not within the turn of
/// the event loop that changed it.
bool showsAWholePaint(WindowDriver &window)
{
    return waitUntil([&] { return shown(window.window()) == paintedAnew(window); });
}

/// A card that shows a streamed text, above a line that it pushes down as it grows.
View streamedCard(const State<QString> &text)
{
    return column({markdown(text).padding(20).fillWidth().desktopCard(12), rectangle(Theme::ink).height(10)})
        .padding(24)
        .fill(Align::Top);
}

/// Notes, in window coordinates, what the widgets under a window paint.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget &window) : m_window(window)
    {
        for (QWidget *widget : window.findChildren<QWidget *>())
            widget->installEventFilter(this);
    }

    QRect bounds() const { return m_area.boundingRect(); }
    /// How many pixels of `rect` were painted.
    qint64 pixelsIn(const QRect &rect) const
    {
        qint64 sum = 0;
        for (const QRect &part : m_area.intersected(rect))
            sum += qint64{part.width()} * part.height();
        return sum;
    }
    qint64 pixels() const
    {
        qint64 sum = 0;
        for (const QRect &part : m_area)
            sum += qint64{part.width()} * part.height();
        return sum;
    }
    bool isEmpty() const { return m_area.isEmpty(); }
    void clear() { m_area = {}; }

private:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto *widget = static_cast<QWidget *>(watched);
            m_area += static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(&m_window, QPoint()));
        }
        return false;
    }

    QWidget &m_window;
    QRegion m_area;
};

} // namespace

TEST(KitRepaint, AStreamedTextRepaintsOnlyItsEndAndShowsWhatAWholePaintWould)
{
    const State<QString> text(QStringList(5, paragraph).join(u"\n\n"_s));
    WindowDriver window(streamedCard(text), {600, 900});
    auto &view = *window.window().findChild<DesktopMarkdownView *>();
    PaintedArea painted(window.window());
    const auto showsAsPaintedAnew = [&] { return showsAWholePaint(window); };
    ASSERT_TRUE(showsAsPaintedAnew());

    // Words that wrap the last paragraph onto new lines, a new paragraph, and a list: the card grows each time.
    for (const QString &more :
        {u" and how the team decided."_s.repeated(6), u"\n\nA new paragraph."_s, u"\n\n- one\n- two"_s}) {
        const int halfway = view.mapTo(&window.window(), QPoint(0, view.height() / 2)).y();
        painted.clear();
        text.set(text() + more);
        ASSERT_EVENTUALLY(!view.holdsBackText() && !painted.isEmpty());
        EXPECT_GT(painted.bounds().top(), halfway) << "what came before was painted again: " << more.toStdString();
        EXPECT_TRUE(showsAsPaintedAnew()) << more.toStdString();
    }

    // A new width lays out every line anew, and a shorter text leaves nothing of the longer one.
    window.resize({420, 900});
    EXPECT_TRUE(showsAsPaintedAnew());
    text.set(paragraph);
    EXPECT_TRUE(showsAsPaintedAnew());
}

TEST(KitRepaint, AStreamedBlockThatGrowsRepaintsOnlyItsLastLinesAndShowsWhatAWholePaintWould)
{
    const QString words = u"the figures disagreed with the plan, and we told the team early "_s;
    QString code;
    QString numbered;
    for (int line = 1; line <= 9; ++line) {
        code += u"select count(*) from payments where attempt = %1;\n"_s.arg(line);
        numbered += u"%1. step %1\n"_s.arg(line);
    }
    struct Case {
        const char *what;
        QString start;
        QString more;
        bool paintsOnlyTheEnd;
    };
    const Case cases[] = {
        {"a paragraph that wraps onto a new line", words.repeated(8), words.repeated(2), true},
        {"a list that gains an item", u"- "_s + words.repeated(4), u"\n- and then a second one"_s, true},
        {"code that gains a line", u"```sql\n"_s + code, u"select 10;\n"_s, true},
        // Those change what lies above the end: the block is painted again whole.
        {"emphasis that closes around the whole paragraph", u"**"_s + words.repeated(8), u"done**"_s, false},
        {"code that gains a line too wide to show", u"```sql\n"_s + code, u"-- "_s + words.repeated(4) + u"\n"_s,
            false},
        {"a numbered list whose numbers grow a digit", numbered, u"10. step ten"_s, false},
    };
    for (const Case &each : cases) {
        const State<QString> text(each.start);
        WindowDriver window(streamedCard(text), {600, 900});
        auto &view = *window.window().findChild<DesktopMarkdownView *>();
        PaintedArea painted(window.window());
        const auto showsAsPaintedAnew = [&] { return showsAWholePaint(window); };
        ASSERT_TRUE(showsAsPaintedAnew()) << each.what;
        const int end = view.mapTo(&window.window(), QPoint(0, view.height())).y();
        painted.clear();
        text.set(each.start + each.more);
        ASSERT_EVENTUALLY(!view.holdsBackText() && !painted.isEmpty()) << each.what;
        // Within three lines of the end that was.
        if (each.paintsOnlyTheEnd)
            EXPECT_GT(painted.bounds().top(), end - 80) << each.what << ", painted from " << painted.bounds().top();
        EXPECT_TRUE(showsAsPaintedAnew()) << each.what;
    }
}

// Piece by piece, as an answer streams: the window shows at each what painting it anew would, and what it would show
// had the text come whole.
TEST(KitRepaint, AStreamedAnswerShowsAtEachPieceWhatItWouldHadItComeWhole)
{
    QString numbered;
    for (int item = 1; item <= 11; ++item)
        numbered += u"%1. 第%1步 step %1\n"_s.arg(item);
    const QString answer =
        u"We kept the old path running, 我们保留了旧的路径，并把账本移到队列里。and moved the ledger on. "_s.repeated(4)
        + u"\n\n"_s + numbered + u"\nThe trace is at https://example.com/"_s + QString(90, u'a') + u" and ends."_s;
    const State<QString> text(answer.first(9));
    WindowDriver window(streamedCard(text), {600, 900});
    auto &view = *window.window().findChild<DesktopMarkdownView *>();
    ASSERT_TRUE(showsAWholePaint(window));
    int piece = 0;
    for (qsizetype length = 18; length < answer.size() + 9; length += 9, ++piece) {
        const QString shownText = answer.first(std::min(length, answer.size()));
        text.set(shownText);
        ASSERT_EVENTUALLY(!view.holdsBackText());
        ASSERT_TRUE(showsAWholePaint(window)) << shownText.toStdString();
        if (piece % 8 == 0 || shownText.size() == answer.size()) {
            const State<QString> wholeText(shownText);
            const WindowDriver whole(streamedCard(wholeText), {600, 900});
            ASSERT_EQ(paintedAnew(window), paintedAnew(whole)) << shownText.toStdString();
        }
    }
}

namespace {

struct Note {
    int id = 0;
    QString words;
    bool operator==(const Note &) const = default;
};

} // namespace

TEST(KitRepaint, APinnedListThatGrowsPaintsOnlyWhatComesIntoSightAndShowsWhatAWholePaintWould)
{
    struct Case {
        const char *name;
        bool lazy;
        bool flatGround; // only there may the window copy what it painted
    };
    for (const auto &[name, lazy, flatGround] :
        {Case{"a lazy list", true, true}, Case{"a scroll", false, true}, Case{"over a gradient", true, false}}) {
        SCOPED_TRACE(name);
        QList<Note> notes;
        for (int id = 0; id < 4; ++id)
            notes.append({id, QStringList(3, paragraph).join(u"\n\n"_s)});
        QProperty<QList<Note>> items(notes);
        QProperty<bool> pinned(true);
        const auto row = [](Live<Note> note) { return markdown(note[&Note::words]).padding(12).fillWidth(); };
        const View list = lazy ? lazyList(items, row, {.spacing = 10, .scroll = {.pinnedToBottom = pinned}})
                               : scroll(column({forEach(items, row)}).spacing(10), {.pinnedToBottom = pinned});
        const View ground = flatGround
            ? list.background(Theme::surface)
            : list.gradient({{0, Color::fixed(0xf4efe6)}, {1, Color::fixed(0xdde6f0)}}, Align::Top, Align::Bottom);
        WindowDriver window(column({rectangle(Theme::ink).height(40), ground.fill()}).fill(), {500, 800});
        const auto showsAsPaintedAnew = [&] { return showsAWholePaint(window); };
        ASSERT_TRUE(showsAsPaintedAnew());
        PaintedArea painted(window.window());

        // Words that wrap onto new lines, a new paragraph and a list: the last row grows and all in sight moves up.
        for (const QString &more :
            {u" and how the team decided."_s.repeated(6), u"\n\nA new paragraph."_s, u"\n\n- one\n- two"_s}) {
            painted.clear();
            modify(items, [&](QList<Note> &shownNotes) { shownNotes.last().words += more; });
            ASSERT_EVENTUALLY(!painted.isEmpty());
            // What stays in sight is copied: only the block that grew, the strip that came into sight and the fade
            // over the top are painted again, well under half of the list.
            if (flatGround)
                EXPECT_LT(painted.pixels(), 500 * 760 / 2) << more.toStdString();
            EXPECT_TRUE(showsAsPaintedAnew()) << more.toStdString();
        }

        // Once the bar has faded nothing of it is in the picture, so the copy under it is right as it is: its strip
        // is painted again only where the content changed, and not down the whole list.
        const auto *bar = descendantOf<TransientScrollBar>(window.window());
        ASSERT_TRUE(bar);
        ASSERT_TRUE(waitUntil([&] { return bar->isVisible() && bar->isBlank(); }));
        painted.clear();
        modify(items, [&](QList<Note> &shownNotes) { shownNotes.last().words += u" and how it ended."_s.repeated(6); });
        ASSERT_EVENTUALLY(!painted.isEmpty());
        const QRect strip(bar->mapTo(&window.window(), QPoint()), bar->size());
        if (flatGround)
            EXPECT_LT(painted.pixelsIn(strip), qint64{strip.width()} * strip.height() / 2);
        EXPECT_TRUE(showsAsPaintedAnew());
        EXPECT_TRUE(pinned);
    }
}

TEST(KitRepaint, AGridOfCardsScrolledOverThePlainWindowCopiesWhatStaysInSightAndShowsWhatAWholePaintWould)
{
    struct Case {
        const char *name;
        bool clearFill; // a background that is clear in this state, as a list's beside a detail only is not
    };
    for (const auto &[name, clearFill] :
        {Case{"straight on the window", false}, Case{"under a fill that is clear for now", true}}) {
        SCOPED_TRACE(name);
        QList<Note> notes;
        for (int id = 0; id < 80; ++id)
            notes.append({id, paragraph.left(30 + id % 4 * 40)});
        const QProperty<QList<Note>> items(notes);
        const auto card = [](Live<Note> note) {
            return label(note[&Note::words]).padding(14).fillWidth().desktopCard(12);
        };
        const View grid =
            lazyGrid(items, card, {.minWidth = 140, .maxWidth = 200}, {.spacing = 12, .padding = {20, 20, 20, 20}});
        const Flag tinted = [] { return false; };
        WindowDriver window(
            (clearFill ? grid.background(either(tinted, Theme::listPane, Theme::clear)) : grid).fill(), {500, 600});
        const auto showsAsPaintedAnew = [&] { return showsAWholePaint(window); };
        ASSERT_TRUE(showsAsPaintedAnew());
        auto *area = descendantOf<ScrollArea>(window.window());
        ASSERT_TRUE(area);
        PaintedArea painted(window.window());

        // Step by step down past cards that are built as they come near, and back up a little: each step paints the
        // strip that came into sight, well under half of the grid, and the picture is a whole paint's. The fades have
        // no opaque ground to fade into here and paint nothing, so a step down paints nothing under the top one.
        const QRect topFade(area->mapTo(&window.window(), QPoint()), QSize(area->width() - 20, EdgeFade::depth));
        for (const int step : {40, 40, 40, 40, 40, 40, 40, 40, -40, -40, -40}) {
            painted.clear();
            area->scrollTo(area->position() + step);
            ASSERT_EVENTUALLY(!painted.isEmpty());
            EXPECT_LT(painted.pixels(), 500 * 600 / 2) << area->position();
            if (step > 0)
                EXPECT_EQ(painted.pixelsIn(topFade), 0) << area->position();
            EXPECT_TRUE(showsAsPaintedAnew()) << area->position();
            // What the fade that came into sight at the first step paints comes after.
            processPendingEvents();
        }
    }
}

// Qt asks the display server where the pointer is whenever a widget is shown while the pointer is over the window, and
// waits for the answer behind all that the server has still to draw. Cards that follow their items and leave as the
// grid scrolls are handed the items of those that come, out of sight, and stay shown.
TEST(KitRepaint, AScrolledGridHandsTheCardsThatLeaveToThoseThatComeAndShowsWhatAWholePaintWould)
{
    QList<Note> notes;
    for (int id = 0; id < 3000; ++id)
        notes.append({id, u"card %1."_s.arg(id)});
    const QProperty<QList<Note>> items(notes);
    int built = 0;
    const auto card = [&](Live<Note> note) {
        ++built;
        return label(note[&Note::words]).padding(10).frame(90, 100).desktopCard(Theme::Radius::card).onClick([] {});
    };
    WindowDriver window(lazyGrid(items, card, {.minWidth = 90, .maxWidth = 90}, {.spacing = 10}), {300, 400});
    auto *area = descendantOf<ScrollArea>(window.window());
    ASSERT_TRUE(area);
    // What the area moves: the widget in it that holds the cards.
    const QWidget *viewport = &window.get("card 7.");
    while (viewport && viewport->parentWidget() != area)
        viewport = viewport->parentWidget();
    ASSERT_TRUE(viewport);
    ShownInViewport shown(*area);
    // The pointer rests over the grid, as it does while the wheel scrolls it.
    window.hover("card 7.");
    const QPoint pointer = window.boundsOf("card 7.").center();
    const auto cellAt = [&](QPoint point) {
        QWidget *widget = window.window().childAt(point);
        while (widget && widget->parentWidget() != viewport)
            widget = widget->parentWidget();
        return widget;
    };
    int stepsOverACard = 0;
    for (int step = 0; step < 60; ++step) {
        // By then the first cards have left the rows kept around the viewport.
        if (step == 20)
            built = shown.count = 0;
        area->scrollTo(area->position() + 40);
        settle();
        processPendingEvents();
        SCOPED_TRACE(area->position());

        // Each card in sight shows its own item, in its place: those of a line side by side, the next line below.
        const int first = (area->position() / 110 + 1) * 3;
        const QRect start = window.boundsOf(u"card %1."_s.arg(first));
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(window.boundsOf(u"card %1."_s.arg(first + i)).topLeft() - start.topLeft(),
                QPoint(i % 3 * 100, i / 3 * 110));
        // The card that comes under the still pointer has it, and no other; between two, none has.
        const QWidget *under = cellAt(pointer);
        stepsOverACard += under ? 1 : 0;
        for (const QWidget *cell : viewport->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_EQ(cell->underMouse(), cell == under);
    }
    EXPECT_GT(stepsOverACard, 40);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(shown.count, 0);
    EXPECT_TRUE(showsAWholePaint(window));
}

namespace {

/// Lets the event loop run for a while: long enough for a change of colour to have faded in.
void letTimePass(std::chrono::milliseconds time)
{
    QElapsedTimer clock;
    clock.start();
    (void)waitUntil([&] { return clock.elapsed() >= time.count(); });
}

} // namespace

// A list pane that narrows to a column beside a detail, as a job's selection makes it, takes its ground with the
// layout; a fill that keeps its place fades in. Fades run only where a screen shows them.
TEST(KitRepaintOnDesktop, AFillThatChangesAsItsElementWidensShowsAtOnceAndOneThatStaysInPlaceFades)
{
    struct Case {
        const char *name;
        bool widens;
        bool fades; // whether the element paints again after the change has been shown
    };
    for (const auto &[name, widens, fades] :
        {Case{"a pane that narrows to a column", true, false}, Case{"a pane that stays as it is", false, true}}) {
        SCOPED_TRACE(name);
        QProperty<bool> selected(false);
        const View pane = column({label(u"Backend Engineer"_s), rectangle(Theme::surface, 6).height(60)})
                              .spacing(8)
                              .padding(12)
                              .frame([&selected, widens] {
                                  const int width = widens && selected ? 220 : 400;
                                  return Frame{.minWidth = width, .maxWidth = width, .maxHeight = unbounded};
                              })
                              .background(either([&] { return selected.value(); }, Theme::ink, Theme::clear));
        WindowDriver window(row({pane, spacer()}).fill(Align::TopLeading), {600, 300});
        const auto showsAsPaintedAnew = [&] { return showsAWholePaint(window); };
        ASSERT_TRUE(showsAsPaintedAnew());
        PaintedArea painted(window.window());

        selected = true;
        ASSERT_EVENTUALLY(!painted.isEmpty());
        painted.clear();
        letTimePass(shortMotion * 2);
        // Once laid out anew, nothing of the old look is on the screen to blend from: the new colour is all there is
        // to paint, and it is painted with the layout, not over and over for the fade's time.
        EXPECT_EQ(!painted.isEmpty(), fades);
        EXPECT_TRUE(showsAsPaintedAnew());
    }
}

// Two fields of one section, as the live screen's job and resume are, each with its shadow: a layout for a label
// elsewhere in the window paints nothing of them.
TEST(KitRepaint, ShadowsOfCardsInOneColumnPaintNothingWhenTheWindowIsLaidOutForSomethingElse)
{
    // The cards' shadows reach beyond their column, so both lie under it, side by side.
    const View card = rectangle(Theme::surface, 8).shadow(Theme::black, 8, 2).frame(160, 48);
    const State<QString> status(u"Ready"_s);
    WindowDriver window(column({column({card, card}).spacing(16).padding(0, 24), label(status)})
                            .spacing(20)
                            .padding(30)
                            .fill(Align::TopLeading),
        {400, 300});
    const auto showsAsPaintedAnew = [&] { return showsAWholePaint(window); };
    ASSERT_TRUE(showsAsPaintedAnew());
    const QRect cards(0, 0, 400, window.boundsOf(u"Ready"_s).top() - 4);
    PaintedArea painted(window.window());

    for (const QString &shownStatus : {u"Listening to the interviewer"_s, u"Ready again"_s}) {
        painted.clear();
        status.set(shownStatus);
        ASSERT_EVENTUALLY(!painted.isEmpty());
        EXPECT_EQ(painted.pixelsIn(cards), 0) << shownStatus.toStdString();
        EXPECT_TRUE(showsAsPaintedAnew());
    }
}

// A draft streamed into an editor whose view shows its top, as an AI rewrite is: the pieces that land below the view
// paint nothing of the editor, neither the lines in sight nor its bar, whose thumb is as short as it gets, and the
// window shows what a whole paint shows, also as the placeholder goes and comes back.
TEST(KitRepaint, AnEditorThatGrowsBelowTheViewPaintsNothingOfItAndShowsWhatAWholePaintWould)
{
    const State<QString> draft;
    WindowDriver window(textEditor(draft, {.placeholder = text("笔记", "Notes"), .plain = true}).fill(), {500, 300});
    auto &input = *window.window().findChild<QTextEdit *>();
    const auto &layout = *dynamic_cast<PlainTextLayout *>(input.document()->documentLayout());
    const auto showsAsPaintedAnew = [&] { return showsAWholePaint(window); };
    ASSERT_TRUE(showsAsPaintedAnew());

    draft.set(paragraph);
    ASSERT_TRUE(showsAsPaintedAnew());
    // Some screenfuls, and then a piece at a time below them, each laid out once it has come.
    draft.set(QStringList(40, paragraph).join(u"\n\n"_s));
    ASSERT_EVENTUALLY(layout.isComplete());
    ASSERT_TRUE(showsAsPaintedAnew());
    ASSERT_TRUE(input.verticalScrollBar()->isVisible());
    const QRect editor(input.mapTo(&window.window(), QPoint()), input.size());
    PaintedArea painted(window.window());
    for (const QString &more : {u" and how the team decided."_s, u"\n\nA new paragraph, "_s, u"and its end."_s}) {
        painted.clear();
        draft.set(draft() + more);
        ASSERT_EVENTUALLY(input.toPlainText() == draft() && layout.isComplete());
        processPendingEvents();
        EXPECT_EQ(painted.pixelsIn(editor), 0) << more.toStdString();
        EXPECT_TRUE(showsAsPaintedAnew()) << more.toStdString();
    }

    // Emptied, it shows the placeholder; given text again, the text alone.
    draft.set({});
    EXPECT_TRUE(showsAsPaintedAnew());
    draft.set(paragraph);
    EXPECT_TRUE(showsAsPaintedAnew());
}

// A guide streamed into a page that is read at its top, while its bar shows: a piece that lands below the view gives
// the bar a new range, but its thumb, as short as it gets at the top, stays where it is, so neither the bar nor what
// lies under its strip is painted again, and the window shows what a whole paint shows.
TEST(KitRepaint, AStreamBelowTheViewPaintsNothingOfAShownBarWhoseThumbStaysPut)
{
    const State<QString> guide(QStringList(60, paragraph).join(u"\n\n"_s));
    WindowDriver window(scroll(markdown(guide).padding(20)).background(Theme::surface).fill(), {600, 400});
    const auto showsAsPaintedAnew = [&] { return showsAWholePaint(window); };
    auto &view = *window.window().findChild<DesktopMarkdownView *>();
    auto *bar = descendantOf<TransientScrollBar>(window.window());
    ASSERT_TRUE(bar);
    ASSERT_EVENTUALLY(bar->isVisible() && !view.holdsBackText());
    ASSERT_TRUE(showsAsPaintedAnew());
    const QRect strip(bar->mapTo(&window.window(), QPoint()), bar->size());
    PaintedArea painted(window.window());

    for (const QString &more :
        {u" and how the team decided."_s.repeated(6), u"\n\nA new paragraph, "_s + paragraph, u"\n\n- one\n- two"_s}) {
        bar->flash();
        ASSERT_EVENTUALLY(!bar->isBlank());
        settle();
        processPendingEvents();
        const int range = bar->maximum();
        painted.clear();
        guide.set(guide() + more);
        ASSERT_EVENTUALLY(!view.holdsBackText() && bar->maximum() > range);
        processPendingEvents();
        EXPECT_EQ(painted.pixelsIn(strip), 0) << more.toStdString();
        EXPECT_TRUE(showsAsPaintedAnew()) << more.toStdString();
    }

    // Once the reader moves, the thumb moves with them, and the bar shows where.
    painted.clear();
    bar->setValue(bar->maximum() / 2);
    ASSERT_EVENTUALLY(painted.pixelsIn(strip) > 0);
    EXPECT_TRUE(showsAsPaintedAnew());
}

namespace {

/// What the display server holds of the window: what the user sees.
QImage onScreen(QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

/// A second client of the display server that holds it, as a busy server would: until `release`, it answers no one
/// else and carries out none of their drawing.
class HeldServer {
public:
    HeldServer() : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_grab_server(m_connection);
        // Held once the server has answered this client after the grab.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~HeldServer()
    {
        release();
        xcb_disconnect(m_connection);
    }
    HeldServer(const HeldServer &) = delete;
    HeldServer &operator=(const HeldServer &) = delete;

    void release()
    {
        const std::scoped_lock lock(m_mutex);
        if (m_released.exchange(true))
            return;
        xcb_ungrab_server(m_connection);
        xcb_flush(m_connection);
    }
    bool isReleased() const { return m_released; }

private:
    xcb_connection_t *m_connection;
    std::mutex m_mutex;
    std::atomic<bool> m_released = false;
};

} // namespace

TEST(KitRepaintOnDesktop, APinnedReplyDrawsEachPieceWhileTheDisplayServerIsBusyAndShowsWhatAWholePaintWould)
{
    const State<QString> reply(QStringList(6, paragraph).join(u"\n\n"_s));
    QProperty<bool> pinned(true);
    WindowDriver window(
        scroll(markdown(reply).padding(20), {.pinnedToBottom = pinned}).background(Theme::surface).fill(), {600, 500});
    const auto showsAsPaintedAnew = [&] {
        return waitUntil([&] { return onScreen(window.window()) == paintedAnew(window); });
    };
    ASSERT_TRUE(showsAsPaintedAnew());
    auto &view = *window.window().findChild<DesktopMarkdownView *>();
    PaintedArea painted(window.window());

    // Each piece moves all in sight up. The display server copies what stays, on its side, and the screen shows what
    // a whole paint shows.
    const QString piece = u" and how the team decided."_s.repeated(4);
    for (int step = 0; step < 4; ++step) {
        painted.clear();
        reply.set(reply() + piece);
        ASSERT_EVENTUALLY(!view.holdsBackText() && !painted.isEmpty());
        EXPECT_TRUE(showsAsPaintedAnew()) << step;
    }

    // A piece laid out and then drawn while the server is busy with others: the window draws it into its own picture
    // without waiting for the server, which shows it once it is free. Waiting for its copy, the window would hang
    // until the server came back.
    painted.clear();
    reply.set(reply() + piece);
    settle();
    ASSERT_FALSE(view.holdsBackText());
    // What the window sent before is done with, as the server has answered it: only the piece to come meets the hold.
    QGuiApplication::sync();
    settle();
    bool drewWhileHeld = false;
    {
        HeldServer server;
        std::atomic<bool> drawn = false;
        // Lets the server go after a while if the window hangs waiting for it.
        std::thread watchdog([&] {
            for (int tick = 0; tick < 100 && !drawn; ++tick)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            server.release();
        });
        drewWhileHeld = waitUntil([&] { return !painted.isEmpty(); }) && !server.isReleased();
        drawn = true;
        watchdog.join();
    }
    EXPECT_TRUE(drewWhileHeld);
    EXPECT_TRUE(showsAsPaintedAnew());
    EXPECT_TRUE(pinned);
}
