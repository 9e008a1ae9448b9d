/*
 * Checks which faces draw a text, whether a repainted line looks like a new one, and whether the
 * program's own FcFontMatch, FcConfigSubstitute and FcFontList answer as fontconfig's do. Those
 * comparisons hand both functions the same question and compare the results value by value.
 * Counters tell whether an answer was one prepared by preloadFontCatalog, whose thread must be
 * joined before they mean anything. Fontconfig's current configuration is shared by the whole
 * process, so a test that adds a font clears it again at its end.
 */
#include "Design/Font.h"
#include "Design/TextLines.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <cstring>
#include <functional>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

using namespace Qt::StringLiterals;
using namespace ui;

namespace {

/// The families that draw `text`, sorted.
QStringList familiesDrawing(const QString &text, const QFont &font)
{
    // The text is laid out as a single line without a width. Each glyph run has one raw font, so
    // every fallback face that was needed turns up as a run of its own.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families.append(run.rawFont().familyName());
    // Sorting makes the result independent of the order of the scripts in the text, and of how
    // often the faces alternate.
    families.sort();
    families.removeDuplicates();
    return families;
}

TEST(Fonts, EachScriptIsDrawnInItsOwnFace)
{
    struct Case {
        double size;
        Weight weight;
        Typeface typeface;
        QString text;
        QString family;
    };
    // Each text must come from exactly one family: a single glyph taken from a fallback adds a
    // second name and fails the comparison.
    const QList<Case> cases{
        {13, Weight::Regular, Typeface::Sans, u"Interview"_s, u"Inter"_s},
        {22, Weight::Semibold, Typeface::Sans, u"Interview"_s, u"Inter"_s},
        {13, Weight::Regular, Typeface::Sans, u"面试准备"_s, u"Noto Sans CJK SC"_s},
        {17, Weight::Bold, Typeface::Sans, u"面试准备"_s, u"Noto Sans CJK SC"_s},
        {13, Weight::Regular, Typeface::Sans, u"😀"_s, u"Noto Color Emoji"_s},
        {13, Weight::Regular, Typeface::Monospace, u"return 0;"_s, u"DejaVu Sans Mono"_s},
        {13, Weight::Regular, Typeface::Monospace, u"面试"_s, u"Noto Sans Mono CJK SC"_s},
        {20, Weight::Semibold, Typeface::Serif, u"面试"_s, u"Noto Serif CJK SC"_s},
    };
    for (const Case &each : cases)
        EXPECT_EQ(
            familiesDrawing(each.text, themeFont(each.size, each.weight, each.typeface)), QStringList{each.family})
            << each.text.toStdString() << " at " << each.size;

    EXPECT_EQ(familiesDrawing(u"Ask 面试 😀"_s, themeFont()),
        (QStringList{u"Inter"_s, u"Noto Color Emoji"_s, u"Noto Sans CJK SC"_s}));
}

/// Each installed face asked as Qt asks when it makes an engine: the face's first family, its file and index, a size
/// in pixels. The pattern is `ask`'s to change and is destroyed after it.
void askEachFaceAsQtDoes(std::initializer_list<double> sizes,
    const std::function<void(const FcChar8 *file, double pixels, FcPattern *asked)> &ask)
{
    // Null stands for the current configuration. The set belongs to it and must not be destroyed
    // here.
    const FcFontSet *faces = FcConfigGetFonts(nullptr, FcSetSystem);
    // With hardly any fonts installed, the comparisons made for each face would prove little.
    ASSERT_GT(faces->nfont, 10);
    for (int at = 0; at < faces->nfont; ++at) {
        FcChar8 *family = nullptr;
        FcChar8 *file = nullptr;
        int index = 0;
        // The family and file strings belong to the face's pattern and are only borrowed, so they
        // are not freed.
        ASSERT_EQ(FcPatternGetString(faces->fonts[at], FC_FAMILY, 0, &family), FcResultMatch);
        ASSERT_EQ(FcPatternGetString(faces->fonts[at], FC_FILE, 0, &file), FcResultMatch);
        FcPatternGetInteger(faces->fonts[at], FC_INDEX, 0, &index);
        for (const double pixels : sizes) {
            // Holds only what is asked, with no weight or slant. The null at the end closes the
            // argument list, and the pattern keeps its own copies of the strings.
            FcPattern *asked = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_FILE, FcTypeString, file,
                FC_INDEX, FcTypeInteger, index, FC_PIXEL_SIZE, FcTypeDouble, pixels, nullptr);
            ask(file, pixels, asked);
            FcPatternDestroy(asked);
        }
    }
}

