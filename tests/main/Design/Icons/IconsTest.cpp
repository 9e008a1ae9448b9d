/*
 * Checks drawn pictures by painting them into small off-screen images and comparing pixels. Glyphs
 * and artwork are painted once after being prepared ahead and once with the pixmap cache emptied,
 * and both results must match. That cache and the desktop theme are shared by the whole process,
 * so tests set or clear them before the paint that depends on them. The hand-over between drawing
 * threads and the painting thread is tested on its own, with promises fixing the order of events.
 */
#include "Design/DesktopAppearance.h"
#include "Design/Icons/Artwork.h"
#include "Design/Icons/Brand.h"
#include "Design/Icons/CachedPicture.h"
#include "Design/Icons/Glyphs.h"
#include "support/Testing.h"

#include <QPainter>
#include <QPixmapCache>

#include <future>

namespace {

constexpr QRectF box(0, 0, 32, 32);

// The image has scale times the pixels but the same logical size: at scale 2 it is 64 by 64
// pixels, and painters still work in 32 by 32. It is filled first because a new QImage holds
// uninitialised pixels.
QImage painted(const std::function<void(QPainter &)> &paint, int scale = 1)
{
    QImage image(box.size().toSize() * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

QSet<QRgb> solidColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Antialiased edges are partly transparent, and their colour may be rounded, so only
            // opaque pixels count.
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

TEST(Glyphs, EveryNameDrawsInTheColourAskedFor)
{
    const QStringList names = glyphNames();
    // Without this, an empty list of names would let the loop below pass without checking
    // anything.
    EXPECT_THAT(names, testing::IsSupersetOf({u"tickSquare"_s, u"doc.text"_s}));
    for (const QString &name : names) {
        for (const QColor colour : {Qt::red, Qt::blue}) {
            const QImage image =
                painted([&](QPainter &painter) { paintGlyph(painter, box, name, colour, QFont::Bold); });
            EXPECT_EQ(solidColours(image), QSet{colour.rgb()}) << name.toStdString();
        }
    }
}

TEST(Glyphs, AreDrawnAtTheResolutionOfTheDevice)
{
    const auto paintInto = [](QRectF target) {
        return [target](QPainter &painter) { paintGlyph(painter, target, "search", Qt::black); };
    };
    // A 16 by 16 target at ratio 2 covers 32 by 32 device pixels, and copy counts in those, so
    // this cuts out just the glyph.
    QImage doubled = painted(paintInto({0, 0, 16, 16}), 2).copy(box.toRect());
    doubled.setDevicePixelRatio(1);
    EXPECT_EQ(doubled, painted(paintInto(box)));
}

TEST(Glyphs, DrawnAheadTheyLookAsWhenDrawnInTheirPaint)
{
    constexpr QRectF small(0, 0, 14, 14);
    const QStringList names = glyphNames();
    for (const QString &name : names)
        prepareGlyph(name, small.width(), 1, QFont::DemiBold);
    for (const QString &name : names) {
        const auto paint = [&](QPainter &painter) { paintGlyph(painter, small, name, Qt::darkCyan, QFont::DemiBold); };
        // Most were drawn ahead by now, and some are taken while being drawn; the second is drawn in its paint.
        const QImage ahead = painted(paint);
        // Otherwise the second paint could reuse the picture that the first one left in the cache.
        QPixmapCache::clear();
        EXPECT_EQ(ahead, painted(paint)) << name.toStdString();
    }
}

TEST(DrawingAhead, IsTakenOnceWaitingForItIfNeedBeAndNeverDrawnAgain)
{
    std::promise<void> begun;
    std::promise<void> allowed;
    int drawings = 0;
    // This captures locals by reference, so it has to finish before the test returns. A second run
    // would also throw, as a promise can be set only once.
    const auto drawing = [&] {
        ++drawings;
        begun.set_value();
        allowed.get_future().wait();
        return QImage(3, 2, QImage::Format_ARGB32);
    };
    drawAhead(u"test picture"_s, drawing);
    begun.get_future().wait();
    // Taking the drawing may block this thread until it is finished, so another thread has to let
    // it go on.
    std::thread later([&] { allowed.set_value(); });
    const std::optional<QImage> taken = takeDrawing(u"test picture"_s);
    later.join();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->size(), QSize(3, 2));

    EXPECT_FALSE(takeDrawing(u"test picture"_s));
    // The name was already taken, so this drawing must not run; if it did, the final count would
    // exceed 1.
    drawAhead(u"test picture"_s, [&] { return ++drawings, QImage(); });
    EXPECT_FALSE(takeDrawing(u"never asked for"_s));
    // Whatever was drawn in place, the drawing threads leave for good.
    drawAhead(u"never asked for"_s, [&] { return ++drawings, QImage(); });
    EXPECT_FALSE(takeDrawing(u"never asked for"_s));
    EXPECT_EQ(drawings, 1);
}

TEST(Glyphs, AnUnknownNameDoesNotGoUnnoticed)
{
    // Forking copies only the calling thread, so with other threads about, this style runs the
    // test afresh in a new process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEBUG_DEATH(glyphIcon("Search", Qt::black), "No glyph is named");
}

TEST(Artwork, EveryPictureExistsAndFollowsTheTheme)
{
    std::vector<std::function<void(QPainter &)>> pictures;
    // The range ends at conversations, so an enumerator added after it would not be covered.
    for (int index = 0; index <= int(DesktopEmptyArtwork::conversations); ++index)
        pictures.emplace_back(
            [index](QPainter &painter) { paintEmptyArtwork(painter, box, DesktopEmptyArtwork(index)); });
    // Without a fallback symbol, a missing picture would be blank in both themes.
    for (const QString name : {"EmptyResume", "ArtVoiceWave", "ProfileCareer", "ProfilePrep", "ProfilePlan"})
        pictures.emplace_back([name](QPainter &painter) { paintArtIcon(painter, box, name, {}); });
    pictures.emplace_back([](QPainter &painter) { paintArtIcon(painter, box, "NoSuchPicture", "folder"); });

    for (const auto &picture : pictures) {
        DesktopAppearance::apply("dark");
        const QImage dark = painted(picture);
        DesktopAppearance::apply("light");
        EXPECT_NE(painted(picture), dark) << &picture - pictures.data();
    }
}

TEST(Artwork, DrawnAheadItLooksAsWhenDrawnInItsPaint)
{
    const auto illustration = [](QPainter &painter) { paintEmptyArtwork(painter, box, DesktopEmptyArtwork::jobs); };
    const auto icon = [](QPainter &painter) { paintArtIcon(painter, box, "ProfilePlan", {}); };
    for (const QString theme : {"light", "dark"}) {
        DesktopAppearance::apply(theme);
        QPixmapCache::clear();
        prepareEmptyArtwork(DesktopEmptyArtwork::jobs, box.size(), 1);
        prepareArtIcon("ProfilePlan", box.size(), 1);
        const QImage aheadIllustration = painted(illustration);
        const QImage aheadIcon = painted(icon);
        QPixmapCache::clear();
        EXPECT_EQ(aheadIllustration, painted(illustration)) << theme.toStdString();
        EXPECT_EQ(aheadIcon, painted(icon)) << theme.toStdString();
    }
    // The theme outlives the test, so it is not left at dark for those that follow.
    DesktopAppearance::apply("system");
}

TEST(Artwork, IsInferredFromTheFirstRuleThatASymbolMeets)
{
    using enum DesktopEmptyArtwork;
    // The pairs tell close symbols apart: "doc.text" gives resumes but "doc.text.fill" documents,
    // and two symbols ending in "badge.plus" differ by what precedes it.
    const std::map<QString, DesktopEmptyArtwork> examples{
        {"waveform.badge.Magnifyingglass", search},
        {"doc.text", resumes},
        {"doc.text.fill", documents},
        {"rectangle.stack.badge.plus", questions},
        {"folder.badge.plus", conversations},
        {"", documents},
    };
    for (const auto &[symbol, artwork] : examples)
        EXPECT_EQ(inferredArtwork(symbol), artwork) << symbol.toStdString();
}

TEST(Brand, TheBubbleIsCentredAndNeverStretched)
{
    // The full height of 540 is used with a width of 564, leaving (1128 - 564) / 2 = 282 on either
    // side.
    EXPECT_EQ(bubbleShape({0, 0, 1128, 540}).boundingRect().toRect(), QRect(282, 0, 564, 540));
}

} // namespace
