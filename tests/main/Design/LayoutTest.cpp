#include "Design/Engine/Label.h"
#include "Design/Engine/NinePatch.h"
#include "Design/Icons/CachedPicture.h"
#include "Design/Kit.h"
#include "support/Views.h"

#include <QPixmapCache>
#include <QVBoxLayout>

#include <future>

using namespace ui;

namespace {

View box(const char *name)
{
    return rectangle(Theme::ink).accessibleName(name);
}

const QString sentence =
    u"Tell me about a time when you disagreed with a colleague and how it ended. "_s.repeated(3).trimmed();

TEST(KitLayout, SharesARowByFlexibilityAndPriority)
{
    WindowDriver window(
        column({
            row({box("fixed").width(100), box("a"), box("capped").maxWidth(50), box("b")}).spacing(10).height(20),
            row({box("lead").width(40), spacer(), box("trail").width(60)}).height(20),
            row({label(sentence).accessibleName("yields"), box("first").maxWidth(450).layoutPriority(1)})
                .lineLimit(1)
                .height(20),
        }),
        {500, 60});

    EXPECT_EQ(window.boundsOf("a"), QRect(110, 0, 160, 20));
    EXPECT_EQ(window.boundsOf("b"), QRect(340, 0, 160, 20));
    EXPECT_EQ(window.boundsOf("trail"), QRect(440, 20, 60, 20));
    EXPECT_EQ(window.boundsOf("first").width(), 450);
    EXPECT_EQ(window.boundsOf("yields").width(), 50);
}

TEST(KitLayout, NestedWrappedTextPushesWhatFollows)
{
    const State<QString> words(sentence);
    const View card = row({icon("plus"), column({label(words).accessibleName("text")}).padding(8)}).desktopCard(8);
    WindowDriver window(scroll(column({card, box("below").height(10)})), {600, 400});
    const auto expectAdjacent = [&] {
        EXPECT_EQ(window.boundsOf("below").top(), window.boundsOf("text").bottom() + 1 + 8);
        return window.boundsOf("text").height();
    };

    const int wide = expectAdjacent();
    window.resize({250, 400});
    EXPECT_GE(expectAdjacent(), 2 * wide);
    words.set("Short");
    EXPECT_LT(expectAdjacent(), wide);
}

TEST(KitLayout, AHostInsideAnOrdinaryWidgetReportsItsHeight)
{
    const State<QString> words("Short");
    const View hosted = embed([words](Element &) {
        auto *frame = new QWidget;
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins({});
        layout->addWidget(host(label(words)));
        return frame;
    });
    WindowDriver window(column({hosted, box("below").height(10)}).fill(Align::Top), {200, 400});
    const int oneLine = window.boundsOf("below").top();
    words.set(sentence);
    ASSERT_EVENTUALLY(window.boundsOf("below").top() > 5 * oneLine);
}

TEST(KitLayout, LinesAreLimitedAndEquallyTallInEveryScript)
{
    WindowDriver window(column({label("Latin"), label("中文 🎉"), label(sentence).lineLimit(2)}), {200, 300});
    const int line = window.boundsOf("Latin").height();
    EXPECT_EQ(window.boundsOf("中文 🎉").height(), line);
    EXPECT_EQ(window.boundsOf(sentence).height(), 2 * line);
}

// A cut is found in the layout of the whole text, so it must end where the font's own elision would.
TEST(KitLayout, CutTextEndsWithAnEllipsisWhereItStopsFitting)
{
    const QString chinese = u"先确认目标，再讨论令牌桶与滑动窗口的取舍，说明存储不可用时会发生什么。"_s.repeated(2);
    for (const QString &words : {sentence, chinese, sentence + chinese}) {
        const QString cut = QFontMetricsF(themeFont()).elidedText(words, Qt::ElideRight, 200);
        ASSERT_TRUE(cut.endsWith(u'…'));
        const auto pictureOf = [](const QString &text, int limit) {
            return WindowDriver(label(text).lineLimit(limit).frame(200, 60, Align::TopLeading), {200, 60}).picture();
        };
        EXPECT_EQ(pictureOf(words, 1), pictureOf(cut, 1)) << qPrintable(words);
        // The first line holds Chinese, whose leading both then have.
        const QString first = u"标题 Title\n"_s;
        EXPECT_EQ(pictureOf(first + words, 2), pictureOf(first + cut, 2)) << qPrintable(words);
    }
}

// Shaping is most of what a label's layout costs: a label measured at its natural width and then broken at a narrower
// one, or at several to balance its lines, shapes its text once, and once more only for the words of a cut line.
TEST(KitLayout, ALabelIsShapedOnceWhateverWidthsItIsBrokenAt)
{
    struct Case {
        const char *what;
        View label;
        int shapings;
        /// Once more given another width.
        int widened;
    };
    const Case cases[] = {
        {"fits", label(u"Short"_s), 1, 1},
        {"wraps", label(sentence), 1, 1},
        {"wraps centred", label(sentence).textAlign(Align::Center), 1, 1},
        // The lines of a cut text hold other words than the text, which is broken anew at another width.
        {"is cut", label(sentence).lineLimit(2), 2, 4},
    };
    for (const Case &each : cases) {
        const int before = Label::shapingCount();
        WindowDriver window(column({each.label}).fill(Align::Top), {200, 200});
        window.picture();
        EXPECT_EQ(Label::shapingCount() - before, each.shapings) << each.what;
        window.resize({260, 200});
        window.picture();
        EXPECT_EQ(Label::shapingCount() - before, each.widened) << each.what;
    }
}

// A new font shapes the text anew, whatever it kept of the old one.
TEST(KitLayout, ALabelGivenAnotherFontLooksAsOneMadeInIt)
{
    const State<double> size(13);
    const auto windowOf = [](View text) { return WindowDriver(column({text}).fill(Align::Top), {200, 200}); };
    WindowDriver changed = windowOf(label(sentence).font(size));
    changed.picture();
    size.set(19);
    EXPECT_EQ(changed.picture(), windowOf(label(sentence).font(19)).picture());
}

// A label painted whole keeps a picture of its lines, which its later paints copy, and draws them anew when they, their
// colour or the pixel ratio change; a paint of a part of it draws them, as a scroll's strip does.
TEST(KitLayout, ALabelPaintedFromThePictureOfItsLinesLooksAsWhenTheyAreDrawn)
{
    struct Case {
        const char *what;
        std::function<View(Text, Paint)> label;
    };
    const Case cases[] = {
        {"wraps", [](Text words, Paint ink) { return label(words).color(ink); }},
        {"wraps centred", [](Text words, Paint ink) { return label(words).color(ink).textAlign(Align::Center); }},
        {"is cut", [](Text words, Paint ink) { return label(words).color(ink).lineLimit(2); }},
        {"even digits, Chinese, cut",
            [](Text words, Paint ink) {
                return label(words)
                    .color(ink)
                    .monospacedDigits()
                    .font(Theme::Type::title2)
                    .lineLimit(3)
                    .textAlign(Align::Trailing);
            }},
    };
    for (const Case &each : cases) {
        const QString longer = u"12:07 面试 "_s + sentence, shorter = u"08:15 面试 "_s + sentence.left(90);
        const State<QString> words(longer);
        const State<bool> dimmed;
        const Paint ink = [dimmed] { return dimmed() ? Theme::muted : Theme::ink; };
        WindowDriver window(each.label(words, ink).padding(10).frame(230, 150, Align::TopLeading), {230, 150});
        const QSize size = window.window().size();
        for (const qreal ratio : {1.0, 2.0}) {
            const auto blank = [&] {
                QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
                picture.setDevicePixelRatio(ratio);
                picture.fill(Qt::white);
                return picture;
            };
            // Each change is painted here before the window paints it, so that no picture of it is kept yet.
            const std::function<void()> changes[] = {
                [&] { dimmed.set(!dimmed()); },
                [&] { words.set(words() == longer ? shorter : longer); },
                [&] { dimmed.set(!dimmed()); },
            };
            for (const auto &change : changes) {
                change();
                settle();
                QImage drawn = blank();
                for (const QRect &part : {QRect(0, 0, 230, 40), QRect(0, 40, 230, 110)})
                    window.window().render(&drawn, part.topLeft(), QRegion(part));
                const int made = Label::picturesMade();
                QImage whole = blank();
                window.window().render(&whole);
                EXPECT_EQ(Label::picturesMade(), made + 1) << each.what << " at " << ratio;
                QImage copied = blank();
                window.window().render(&copied);
                EXPECT_EQ(Label::picturesMade(), made + 1) << each.what << " at " << ratio;
                EXPECT_EQ(whole, drawn) << each.what << " at " << ratio;
                EXPECT_EQ(copied, drawn) << each.what << " at " << ratio;
            }
        }
    }
}

// A label's first picture is drawn on a drawing thread while the rest of its window is laid out, from its words laid
// out again there in a font of that thread's own: it holds the very pixels that drawing its lines here leaves.
TEST(KitLayout, ALabelsPictureDrawnOnADrawingThreadLooksAsItsLinesDrawnHere)
{
    const QString chinese = u"先确认目标，再讨论令牌桶与滑动窗口的取舍，说明存储不可用时会发生什么。"_s;
    struct Case {
        const char *what;
        std::function<View(Text)> label;
    };
    const Case cases[] = {
        {"Latin, several lines", [](Text words) { return label(words); }},
        {"Chinese, several lines", [](Text words) { return label(words).font(Theme::Type::title3); }},
        {"bold, centred",
            [](Text words) { return label(words).font(Theme::Type::title2, Weight::Bold).textAlign(Align::Center); }},
        {"even digits, cut", [](Text words) { return label(words).monospacedDigits().lineLimit(2); }},
    };
    for (const Case &each : cases) {
        const State<QString> words(u"Nothing yet"_s);
        WindowDriver window(each.label(words).padding(10).frame(230, 150, Align::TopLeading), {230, 150});
        for (const QString &shown :
            {u"12:07 "_s + sentence.left(70), chinese.left(16) + sentence.left(30), u"第 3 轮 "_s + chinese.left(24)}) {
            words.set(shown);
            // Laid out, and so drawn ahead, but not painted yet: the parts are drawn here, the whole taken.
            settle();
            // Such drawings are drawn in the order asked: once one asked after the label's is drawn, so is the label's.
            const auto next = std::make_shared<std::promise<void>>();
            const DrawingAhead after([next] {
                next->set_value();
                return QImage();
            });
            next->get_future().wait();
            const auto blank = [&] {
                QImage picture(window.window().size(), QImage::Format_ARGB32_Premultiplied);
                picture.fill(Qt::white);
                return picture;
            };
            QImage drawn = blank();
            for (const QRect &part : {QRect(0, 0, 230, 40), QRect(0, 40, 230, 110)})
                window.window().render(&drawn, part.topLeft(), QRegion(part));
            const int ahead = Label::picturesMadeAhead();
            QImage whole = blank();
            window.window().render(&whole);
            EXPECT_EQ(Label::picturesMadeAhead(), ahead + 1) << each.what << ": " << qPrintable(shown);
            EXPECT_EQ(whole, drawn) << each.what << ": " << qPrintable(shown);
        }
    }
}

// The paint takes the picture drawn ahead only if it shows the words as they are: new words laid out while it was
// being drawn, or while it waited for a drawing thread, are painted.
TEST(KitLayout, ALabelWhoseWordsChangeWhileItsPictureIsDrawnAheadShowsTheNewOnes)
{
    for (const bool threadBusy : {false, true}) {
        // The thread that draws text held, so that the label's pictures wait for it.
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::optional<DrawingAhead> hold;
        if (threadBusy) {
            hold.emplace([released] {
                released.wait();
                return QImage();
            });
        }
        const auto windowOf = [](Text words) {
            return WindowDriver(label(std::move(words)).padding(10).frame(230, 150, Align::TopLeading), {230, 150});
        };
        const auto painted = [](WindowDriver &window) {
            QImage picture(window.window().size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            window.window().render(&picture);
            return picture;
        };
        const State<QString> words(u"Nothing yet"_s);
        WindowDriver window = windowOf(words);
        const QString later = u"Tell me how the deadline moved."_s;
        const int ahead = Label::picturesMadeAhead();
        // Laid out and drawn ahead, and laid out anew at once, before any paint.
        words.set(sentence);
        settle();
        words.set(later);
        settle();
        const QImage shown = painted(window);
        if (threadBusy)
            EXPECT_EQ(Label::picturesMadeAhead(), ahead) << "painted while the drawings wait";
        release.set_value();
        hold.reset();
        WindowDriver fresh = windowOf(later);
        EXPECT_EQ(shown, painted(fresh)) << (threadBusy ? "thread busy" : "thread free");
    }
}

TEST(KitLayout, LabelsThatShowTheSameLinesInTheSameColourShareOnePicture)
{
    // Words that no other test shows, so that no picture of theirs is kept yet.
    const QString words = u"Shared 12:07 面试 status"_s;
    const auto line = [&](Paint ink, bool evenDigits) {
        const View shown = label(words).color(std::move(ink)).lineLimit(1);
        return (evenDigits ? shown.monospacedDigits() : shown).frame(220, 30, Align::TopLeading);
    };
    const int before = Label::picturesMade();
    WindowDriver window(column({line(Theme::ink, false), line(Theme::ink, false), line(Theme::muted, false),
                                   line(Theme::ink, true), line(Theme::ink, false)})
                            .frame(220, 150, Align::TopLeading),
        {220, 150});
    QImage whole(window.window().size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    window.window().render(&whole);
    // One for the words in ink, one in the muted colour, one with digits spaced evenly.
    EXPECT_EQ(Label::picturesMade(), before + 3);
    const auto rowAt = [&](int index) { return whole.copy(0, index * 30, 220, 30); };
    EXPECT_EQ(rowAt(1), rowAt(0));
    EXPECT_EQ(rowAt(4), rowAt(0));
    EXPECT_NE(rowAt(2), rowAt(0));
    EXPECT_NE(rowAt(3), rowAt(0));
}

// Digits spaced evenly are placed on a line shaped whole: they stand where spacing each character by a format of its
// own puts them, as a label does once it is hit-tested, and a running clock keeps its width.
TEST(KitLayout, EvenDigitsStandWhereSpacingEachCharacterPutsThem)
{
    struct Case {
        const char *words;
        int width;
        bool placed;
    };
    const Case cases[] = {
        {"12:07", 200, true},
        {"09:41:18", 200, true},
        {"Mar 12, 2025", 200, true},
        {"Round 3 of 10 · 45 min, 1/4 done", 300, true},
        {"Tue 11 · AVAWAY 17.1%", 300, true},
        {"2025年3月12日 14:30", 200, false},
        {"الساعة 12:30 مساءً", 200, false},
        {"Round 3 of 10 · 45 min, 1/4 done", 90, false},
        {"4.0", 200, true},
    };
    for (const Case &each : cases) {
        const QString words = QString::fromUtf8(each.words);
        for (const bool cut : {false, true}) {
            for (const qreal ratio : {1.0, 2.0}) {
                const int placed = Label::digitsPlacedCount();
                // Cut, trailing and in a smaller, heavier font, where some digits' room is below Qt's fixed point.
                const View shown =
                    label(words)
                        .monospacedDigits()
                        .selectable()
                        .textAlign(cut ? Align::Trailing : Align::Leading)
                        .font(cut ? Theme::Type::body : Theme::Type::title2, cut ? Weight::Semibold : Weight::Regular);
                WindowDriver window(
                    (cut ? shown.lineLimit(1) : shown).frame(each.width, 80, Align::TopLeading), {each.width, 80});
                const auto drawn = [&] {
                    QImage picture(window.window().size() * ratio, QImage::Format_ARGB32_Premultiplied);
                    picture.setDevicePixelRatio(ratio);
                    picture.fill(Qt::white);
                    window.window().render(&picture);
                    return picture;
                };
                const QImage whole = drawn();
                if (each.placed)
                    EXPECT_GT(Label::digitsPlacedCount(), placed) << each.words;
                // A click hit-tests the characters, which spaces them by their formats, and selects nothing.
                window.clickAt(window.boundsOf(words).center());
                EXPECT_EQ(drawn(), whole) << each.words << (cut ? " cut" : "") << " at " << ratio;
            }
        }
    }
    const auto widthOf = [](const QString &time) {
        WindowDriver window(row({label(time).monospacedDigits(), View()}), {300, 40});
        return window.boundsOf(time).width();
    };
    for (const char *time : {"11:11:11", "18:48:08", "20:39:57"})
        EXPECT_EQ(widthOf(QString::fromLatin1(time)), widthOf(u"00:00:00"_s)) << time;
}

TEST(KitLayout, AbsentViewsTakeNoSpacing)
{
    const State<bool> shown;
    const View filler = box("filler").height(5);
    WindowDriver window(column({
                                   box("top").height(10),
                                   when(shown, filler),
                                   when(shown, filler).padding(1),
                                   filler.visible(shown),
                                   filler.revealed(shown, Align::Top),
                                   View(),
                                   box("bottom").height(10),
                               })
            .spacing(10)
            .fill(Align::Top));

    EXPECT_EQ(window.boundsOf("bottom").top(), 20);
    shown.set(true);
    EXPECT_EQ(window.boundsOf("bottom").top(), 20 + 4 * 15 + 2);
}

TEST(KitLayout, FlowBreaksOnlyPastItsWidthAndAlignsEachLine)
{
    const Views chips{box("a").frame(40, 10), box("b").frame(40, 30), box("c").frame(40, 10)};
    WindowDriver window(flow(chips, 10, 4).align(Align::Trailing).fill(Align::Top), {140, 100});
    EXPECT_EQ(window.boundsOf("c"), QRect(100, 10, 40, 10));

    window.resize({139, 100});
    EXPECT_EQ(window.boundsOf("a").topLeft(), QPoint(49, 10));
    EXPECT_EQ(window.boundsOf("c").topLeft(), QPoint(99, 34));
}

TEST(KitLayout, ShadowsReachOutsideTheirParentAndGoWithTheirCaster)
{
    const State<bool> shown(true);
    const View card = rectangle(Theme::white, 8).shadow(Theme::black, 6).frame(60, 60);
    WindowDriver window(column({column({when(shown, card)})}), {200, 200});
    const QPoint beside(67, 100);
    EXPECT_LT(window.picture().pixelColor(beside).lightness(), 220);

    shown.set(false);
    EXPECT_EQ(window.picture().pixelColor(beside), Theme::background.resolve());
}

// A card of up to a few hundred thousand pixels is copied from a picture of its size, a larger one drawn in pieces.
TEST(KitLayout, ACardLooksTheSameWhetherItIsCopiedWholeOrDrawnInPieces)
{
    const auto cornersOf = [](QSize card) {
        const View shape = rectangle(Theme::clear)
                               .frame(card.width(), card.height())
                               .background(Theme::white, 12)
                               .border(Theme::black);
        WindowDriver window(shape.shadow(Theme::black, 8, 2).padding(30).fill(Align::TopLeading), card + QSize(60, 60));
        const QImage picture = window.picture();
        const QRect corner(0, 0, 100, 70);
        return QList<QImage>{picture.copy(corner), picture.copy(corner.translated(card.width() - 40, 0)),
            picture.copy(corner.translated(0, card.height() - 10)),
            picture.copy(corner.translated(card.width() - 40, card.height() - 10))};
    };
    EXPECT_EQ(cornersOf({200, 120}), cornersOf({900, 700}));
    EXPECT_EQ(cornersOf({200, 120}), cornersOf({210, 130}));
}

// A long edge is copied from a run of its middle row or column, a few hundred pixels at a time.
TEST(KitLayout, ACardDrawnInPiecesIsTheSameAllAlongItsEdges)
{
    const QSize card(900, 700);
    const View shape =
        rectangle(Theme::clear).frame(card.width(), card.height()).background(Theme::white, 12).border(Theme::black);
    WindowDriver window(shape.shadow(Theme::black, 8, 2).padding(30).fill(Align::TopLeading), card + QSize(60, 60));
    const QImage picture = window.picture();
    const int depth = 60;
    const QImage top = picture.copy(100, 0, 1, depth);
    const QImage bottom = picture.copy(100, picture.height() - depth, 1, depth);
    const QImage left = picture.copy(0, 100, depth, 1);
    const QImage right = picture.copy(picture.width() - depth, 100, depth, 1);
    for (int x = 100; x < picture.width() - 100; ++x) {
        ASSERT_EQ(picture.copy(x, 0, 1, depth), top) << x;
        ASSERT_EQ(picture.copy(x, picture.height() - depth, 1, depth), bottom) << x;
    }
    for (int y = 100; y < picture.height() - 100; ++y) {
        ASSERT_EQ(picture.copy(0, y, depth, 1), left) << y;
        ASSERT_EQ(picture.copy(picture.width() - depth, y, depth, 1), right) << y;
    }
}

TEST(KitLayout, ShapesDrawnAheadLookAsWhenDrawnInTheirPaint)
{
    // The first window's shapes are drawn on the drawing threads as it is laid out; the second's, in its paint.
    const auto picture = [] {
        const View card = rectangle(Theme::clear).frame(150, 90).background(Theme::white, 11).border(Theme::black, 2);
        return WindowDriver(card.shadow(Theme::black, 7, 2).padding(30).fill(Align::TopLeading), {210, 150}).picture();
    };
    QPixmapCache::clear();
    const QImage ahead = picture();
    QPixmapCache::clear();
    EXPECT_EQ(picture(), ahead);
}

TEST(KitLayout, ACardRepaintedInPartsLooksAsWhenPaintedWhole)
{
    // A repaint of a child's region paints only the pieces of its parents' shapes that lie in it.
    const View card = rectangle(Theme::clear).frame(200, 120).background(Theme::white, 12).border(Theme::black);
    WindowDriver window(card.shadow(Theme::black, 8, 2).padding(30).fill(Align::TopLeading), {260, 180});
    for (const qreal ratio : {1.0, 2.0}) {
        const auto blank = [&] {
            QImage picture(window.window().size() * ratio, QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            return picture;
        };
        QImage whole = blank();
        window.window().render(&whole);
        QImage inParts = blank();
        for (const QRect &part : {QRect(0, 0, 45, 180), QRect(45, 0, 170, 40), QRect(45, 40, 170, 100),
                 QRect(45, 140, 170, 40), QRect(215, 0, 45, 180)})
            window.window().render(&inParts, part.topLeft(), QRegion(part));
        EXPECT_EQ(inParts, whole) << "at " << ratio;
    }
}

TEST(KitLayout, AScreenfulOfLargeCardsKeepsItsShapesWhileItIsPaintedAgain)
{
    // Each card is kept whole at its second paint; at the third, all that it is drawn from is in the cache, whose room
    // is what Qt gives it. Kept with their centres, eight such cards would push out each other's pictures.
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(10240);
    const auto card = [](int step) {
        return rectangle(Theme::clear)
            .frame(400 + 10 * step, 300 + 10 * step)
            .background(Theme::white, 12)
            .border(Theme::black)
            .shadow(Theme::black, 8, 2)
            .padding(20);
    };
    WindowDriver window(column({row({card(0), card(1), card(2), card(3)}), row({card(4), card(5), card(6), card(7)})})
                            .fill(Align::TopLeading),
        {2000, 840});
    const QImage first = window.picture();
    const QImage kept = window.picture();
    const int made = shapePicturesMade();
    EXPECT_EQ(window.picture(), kept);
    EXPECT_EQ(shapePicturesMade(), made);
    EXPECT_EQ(kept, first);
}

} // namespace