TEST(Fonts, AFontEnginesMatchAmongItsFilesFacesAnswersAsAMatchAmongAll)
{
    using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);
    // RTLD_DEFAULT finds the first definition in the process, the one that calls from libraries
    // resolve to. RTLD_NEXT looks only behind the object that holds this code and so reaches
    // fontconfig's. If both were the same, the test would compare a function with itself.
    const auto ours = reinterpret_cast<Match>(dlsym(RTLD_DEFAULT, "FcFontMatch"));
    const auto fontconfigs = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    ASSERT_NE(ours, fontconfigs) << "The program's own match is not the one that Qt calls.";

    int compared = 0;
    askEachFaceAsQtDoes({9.0, 13.0, 40.0}, [&](const FcChar8 *file, double pixels, FcPattern *asked) {
        // Fontconfig expects both substitutions before a match. They are done once, so the two
        // functions get the very same pattern.
        FcConfigSubstitute(nullptr, asked, FcMatchPattern);
        FcDefaultSubstitute(asked);
        FcResult result = FcResultNoMatch;
        FcPattern *matched = ours(nullptr, asked, &result);
        FcPattern *expected = fontconfigs(nullptr, asked, &result);
        ASSERT_TRUE(matched && expected);
        EXPECT_TRUE(FcPatternEqual(matched, expected)) << file << " at " << pixels;
        // Each match returns a new pattern that belongs to the caller.
        FcPatternDestroy(matched);
        FcPatternDestroy(expected);
        ++compared;
    });
    // Three sizes for each face. A failed ASSERT leaves only the callback, before the count goes
    // up, so the total would then come out short.
    EXPECT_EQ(compared, 3 * FcConfigGetFonts(nullptr, FcSetSystem)->nfont);
}

/// Each value of `pattern` as text, with its binding.
std::vector<std::string> valuesOf(const FcPattern *pattern)
{
    // The binding is written out beside each value because a strong and a weak value weigh
    // differently in a later match, even when they read the same.
    std::vector<std::string> values;
    FcPatternIter each;
    FcPatternIterStart(pattern, &each);
    // The iterator stays valid past the end: only the step says where that is.
    for (bool more = FcPatternIterIsValid(pattern, &each); more; more = FcPatternIterNext(pattern, &each)) {
        const std::string object = FcPatternIterGetObject(pattern, &each);
        for (int id = 0; id < FcPatternIterValueCount(pattern, &each); ++id) {
            FcValue value;
            FcValueBinding binding = FcValueBindingWeak;
            FcPatternIterGetValue(pattern, &each, id, &value, &binding);
            // FcNameUnparse writes whole patterns, so each value is put into one of its own.
            // Adding it makes a copy, and destroying this pattern leaves the value in the original
            // untouched.
            FcPattern *alone = FcPatternCreate();
            FcPatternAdd(alone, object.c_str(), value, FcTrue);
            FcChar8 *text = FcNameUnparse(alone);
            // The text is copied into the string before it is freed below.
            values.push_back(object + " " + std::to_string(binding) + " " + reinterpret_cast<const char *>(text));
            FcStrFree(text);
            FcPatternDestroy(alone);
        }
    }
    return values;
}

TEST(Fonts, ARepaintedLineLooksAsALinePaintedAnew)
{
    struct Case {
        QString text;
        Qt::Alignment alignment;
        QColor colour;
    };
    const QList<Case> cases{
        {u"Search jobs, companies or places"_s, Qt::AlignLeft, QColor(0x6b, 0x72, 0x80)},
        {u"搜索岗位、公司或地点 gjpqy"_s, Qt::AlignHCenter, QColor(255, 255, 255, 140)},
        {u"Ask anything about this interview, then press Return"_s, Qt::AlignRight, QColor(200, 30, 30)},
    };
    // The box ends at 307 by 29 within a picture of 320 by 34 and starts away from the corner, so
    // a kept line that is put back at the wrong place shows up.
    const QRect box(7, 5, 300, 24);
    for (const Case &each : cases) {
        // Both ways of painting start from the same background, font and pen, so a difference can
        // come only from the line itself.
        const auto paint = [&](const std::function<void(QPainter &)> &line) {
            QImage picture(320, 34, QImage::Format_ARGB32_Premultiplied);
            picture.fill(QColor(0x20, 0x24, 0x30));
            QPainter painter(&picture);
            painter.setFont(themeFont(13));
            painter.setPen(each.colour);
            line(painter);
            return picture;
        };
        // New for each case, so that its first paint has nothing kept to copy.
        RepaintedLine repainted;
        const QImage anew = paint([&](QPainter &painter) { paintLine(painter, box, each.text, each.alignment); });
        // The second paint copies what the first drew.
        for (int paints = 0; paints < 2; ++paints) {
            const QImage kept =
                paint([&](QPainter &painter) { repainted.paint(painter, box, each.text, each.alignment); });
            int inked = 0;
            int apart = 0;
            for (int y = 0; y < anew.height(); ++y) {
                for (int x = 0; x < anew.width(); ++x) {
                    const QColor a = anew.pixelColor(x, y);
                    const QColor b = kept.pixelColor(x, y);
                    // Counts the pixels that differ from the background. Two empty pictures would
                    // agree perfectly, so a minimum of ink is required below.
                    inked += a != QColor(0x20, 0x24, 0x30) ? 1 : 0;
                    // Keeps the largest difference in any one colour channel over the whole
                    // picture.
                    apart = std::max({apart, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                        std::abs(a.blue() - b.blue())});
                }
            }
            EXPECT_GT(inked, 100) << each.text.toStdString();
            // The pictures need not agree bit for bit: a channel may be off by up to 3 of 255.
            EXPECT_LE(apart, 3) << each.text.toStdString() << ", paint " << paints;
        }
    }
}

TEST(Fonts, AnEngineOfAForeseenFaceAndSizeTakesTheAnswerThatTheRulesGive)
{
    using Substitute = FcBool (*)(FcConfig *, FcPattern *, FcMatchKind);
    const auto ours = reinterpret_cast<Substitute>(dlsym(RTLD_DEFAULT, "FcConfigSubstitute"));
    const auto fontconfigs = reinterpret_cast<Substitute>(dlsym(RTLD_NEXT, "FcConfigSubstitute"));
    ASSERT_NE(ours, fontconfigs) << "The program's own substitution is not the one that Qt calls.";

    const int weights[] = {static_cast<int>(Weight::Regular), static_cast<int>(Weight::Bold)};
    // join() waits until the reading ahead is done; without it the counts below would depend on
    // timing.
    preloadFontCatalog({.faces = {{.family = "Inter",
                                      .weights = {weights[0], weights[1]},
                                      .italicWeights = {weights[0]},
                                      .pixelSizes = {13, 20}},
                            {.family = "Noto Sans CJK SC", .weights = {weights[0]}, .pixelSizes = {13}}}})
        .join();

    using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);
    const auto fontconfigsMatch = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    // The face that the engine's match gives, and the options it is drawn with, as fontconfig's own match gives them.
    const auto matchedAsFontconfigs = [&](FcPattern *asked) {
        // Changes the pattern it is given, so the caller must have finished comparing that pattern
        // and must have run the rules on it first.
        FcDefaultSubstitute(asked);
        FcResult result = FcResultNoMatch;
        FcResult expectedResult = FcResultNoMatch;
        // Called by its plain name, this is the program's own match; the next line asks
        // fontconfig's with the same pattern.
        FcPattern *matched = FcFontMatch(nullptr, asked, &result);
        FcPattern *expected = fontconfigsMatch(nullptr, asked, &expectedResult);
        // The null checks come first because valuesOf reads its pattern without one. The result
        // codes must agree as well as the values and their bindings.
        const bool same = matched && expected && result == expectedResult && valuesOf(matched) == valuesOf(expected);
        for (FcPattern *pattern : {matched, expected}) {
            if (pattern)
                FcPatternDestroy(pattern);
        }
        return same;
    };

    // Each face asked as Qt asks, at sizes foreseen and not: the rules' own answer and fontconfig's own match either
    // way, taken ahead only for those foreseen.
    int foreseen = 0;
    int matchedAhead = 0;
    askEachFaceAsQtDoes({13.0, 14.0, 20.0}, [&](const FcChar8 *file, double pixels, FcPattern *asked) {
        // Copied before any rule has run, so both substitutions start from the same question.
        FcPattern *expected = FcPatternDuplicate(asked);
        // The counters run on through the whole process, so only the difference made by this one
        // question is added up.
        const int answeredBefore = foreseenFontAnswers();
        const int matchedBefore = foreseenFontMatches();
        ASSERT_TRUE(ours(nullptr, asked, FcMatchPattern));
        ASSERT_TRUE(fontconfigs(nullptr, expected, FcMatchPattern));
        EXPECT_EQ(valuesOf(asked), valuesOf(expected)) << file << " at " << pixels;
        EXPECT_TRUE(FcPatternEqual(asked, expected)) << file << " at " << pixels;
        foreseen += foreseenFontAnswers() - answeredBefore;
        EXPECT_TRUE(matchedAsFontconfigs(asked)) << file << " at " << pixels;
        matchedAhead += foreseenFontMatches() - matchedBefore;
        FcPatternDestroy(expected);
    });
    // Inter's regular, bold and italic at two sizes, and the Chinese regular at one.
    EXPECT_EQ(foreseen, 7);
    // Size 14 is asked of every face but was not announced, so it adds nothing: three styles of
    // Inter at 13 and 20 make 6, and the one Chinese face at 13 makes 7.
    EXPECT_EQ(matchedAhead, 7);

    // And Qt's engines ask just that: a foreseen face and size, made first here, takes the answers, upright or italic.
    const int answeredBefore = foreseenFontAnswers();
    const int matchedBefore = foreseenFontMatches();
    // Asking for the height makes Qt create the engine. Qt keeps engines, so a font already used
    // at this size and weight would not ask fontconfig again and the counters would stand still.
    EXPECT_GT(QFontMetricsF(themeFont(20, Weight::Bold)).height(), 0);
    EXPECT_EQ(foreseenFontAnswers(), answeredBefore + 1);
    EXPECT_EQ(foreseenFontMatches(), matchedBefore + 1);
    QFont emphasis = themeFont(20);
    emphasis.setItalic(true);
    EXPECT_GT(QFontMetricsF(emphasis).height(), 0);
    // Counted from the same start as the bold face, so the italic one adds exactly one more.
    EXPECT_EQ(foreseenFontAnswers(), answeredBefore + 2);
    EXPECT_EQ(foreseenFontMatches(), matchedBefore + 2);

    // A font added since may be the better match: the match is fontconfig's own then, worked out again.
    // Inter's regular at 13, foreseen.
    FcPattern *interAt13 = nullptr;
    // The pattern asked names only family, file, index and size. Weight and slant are therefore
    // looked up by listing the faces of that file.
    askEachFaceAsQtDoes({13.0}, [&](const FcChar8 *file, double, FcPattern *asked) {
        FcPattern *query = FcPatternBuild(nullptr, FC_FILE, FcTypeString, file, nullptr);
        FcObjectSet *wanted = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
        FcFontSet *face = FcFontList(nullptr, query, wanted);
        FcChar8 *family = nullptr;
        int weight = 0;
        int slant = -1;
        // Takes the first face that fits and passes over files that hold several. The pattern is
        // duplicated because the one asked is destroyed after the callback.
        if (!interAt13 && face && face->nfont == 1
            && FcPatternGetString(face->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch
            && FcPatternGetInteger(face->fonts[0], FC_WEIGHT, 0, &weight) == FcResultMatch
            && FcPatternGetInteger(face->fonts[0], FC_SLANT, 0, &slant) == FcResultMatch
            && std::strcmp(reinterpret_cast<const char *>(family), "Inter") == 0 && weight == FC_WEIGHT_REGULAR
            && slant == FC_SLANT_ROMAN)
            interAt13 = FcPatternDuplicate(asked);
        if (face)
            FcFontSetDestroy(face);
        FcObjectSetDestroy(wanted);
        FcPatternDestroy(query);
    });
    ASSERT_TRUE(interAt13);
    // Points into interAt13, which therefore has to live until the file has been copied.
    FcChar8 *file = nullptr;
    ASSERT_EQ(FcPatternGetString(interAt13, FC_FILE, 0, &file), FcResultMatch);
    {
        // Asked before, the match is the one worked out ahead.
        FcPattern *again = FcPatternDuplicate(interAt13);
        // Proves that this question does take the prepared match, so the unchanged counter further
        // down can be put down to the added font.
        const int matchedBefore = foreseenFontMatches();
        ASSERT_TRUE(ours(nullptr, again, FcMatchPattern));
        EXPECT_TRUE(matchedAsFontconfigs(again));
        EXPECT_EQ(foreseenFontMatches(), matchedBefore + 1);
        FcPatternDestroy(again);
    }
    const QTemporaryDir folder;
    const QString copy = folder.filePath(u"added.otf"_s);
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(reinterpret_cast<const char *>(file)), copy));
    // The copy holds the same face under another path, so it competes with the installed one on
    // equal terms.
    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(copy.toUtf8().constData())));
    const int matchedBeforeAdding = foreseenFontMatches();
    ASSERT_TRUE(ours(nullptr, interAt13, FcMatchPattern));
    EXPECT_TRUE(matchedAsFontconfigs(interAt13));
    // The match was still right, but no prepared one was used for it.
    EXPECT_EQ(foreseenFontMatches(), matchedBeforeAdding);
    FcPatternDestroy(interAt13);
    // Takes the added font out of the shared configuration while its folder still exists; the
    // folder goes at the end of the test.
    FcConfigAppFontClear(nullptr);
}

TEST(Fonts, TheListOfAllFacesReadAheadIsFontconfigsOwnUntilAFontIsAdded)
{
    using List = FcFontSet *(*)(FcConfig *, FcPattern *, FcObjectSet *);
    const auto ours = reinterpret_cast<List>(dlsym(RTLD_DEFAULT, "FcFontList"));
    const auto fontconfigs = reinterpret_cast<List>(dlsym(RTLD_NEXT, "FcFontList"));
    ASSERT_NE(ours, fontconfigs) << "The program's own list is not the one that Qt calls.";

    preloadFontCatalog().join();
    // Qt's font database, made now, asks for just that list.
    const int takenBefore = fontListsTakenAhead();
    EXPECT_TRUE(QFontDatabase::families().contains(u"Inter"_s));
    EXPECT_EQ(fontListsTakenAhead(), takenBefore + 1);

    // Asked with the objects named in another order, it is fontconfig's list, face for face.
    const auto compared = [&] {
        FcObjectSet *objects =
            FcObjectSetBuild(FC_CAPABILITY, FC_LANG, FC_CHARSET, FC_SCALABLE, FC_PIXEL_SIZE, FC_INDEX, FC_FILE,
                FC_SPACING, FC_WIDTH, FC_SLANT, FC_WEIGHT, FC_FOUNDRY, FC_STYLE, FC_FAMILYLANG, FC_FAMILY, nullptr);
        // An empty pattern sets no condition, so each face is listed.
        FcPattern *all = FcPatternCreate();
        FcFontSet *listed = ours(nullptr, all, objects);
        FcFontSet *expected = fontconfigs(nullptr, all, objects);
        EXPECT_TRUE(listed && expected);
        // Stays -1 when a list is missing or the lengths differ. The loop is then skipped, and the
        // checks on the returned count fail as well.
        const int count = listed && expected && listed->nfont == expected->nfont ? listed->nfont : -1;
        for (int at = 0; at < count; ++at)
            EXPECT_TRUE(FcPatternEqual(listed->fonts[at], expected->fonts[at])) << "face " << at;
        // Both lists are destroyed here, so a list read ahead must also be handed out as a set
        // that the caller owns.
        for (FcFontSet *set : {listed, expected}) {
            if (set)
                FcFontSetDestroy(set);
        }
        FcPatternDestroy(all);
        FcObjectSetDestroy(objects);
        return count;
    };
    const int installed = compared();
    EXPECT_GT(installed, 10);
    // One for Qt's own question and one for the comparison just made, so the order of the objects
    // did not matter.
    EXPECT_EQ(fontListsTakenAhead(), takenBefore + 2);

    // A font added since, from a file of its own, is in the list, which is no longer the one read ahead.
    FcChar8 *file = nullptr;
    ASSERT_EQ(FcPatternGetString(FcConfigGetFonts(nullptr, FcSetSystem)->fonts[0], FC_FILE, 0, &file), FcResultMatch);
    const QString original = QString::fromUtf8(reinterpret_cast<const char *>(file));
    const QTemporaryDir folder;
    // Keeps the extension of the original: a file ending in ".otf" is copied to "added.otf".
    const QString copy = folder.filePath(u"added."_s + original.section(u'.', -1));
    ASSERT_TRUE(QFile::copy(original, copy));
    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(copy.toUtf8().constData())));
    // Asks for more rather than exactly one more, since the copied file may hold several faces.
    EXPECT_GT(compared(), installed);
    // Unchanged since the last comparison, so the longer list did not come from what was read
    // ahead.
    EXPECT_EQ(fontListsTakenAhead(), takenBefore + 2);
    FcConfigAppFontClear(nullptr);
}

} // namespace
