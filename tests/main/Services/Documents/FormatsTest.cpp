#include "Platform/Files.h"
#include "Services/Documents/Formats/CodePage.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/DocText.h"
#include "Services/Documents/Formats/DocxText.h"
#include "Services/Documents/Formats/FieldInstruction.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/MarkupScanner.h"
#include "Services/Documents/Formats/MimeHtml.h"
#include "Services/Documents/Formats/RtfText.h"
#include "Services/Documents/Formats/SymbolFonts.h"
#include "Services/Documents/Formats/TextBudget.h"
#include "Services/Documents/TextLimit.h"

#include "Core/TextRules.h"
#include "support/TestProcess.h"

#include <QStringEncoder>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qsizetype asked = contextTextLimit.maxChars;

struct Sample {
    QByteArray source;
    QString text;
};

TEST(RtfText, ReadsEscapesAndCodePagesAndSkipsWhatIsNotBody)
{
    const Sample samples[] = {
        {R"({\rtf1 a\par b\tab c\line \{d\}\\ \emdash e})", "a\nb\tc\n{d}\\ —e"},
        {R"({\rtf1\ansi caf\'e9 \'93x\'94})", "café “x”"},
        {R"({\rtf1\ansicpg936 \'bc\'f2\'c0\'fa ok})", "简历 ok"},
        {R"({\rtf1\ansicpg950 \'bc\'69\'be\'fa})", "履歷"},
        {R"({\rtf1\ansicpg950 \'bci\'be\'fa})", "履歷"},
        {R"({\rtf1\ansicpg1252{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset134 \'cb\'ce;}}\'e9{\f1 \'d6\'d0}\'e9})", "é中é"},
        {R"({\rtf1\deff1{\fonttbl\f0\fcharset204 A;\f1\fcharset134 B;}\'d6\'d0\f0\'c4\plain\'ce\'c4})", "中Д文"},
        {R"({\rtf1\uc2\u31616\'bc\'f2{\uc0\u21382 !}\u-26782??x})", "简历!面x"},
        {R"({\rtf1 \u-10179?\u-8576?})", "🚀"},
        {R"({\rtf1{\info{\title T}}{\*\unknown {x}}{\pict\bin3 }}{}a{\deleted b}c})", "ac"},
        // A surrogate without its other half, and a hyphen that does not break.
        {R"({\rtf1 \u-10179?x\u-8576?\u-10179?\_z})", u"\uFFFDx\uFFFD\uFFFD\u2011z"_s},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText(source, asked), text) << source.constData();
}

TEST(RtfText, ReadsTheCharacterSetsCodePageUnlessTheDocumentNamesAnother)
{
    const Sample samples[] = {
        {R"({\rtf1\mac \'f1\'f2\'f3})", "ÒÚÛ"},
        {R"({\rtf1\pc \'81ber \'a4 \'9b})", "über ñ ¢"},
        {R"({\rtf1\pca \'81ber \'9b\'b5})", "über øÁ"},
        {R"({\rtf1\ansi \'f1\'f2\'f3})", "ñòó"},
        {R"({\rtf1\mac\ansicpg1252 \'f1})", "ñ"},
        {R"({\rtf1\ansicpg1252\mac \'f1})", "ñ"},
        {R"({\rtf1\mac{\fonttbl{\f0\fcharset134 A;}}\'d6\'d0})", "中"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText(source, asked), text) << source.constData();
}

TEST(RtfText, ReadsRawTwoByteTextWhoseSecondBytesAreSyntaxCharacters)
{
    const Sample samples[] = {
        // Shift_JIS in a font of its character set: 表 95 5C, 示 8E A6, 能 94 5C, 力 97 CD, ソ 83 5C, フ 83 74,
        // ト 83 67, ボ 83 7B, マ 83 7D.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset128 M;}}\\f1 "
         "\x95\x5c\x8e\xa6\x94\x5c\x97\xcd\x83\x5c\x83\x74\x83\x67\\par "
         "\x83\x5c\\par \x83\x7b{\\f0 x}\x83\x7d}",
            "表示能力ソフト\nソ\nボxマ"},
        // Big5 in the document's code page, by a font without a character set and by none:
        // 許 B3 5C, 功 A5 5C, 蓋 BB 5C, 餐 C0 5C, 逢 B3 7B, 誓 BB 7D.
        {"{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 P;}}\\f0\\fs20 \x61\xb3\x5c\xa5\x5c\xbb\x5c\xc0\x5c\\par "
         "\xb3\x7b{\\b\\plain \xbb\x7d}}",
            "a許功蓋餐\n逢誓"},
        // GBK in a font of its character set, beside a Western one: 简 BC F2, 历 C0 FA, 籠 BB 5C, 恵 90 7B, 皚 B0 7D.
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset134 S;}}{\\f1 "
         "\xbc\xf2\xc0\xfa\xbb\x5c\\par "
         "\x90\x7b\xb0\x7d}\\'e9}",
            "简历籠\n恵皚é"},
        // Korean, whose second bytes are never syntax: 한 C7 D1, 글 B1 DB.
        {"{\\rtf1\\ansicpg949 \xc7\xd1\xb1\xdb{\\b !}}", "한글!"},
        // The first byte escaped and the second escaped too, as a control symbol, or left raw; a control word, a
        // group or its end is no part of a character, and the first byte alone is none.
        {R"({\rtf1\ansicpg932 \'95\'5c\'95\\\'83\{\'83\}})", "表表ボマ"},
        {R"({\rtf1\ansicpg932 \'96\tab x\'83{y}{\'94}z})", u"\uFFFD\tx\uFFFDy\uFFFDz"_s},
        // A line break between the two bytes, where a writer wrapped its lines: 亜 88 9F.
        {"{\\rtf1\\ansicpg932 \x95\r\n\x5c{\\'88\r\n\\'9f}\\'88\n\x9f}", "表亜亜"},
        // Each pair is one character of what a reader without Unicode is given.
        {"{\\rtf1\\ansicpg932 \\u34920\\'95\\'5c\\u12477 \x83\x5c.\\uc2\\u34920\\'95\\'5c}", "表ソ.表"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText(source, asked), text) << source.toHex(' ').constData();

    // Bytes of a font whose character set has one byte a character are read in the document's code page as before,
    // and take nothing after them.
    EXPECT_EQ(rtfText(R"({\rtf1\ansicpg936{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset2 S;}{\f2\fcharset204 R;}})"
                      R"({\f1\'b7\tab}{\f2\'c4}{\f0\'e9}\par x})",
                  asked),
        decodeCodePage("\xb7", 936) + "\tД" + decodeCodePage("\xe9", 936) + "\nx");
}

/// Only "{\*\word" marks a group to skip, and only where the reader does not know the word; the lists' definitions
/// show nothing wherever they stand.
TEST(RtfText, SkipsOnlyTheGroupsThatHoldNoText)
{
    const Sample samples[] = {
        {R"({\rtf1 {\b\*\cs7 kept} {\*\cs7 gone}{\*\bkmkstart x}{\*\footnote n}})", "kept \n\nn"},
        {R"({\rtf1{\list\listtemplateid-13{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}{\levelnumbers;}\f3})"
         R"({\listname L1;}\listid13}{\listoverride\listid13\listoverridecount0\ls1}a})",
            "a"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText(source, asked), text) << source.constData();
}

/// Hidden text (\v, to \v0 or \plain) is left out, as Word and the Word readers leave it out, in a note too.
TEST(RtfText, LeavesOutHiddenText)
{
    const Sample samples[] = {
        {R"({\rtf1 Lorem {\v This is hidden text. }ipsum \v secret\v0 dolor \v gone\plain sit.})",
            "Lorem ipsum dolor sit."},
        {R"({\rtf1 Seen{\super\chftn}{\footnote{\super\chftn} seen{\v  unseen}.}})", "Seen[1]\n\n[1] seen."},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText(source, asked), text) << source.constData();
}

/// A symbol font's characters, bytes or Unicode, are what it draws, as in the Word readers; a list's number is
/// followed by a space, as there.
TEST(RtfText, ReadsSymbolFontsAsTheyDraw)
{
    const QByteArray fonts = R"({\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}{\f2\fnil Wingdings{\*\falt Arial};})"
                             R"({\f3\fcharset2 Bullets;}})";
    const Sample samples[] = {
        {"{\\listtext\\f1 \\'b7\\tab}a", "• a"},
        {"{\\listtext\\plain\\f2 \\'a7\\tab}b{\\f2 \\u61692\\'fc}", "▪ b✓"},
        {"{\\f1 a\\u-3922?\\'ae{\\f0 a}}a", "α→→aa"},
        {"{\\f3 \\'b7}", decodeCodePage("\xb7", westernCodePage)},
        // A bullet whose font the list's definition gives, as a writer leaves it for readers that do not count lists.
        {R"({\listtext  \u-3913 ?\tab}a\par{\listtext 1.\tab}b{\f0 \u-3913 ?})", u"• a\n1. b\uF0B7"_s},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText("{\\rtf1" + fonts + source + "}", asked), text) << source.constData();
}

/// Headers and footers each once, however many sections repeat them, the notes numbered as the Word readers number
/// them, and the text of boxes where they stand, once where a drawing repeats it for older readers.
TEST(RtfText, ReadsEveryStoryInTheOrderOfTheWordReaders)
{
    const Sample samples[] = {
        {R"({\rtf1{\header A\par}{\footer F}x\sect{\headerl A\par}{\headerf B}y\par})", "A\n\nB\n\nx\ny\n\nF"},
        {R"({\rtf1 a{\super\chftn}{\footnote{\super\chftn} one}b\chftn{\footnote\ftnalt two}c\chftn{\*\footnote three}})",
            "a[1]b[i]c[2]\n\n[1] one\n[i] two\n[2] three"},
        // A mark of the writer's own is text, and the note is not numbered.
        {R"({\rtf1 a*{\footnote * own}})", "a*\n\n* own"},
        // A story within another shows nothing.
        {R"({\rtf1{\header h{\footnote n}{\header g}}b})", "h\n\nb"},
        {R"({\rtf1 a{\shp{\*\shpinst{\sp{\sn t}{\sv 1}}{\shptxt b\par c}}{\shprslt{\*\do\dptxbx{\dptxbxtext b}}}}\par d)"
         R"({\*\do\dptxbx{\dptxbxtext e\par}}f\par})",
            "a\nb\nc\nd\ne\nf\n"},
        {R"({\rtf1{\header{\shp{\*\shpinst{\shptxt h}}}}b})", "h\n\nb"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText(source, asked), text) << source.constData();
}

TEST(RtfText, RefusesDamagedAndHostileInput)
{
    const QByteArray deeplyNested = "{\\rtf1" + QByteArray(1'000'000, '{') + QByteArray(1'000'001, '}');
    for (const QByteArray &source : {QByteArray("plain"), QByteArray(R"({\rtf1 cut)"), QByteArray(R"({\rtf1 \'e)"),
             QByteArray(R"({\rtf1 \bin2000000000 x})"), deeplyNested})
        EXPECT_THROW(rtfText(source, asked), DamagedDocument) << source.left(30).constData();
}

TEST(WordMarkupText, ReadsRunsOnceAndLeavesOutInstructionsAndRemovedText)
{
    const Sample samples[] = {
        {"<w:p><w:r><w:t>a &amp;lt; &#x1F680;&#20013;</w:t><w:tab/><w:t> b</w:t><w:br/></w:r></w:p><w:p/>",
            "a &lt; 🚀中\t b\n\n\n"},
        {"<w:pPr><w:tabs><w:tab w:pos='1'/></w:tabs></w:pPr><w:t x='>'>a<!-- <b> --><![CDATA[<c>]]></w:t>", "a<c>"},
        {"<w:instrText>PAGE</w:instrText><w:del><w:br/></w:del><w:moveFrom><w:t>old</w:t></w:moveFrom><w:t>new</w:t>",
            "new"},
        {"<mc:Choice><w:t>box</w:t></mc:Choice><mc:Fallback><w:t>box</w:t></mc:Fallback>", "box"},
        {"<w:sym w:font='Symbol' w:char='F070'/><w:sym w:font='Symbol' w:char='1F070'/><w:sym w:char='zz'/>"
         "<w:sym w:font='Symbol'/><w:sym w:font='Symbol' w:char='0009'/>",
            "π"},
        {"<w:r><w:rPr><w:rFonts w:ascii='Symbol' w:hAnsi='Symbol'/></w:rPr><w:t>p&#xF0AE;</w:t></w:r>"
         "<w:r><w:rPr><w:rFonts w:hAnsi='Wingdings'/></w:rPr><w:t>&#xF0FC;</w:t></w:r><w:r><w:t>p&#xF0AE;</w:t></w:r>",
            "π→✓p\uF0AE"},
        {"<w:p><w:pPr><w:framePr w:dropCap='none' w:w='500'/></w:pPr><w:t>framed</w:t></w:p>"
         "<w:p><w:pPr><w:framePr w:dropCap='margin'/></w:pPr><w:t>T</w:t></w:p><w:p><w:t>HIS</w:t></w:p>",
            "framed\nTHIS\n"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(wordMarkupText("<w:document>" + source + "</w:document>", asked), text) << source.constData();

    EXPECT_THROW(wordMarkupText("<w:document><w:t>cut</w:t>", asked), DamagedDocument);
    EXPECT_THROW(wordMarkupText("<!DOCTYPE d [<!ENTITY e 'x'>]><w:document><w:t>&e;</w:t></w:document>", asked),
        DamagedDocument);
}

TEST(FieldText, ShowsADisplayTextOrAPhoneticGuidesBaseAndNothingOfOtherFields)
{
    const std::pair<const char16_t *, std::optional<QString>> samples[] = {
        {u" MACROBUTTON NoMacro [Alt+R for Date] ", "[Alt+R for Date]"},
        {u"macrobutton  AcceptAllChangesShown  Click  here ", "Click  here"},
        {u"MACROBUTTON NoMacro", ""},
        {uR"(EQ \* jc2 \* "Font:MS Mincho" \* hps11 \o\ad(\s\up 10(とうきょう),東京))", "東京"},
        // The list separator of another language, the base first, and an escaped parenthesis in the base.
        {uR"( eq \o\ac(\s\up 9(lín);林) )", "林"},
        {uR"(EQ \o(a\(b\),\s\up 8(x)))", "a(b)"},
        {uR"(EQ \f(1,2))", std::nullopt},
        {uR"(EQ \o)", std::nullopt},
        {u" PAGE ", std::nullopt},
        {u"HYPERLINK \"https://example.com\"", std::nullopt},
    };
    for (const auto &[instruction, text] : samples)
        EXPECT_EQ(fieldText(QStringView(instruction)), text) << QStringView(instruction).toString().toStdString();
}

TEST(WordMarkupText, ShowsTheTextOfFieldsThatShowTheirInstructionInPlaceOfAnyResult)
{
    const auto field = [](const char *instruction, const char *result) {
        return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>" + QByteArray(instruction)
            + "</w:instrText></w:r>"
            + (result ? "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>" + QByteArray(result)
                        + "</w:t></w:r>"
                      : QByteArray())
            + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    };
    const Sample samples[] = {
        {"<w:p>" + field("MACROBUTTON NoMacro [Name]", nullptr) + "</w:p>", "[Name]\n"},
        {"<w:p>" + field("MACROBUTTON NoMacro [Name]", "old") + "<w:r><w:t>.</w:t></w:r></w:p>", "[Name].\n"},
        {"<w:p><w:fldSimple w:instr=\" MACROBUTTON NoMacro [Date] \"><w:r><w:t>old</w:t></w:r></w:fldSimple>"
         "<w:fldSimple w:instr=\"MACROBUTTON x [Title]\"/></w:p>",
            "[Date][Title]\n"},
        // The instruction in two runs, and a field nested in another's result.
        {"<w:p>" + field("EQ \\o\\ad(\\s\\up 10(</w:instrText><w:instrText>とうきょう),東京)", nullptr)
                + field("PAGE", "3") + "</w:p>",
            "東京3\n"},
        {"<w:p>" + field("REF x", ("a</w:t></w:r>" + field("MACROBUTTON m [b]", "c") + "<w:r><w:t>d").constData())
                + "</w:p>",
            "a[b]d\n"},
        // A hidden field shows nothing, and an end without a beginning ends nothing.
        {"<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:fldChar w:fldCharType=\"begin\"/><w:instrText>MACROBUTTON m [x]"
         "</w:instrText><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
         "<w:r><w:t>y</w:t></w:r></w:p>",
            "y\n"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(wordMarkupText("<w:document>" + source + "</w:document>", asked), text) << source.constData();

    // However deep fields nest, they end.
    const QByteArray deep = QByteArray("<w:fldChar w:fldCharType=\"begin\"/>").repeated(1000)
        + "<w:instrText>MACROBUTTON m x</w:instrText>" + QByteArray("<w:fldChar w:fldCharType=\"end\"/>").repeated(1000)
        + "<w:t>after</w:t>";
    EXPECT_TRUE(
        wordMarkupText("<w:document><w:p><w:r>" + deep + "</w:r></w:p></w:document>", asked).endsWith("after\n"));
}

TEST(SavedPage, FindsThePageOfAMessageAndUndoesItsTransferEncoding)
{
    const QByteArray head = "MIME-Version: 1.0\r\nContent-Type: multipart/related;\r\n\tboundary=\"b1\"\r\n\r\n"
                            "--b1\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\niVBORw0K\r\n";
    const struct {
        QByteArray message;
        bool isWhole;
        QByteArray html;
        QByteArray charset;
        bool pageIsWhole;
    } samples[] = {
        {head
                + "--b1\r\nContent-Type: text/html; charset=\"gb2312\"\r\nContent-Transfer-Encoding: quoted-printable"
                  "\r\n\r\n<p a=3D1>=D6=D0=\r\n=CE=C4 =3 x=\r\n</p>\r\n--b1--\r\n",
            true, "<p a=1>\xD6\xD0\xCE\xC4 =3 x</p>\r\n", "gb2312", true},
        // In a part of alternatives, folded headers in another case, and base64 in lines.
        {"mime-version: 1.0\nCONTENT-TYPE: multipart/alternative; boundary=outer\n\n--outer\ncontent-type: "
         "text/plain\n\nplain\n--outer\nContent-Type: multipart/related;\n boundary=inner\n\n--inner\nContent-Type:"
         " text/html;\n charset=utf-8\nContent-Transfer-Encoding: BASE64\n\nPGI+\nw6k8L2I+\n--inner--\n--outer--\n",
            true, "<b>é</b>", "utf-8", true},
        // A beginning leaves out an escape or a group that it cuts, and tells that the page is not all there.
        {head + "--b1\r\nContent-Type: text/html\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n<p>=C3=A9=C",
            false, "<p>\xC3\xA9", "", false},
        {head + "--b1\r\nContent-Type: text/html\r\nContent-Transfer-Encoding: base64\r\n\r\nPGI+w6", false, "<b>", "",
            false},
        {"Content-Type: text/html; charset=windows-1252\r\n\r\n<p>caf\xE9</p>", true, "<p>caf\xE9</p>", "windows-1252",
            true},
    };
    for (const auto &[message, isWhole, html, charset, pageIsWhole] : samples) {
        const std::optional<SavedPage> page = savedPage(message, isWhole);
        ASSERT_TRUE(page) << message.constData();
        EXPECT_EQ(page->html, html) << message.constData();
        EXPECT_EQ(page->charset, charset) << message.constData();
        EXPECT_EQ(page->isWhole, pageIsWhole) << message.constData();
    }

    EXPECT_TRUE(isMimeMessage("MIME-Version: 1.0\r\n"));
    EXPECT_FALSE(isMimeMessage("<html>"));
    EXPECT_FALSE(isMimeMessage("<p>a: b</p>"));
    EXPECT_FALSE(savedPage(head + "--b1--\r\n", true));
    EXPECT_FALSE(savedPage("Content-Type: text/plain\r\n\r\n<p>", true));
    // Parts nested deeper than any saved page's are not followed.
    const auto nested = [](int depth) {
        QByteArray message = "Content-Type: text/html\r\n\r\n<p>deep</p>";
        for (int n = 0; n < depth; ++n) {
            const QByteArray boundary = "b" + QByteArray::number(n);
            message =
                "Content-Type: multipart/related; boundary=" + boundary + "\r\n\r\n--" + boundary + "\r\n" + message;
        }
        return message;
    };
    EXPECT_TRUE(savedPage(nested(3), true));
    EXPECT_FALSE(savedPage(nested(10), true));
}

TEST(SymbolFonts, ReadsEachFontsCodesInEitherRangeAndOtherCodesAsGiven)
{
    const struct {
        const char16_t *font;
        char16_t code;
        QString text;
    } samples[] = {
        {u"Symbol", 0xF0AE, "→"},
        {u"Symbol", 0x00AE, "→"},
        {u"Symbol", 0xF02D, "−"},
        {u"Symbol", 0xF070, "π"},
        {u"Symbol", 0xF0B7, "•"},
        {u"Symbol", 0xF0E6, "⎛"},
        {u"Symbol", 0x2192, "→"},
        {u"Wingdings", 0xF028, "☎"},
        {u"Wingdings", 0x002A, "✉"},
        {u"Wingdings", 0xF0FC, "✓"},
        {u"Wingdings", 0xF0B7, "🕐"},
        {u"wingdings", 0xF0FF, QString(QChar(0xF0FF))},
        {u"Wingdings 2", 0xF050, "✓"},
        {u"Wingdings 3", 0xF075, "▶"},
        {u"Webdings", 0xF061, "✔"},
        {u"Zapf Dingbats", 0xF048, "★"},
        {u"ZapfDingbats", 0x0033, "✓"},
        {u"Arial", 0xF0AE, QString(QChar(0xF0AE))},
        {u"Arial", 0x0041, "A"},
        {u"Symbol", 0x0009, ""},
        {u"Symbol", 0xD83D, ""},
    };
    for (const auto &[font, code, text] : samples)
        EXPECT_EQ(symbolCharacter(QStringView(font), code), text)
            << QStringView(font).toString().toStdString() << ' ' << int(code);

    EXPECT_TRUE(isSymbolFont(u" Wingdings  2"));
    EXPECT_FALSE(isSymbolFont(u"Symbola"));
    EXPECT_EQ(symbolText(u"Symbol", u"a\t\uF0AE 🚀"), "α\t→ 🚀");
    EXPECT_EQ(symbolText(u"Calibri", u"a\uF0AE"), "a\uF0AE");
}

/// A binary Word file whose information block can be changed in place: LibreOffice writes the stream that holds it
/// in one run of sectors.
class WordFile {
public:
    explicit WordFile(const char *name) : bytes(readFile(testFile(u"main/Services/Documents/fixtures/word/"_s + name)))
    {
        for (qsizetype sector = 512; sector < bytes.size(); sector += 512) {
            if (bytes.mid(sector, 2) == "\xEC\xA5") {
                block = sector;
                break;
            }
        }
        EXPECT_GT(block, 0);
    }

    qsizetype longAt(qsizetype index) const { return block + 0x22 + 2 * 14 + 2 + 4 * index; }
    qsizetype pairAt(qsizetype index) const { return longAt(22) + 2 + 8 * index; }
    quint32 value(qsizetype at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }

    WordFile with(qsizetype at, quint32 value) const
    {
        WordFile changed = *this;
        qToLittleEndian(value, changed.bytes.data() + at);
        return changed;
    }

    QByteArray bytes;
    qsizetype block = 0;
};

/// The text with each of these replaced.
QString edited(QString text, std::initializer_list<std::pair<QString, QString>> changes)
{
    for (const auto &[from, to] : changes) {
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(from, to);
    }
    return text;
}

TEST(DocText, ReadsTheBodyWithoutWhatIsDamagedAndRefusesOnlyAnUnreadableBody)
{
    const WordFile resume("whole-resume.doc");
    ASSERT_EQ(resume.value(resume.longAt(3)), 130u) << "the main story's length";
    const QString whole = docText(resume.bytes, asked);
    const QString header = "Jane Doe\tSenior Software Engineer\n\n", footer = "\n\nReferences on request",
                  box = "+86 138 0013 8000\njane.doe@example.com\n", note = "\n\n[1] Since 2019.",
                  reference = "tools[1].", lastItem = "• 中文与英文";
    const QString unnumbered = edited(whole,
        {{"1 Experience\n1.1 Quorvanta", "Experience\nQuorvanta"},
            {"2 Skills\n• C++ and Qt\n• ", "Skills\nC++ and Qt\n"}});

    // Each structure lies outside the table stream, or is longer than it, in turn: it is lost, and no more.
    const std::pair<qsizetype, QString> damages[] = {
        {1, whole}, // the styles, which set nothing here that the text shows
        {2, edited(whole, {{reference, "tools."}, {"[1] Since", "Since"}})}, // the notes' references
        {3, edited(whole, {{reference, "tools."}, {note, ""}})},             // the notes' texts
        {11, edited(whole, {{header, ""}, {footer, ""}})},                   // the headers and footers
        {12, edited(whole, {{"viewer, and", "viewer, badly, and"}})},        // the runs of characters: deletions
        {13, unnumbered},                                                    // the runs of paragraphs: lists
        {15, whole},                                                         // the fonts
        {40, edited(whole, {{box, ""}, {lastItem, lastItem + u'\n' + box.chopped(1)}})}, // the shapes
        {56, edited(whole, {{box, ""}})},                                                // the text boxes
        {73, unnumbered},                                                                // the lists
        {74, unnumbered},                                                                // the lists' overrides
    };
    for (const auto &[table, text] : damages) {
        ASSERT_NE(resume.value(resume.pairAt(table) + 4), 0u) << table;
        for (const quint32 offset : {0x7FFF'FFF0u, 0xFFFF'FFFFu})
            EXPECT_EQ(docText(resume.with(resume.pairAt(table), offset).bytes, asked), text) << table;
        EXPECT_EQ(docText(resume.with(resume.pairAt(table) + 4, 0xFFFF'FFF0u).bytes, asked), text) << table;
    }
    // So are the other stories, where their lengths cannot all be in the stream.
    const QString body = edited(whole, {{header, ""}, {footer, ""}, {box, ""}, {note, ""}, {reference, "tools."}});
    for (const qsizetype story : {4, 5, 9})
        EXPECT_EQ(docText(resume.with(resume.longAt(story), 0x7FFF'FFFFu).bytes, asked), body) << story;

    // Without its pieces, or with a main story longer than its stream, there is no body to read.
    for (const quint32 offset : {0x7FFF'FFF0u, 0xFFFF'FFFFu})
        EXPECT_THROW(docText(resume.with(resume.pairAt(33), offset).bytes, asked), DamagedDocument);
    EXPECT_THROW(docText(resume.with(resume.longAt(3), 0x7FFF'FFFFu).bytes, asked), DamagedDocument);

    // Whatever any pair says, the reader reads the file or refuses it.
    for (qsizetype table = 0; table < 93; ++table) {
        for (const qsizetype half : {0, 4}) {
            for (const quint32 value : {0u, 1u, 0x0100u, 0xFFFF'FFFFu}) {
                try {
                    docText(resume.with(resume.pairAt(table) + half, value).bytes, asked);
                } catch (const DamagedDocument &) {
                }
            }
        }
    }
}

/// Word 6.0 and 95 count a character of two bytes as two positions, so each byte keeps a unit of its own.
TEST(CodePage, DecodesOneUnitForEachByte)
{
    const QChar none(0);
    const std::tuple<QByteArray, int, QString> cases[] = {
        {"caf\xe9 \x80", westernCodePage, u"café €"_s},
        {"\xca\xf0\xe8", 1251, u"Кри"_s},
        // A pair and its second half; Latin letters between.
        {"a\xb3\x7b\xb3\x5c!", 950, u"a逢"_s + none + u"許"_s + none + u"!"_s},
        // A first byte with no second, cut off or followed by a letter that cannot end a pair, is itself.
        {"\xb3\x7b\xb3", 950, u"逢"_s + none + u"\u00b3"_s},
        {"\xb3\x20\xa4\x40", 950, u"\u00b3 一"_s + none},
    };
    for (const auto &[bytes, codePage, expected] : cases)
        EXPECT_EQ(decodeCodePageByByte(bytes, codePage), expected) << bytes.toHex().constData();
}

TEST(DocText, ReadsOrRefusesAWord95FileWhateverItsBlockSays)
{
    const QByteArray file = readFile(testFile(u"main/Services/Documents/fixtures/word/old-header-footer.doc"_s));
    // The WordDocument stream is the file's first, and its block has fixed fields.
    constexpr qsizetype block = 512;
    ASSERT_EQ(file.mid(block, 2), "\xDC\xA5");
    EXPECT_TRUE(docText(file, asked).startsWith(u"Jane Doe"_s));
    for (qsizetype field = 0x18; field < 0x240; field += 2) {
        for (const quint32 value : {0u, 1u, 0x0100u, 0x7FFF'FFF0u, 0xFFFF'FFFFu}) {
            QByteArray changed = file;
            qToLittleEndian(value, changed.data() + block + field);
            try {
                docText(changed, asked);
            } catch (const DamagedDocument &) {
            }
        }
    }
}

QByteArray level(int number, const char *format, const char *text, const char *more = "")
{
    return QByteArray("<w:lvl w:ilvl=\"") + QByteArray::number(number) + "\"><w:start w:val=\"1\"/>" + more
        + "<w:numFmt w:val=\"" + format + "\"/><w:lvlText w:val=\"" + text + "\"/></w:lvl>";
}

QByteArray listed(const QByteArray &properties, const char *text)
{
    return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

QByteArray item(int numId, int level, const char *text)
{
    return listed("<w:numPr><w:ilvl w:val=\"" + QByteArray::number(level) + "\"/><w:numId w:val=\""
            + QByteArray::number(numId) + "\"/></w:numPr>",
        text);
}

QByteArray styledItem(const char *style, const char *text)
{
    return listed(QByteArray("<w:pStyle w:val=\"") + style + "\"/>", text);
}

TEST(WordMarkupText, NumbersListsFromTheirDefinitions)
{
    const QByteArray numbering = "<w:numbering>"
                                 "<w:abstractNum w:abstractNumId=\"0\">"
        + level(0, "lowerLetter", "%1)") + level(1, "lowerRoman", "(%2)")
        + level(2, "upperLetter", "%3.", "<w:suff w:val=\"space\"/>")
        + level(3, "upperRoman", "%4", "<w:suff w:val=\"nothing\"/>") + level(4, "decimalZero", "%1.%5", "<w:isLgl/>")
        + "</w:abstractNum>"
          "<w:abstractNum w:abstractNumId=\"1\">"
        + level(0, "decimal", "%1.", "<w:start w:val=\"3\"/>") + level(1, "decimal", "%1.%2")
        + "</w:abstractNum>"
          "<w:abstractNum w:abstractNumId=\"2\"><w:numStyleLink w:val=\"Steps\"/></w:abstractNum>"
          "<w:abstractNum w:abstractNumId=\"3\">"
        + level(0, "chineseCounting", "%1、", "<w:suff w:val=\"nothing\"/>") + level(1, "bullet", "\xEF\x82\xB7")
        + level(2, "bullet", "o") + level(3, "bullet", "", "<w:lvlPicBulletId w:val=\"0\"/>")
        + "</w:abstractNum>"
          "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
          "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"0\"/>"
          "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"5\"/></w:lvlOverride></w:num>"
          "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"1\"/></w:num>"
          "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"2\"/></w:num>"
          "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"3\"/></w:num>"
          "</w:numbering>";
    const QByteArray styles =
        "<w:styles>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Step\"><w:pPr><w:numPr><w:numId w:val=\"3\"/></w:numPr></w:pPr>"
        "</w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"SubStep\"><w:basedOn w:val=\"Step\"/><w:pPr><w:numPr>"
        "<w:ilvl w:val=\"1\"/></w:numPr><w:pPrChange><w:pPr><w:numPr><w:ilvl w:val=\"0\"/></w:numPr></w:pPr>"
        "</w:pPrChange></w:pPr></w:style>"
        "<w:style w:type=\"numbering\" w:styleId=\"Steps\"><w:pPr><w:numPr><w:numId w:val=\"3\"/></w:numPr></w:pPr>"
        "</w:style>"
        "</w:styles>";
    const Sample samples[] = {
        {item(1, 0, "one") + item(1, 0, "two") + item(1, 1, "deep") + item(1, 1, "deeper") + item(1, 2, "x")
                + item(1, 3, "y") + item(1, 0, "back") + item(1, 1, "again"),
            "a) one\nb) two\n(i) deep\n(ii) deeper\nA. x\nIy\nc) back\n(i) again\n"},
        {item(1, 0, "a") + item(1, 4, "legal"), "a) a\n1.1 legal\n"},
        {item(1, 0, "a") + item(1, 0, "b") + item(2, 0, "restarted") + item(2, 0, "next"),
            "a) a\nb) b\ne) restarted\nf) next\n"},
        {styledItem("Step", "first") + styledItem("SubStep", "sub") + styledItem("Step", "second"),
            "3. first\n3.1 sub\n4. second\n"},
        {item(4, 0, "linked") + item(3, 0, "same list"), "3. linked\n4. same list\n"},
        {item(5, 0, "甲") + item(5, 1, "点") + item(5, 2, "圈") + item(5, 3, "图") + item(5, 0, "乙"),
            "一、甲\n• 点\no 圈\n• 图\n二、乙\n"},
        {listed("<w:pStyle w:val=\"Step\"/><w:numPr><w:numId w:val=\"0\"/></w:numPr>", "unnumbered")
                + item(9, 0, "no such list"),
            "unnumbered\nno such list\n"},
        {listed("<w:numPr><w:numId w:val=\"3\"/></w:numPr><w:rPr><w:del w:id=\"1\"/></w:rPr>",
             "</w:t></w:r><w:del><w:r><w:delText>gone</w:delText></w:r></w:del><w:r><w:t>")
                + item(3, 0, "kept"),
            "3. kept\n"},
    };
    for (const auto &[source, text] : samples) {
        EXPECT_EQ(numberedMarkupText("<w:document>" + source + "</w:document>", numbering, styles, asked), text)
            << source.constData();
    }
}

TEST(WordMarkupText, RestartsLevelsAsTheirDefinitionsSayAndKeepsNumbersAndLabelsBounded)
{
    const QByteArray numbering = "<w:numbering><w:abstractNum w:abstractNumId=\"0\">" + level(0, "decimal", "%1")
        + level(1, "decimal", "%1.%2", "<w:lvlRestart w:val=\"0\"/>")
        + level(2, "decimal", "%1.%2.%3", "<w:lvlRestart w:val=\"1\"/>")
        + "</w:abstractNum><w:abstractNum w:abstractNumId=\"1\">"
        + level(0, "upperRoman", "%1)", "<w:start w:val=\"2000000000\"/>")
        + level(1, "lowerLetter", "%1.%2" + QByteArray(100, '-'))
        + "</w:abstractNum>"
          "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
          "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
          "</w:numbering>";
    const Sample samples[] = {
        // The second level never begins anew, and the third only after the first.
        {item(1, 0, "a") + item(1, 1, "b") + item(1, 2, "c") + item(1, 1, "d") + item(1, 2, "e") + item(1, 0, "f")
                + item(1, 1, "g") + item(1, 2, "h"),
            "1 a\n1.1 b\n1.1.1 c\n1.2 d\n1.2.2 e\n2 f\n2.3 g\n2.3.1 h\n"},
        {item(2, 0, "big") + item(2, 0, "bigger") + item(2, 1, "long"),
            "1000000) big\n1000000) bigger\n1000000.a" + QByteArray(23, '-') + " long\n"},
    };
    for (const auto &[source, text] : samples) {
        EXPECT_EQ(numberedMarkupText("<w:document>" + source + "</w:document>", numbering, {}, asked), text)
            << source.constData();
    }
}

/// A run takes its font from its own properties, else its character style, its paragraph style, the default paragraph
/// style and the document's defaults, each style with the ones it is based on.
TEST(WordMarkupText, SetsTextInTheSymbolFontThatItsStylesOrTheDefaultsName)
{
    const auto fonts = [](const char *font) {
        return "<w:rPr><w:rFonts w:ascii=\"" + QByteArray(font) + "\" w:hAnsi=\"" + font + "\"/></w:rPr>";
    };
    const auto style = [](const char *type, const char *id, const QByteArray &content) {
        return "<w:style w:type=\"" + QByteArray(type) + "\" w:styleId=\"" + id + "\">" + content + "</w:style>";
    };
    const QByteArray styles = "<w:styles><w:docDefaults><w:rPrDefault>" + fonts("Wingdings")
        + "</w:rPrDefault></w:docDefaults>"
        + style("paragraph\" w:default=\"1", "Normal", "<w:pPr><w:spacing w:after=\"0\"/></w:pPr>")
        + style("paragraph", "Greek", fonts("Symbol")) + style("paragraph", "Plain", fonts("Calibri"))
        + style("paragraph", "Loop", "<w:basedOn w:val=\"Loop\"/>") + style("character", "Icon", fonts("Wingdings"))
        + style("character", "Tick", "<w:basedOn w:val=\"Icon\"/><w:rPr><w:b/></w:rPr>")
        + style("character", "Hanzi", "<w:rPr><w:rFonts w:eastAsia=\"SimSun\"/></w:rPr>") + "</w:styles>";
    const auto paragraph = [](const char *style, const QByteArray &run) {
        return "<w:p><w:pPr><w:pStyle w:val=\"" + QByteArray(style) + "\"/><w:rPr><w:rFonts w:ascii=\"Arial\"/>"
            + "</w:rPr></w:pPr>" + run + "</w:p>";
    };
    const auto run = [](const QByteArray &properties, const char *text) {
        return "<w:r><w:rPr>" + properties + "</w:rPr><w:t>" + text + "</w:t></w:r>";
    };
    const QByteArray icon = "<w:rStyle w:val=\"Icon\"/>", tick = "<w:rStyle w:val=\"Tick\"/>";
    const QByteArray calibri = "<w:rFonts w:ascii=\"Calibri\"/>";
    const Sample samples[] = {
        // The default paragraph style sets no font, so the document's defaults give it.
        {"<w:p>" + run({}, "(") + "</w:p>", "☎\n"},
        {paragraph("Greek", run({}, "a") + run(calibri, "a") + run(icon, "(") + run(tick, "\xC3\xBC")), "αa☎✓\n"},
        {paragraph("Plain", run({}, "a") + run(tick, "*") + run("<w:rStyle w:val=\"Hanzi\"/>", "a")), "a✉a\n"},
        // A run's own fonts for East Asian text alone leave its Latin text in its style's font.
        {paragraph("Greek", run("<w:rFonts w:eastAsia=\"SimSun\"/>", "b") + run(icon, "b")), "β♌\n"},
        // A loop of styles ends, and an unknown style sets nothing.
        {paragraph("Loop", run({}, "(")) + paragraph("Unknown", run("<w:rStyle w:val=\"None\"/>", "(")), "☎\n☎\n"},
    };
    for (const auto &[source, text] : samples) {
        EXPECT_EQ(numberedMarkupText("<w:document>" + source + "</w:document>", {}, styles, asked), text)
            << source.constData();
    }
}

const QByteArray oneList = "<w:numbering><w:abstractNum w:abstractNumId=\"0\">" + level(0, "decimal", "%1.")
    + "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
const QByteArray oneStyle = "<w:styles><w:style w:type=\"paragraph\" w:styleId=\"Step\"><w:pPr><w:numPr>"
                            "<w:numId w:val=\"1\"/></w:numPr></w:pPr></w:style></w:styles>";

/// A paragraph's mark takes the properties of its own or its style, and one that is hidden runs the paragraph on into
/// the next.
TEST(WordMarkupText, RunsAParagraphWhoseMarkIsHiddenOnIntoTheNext)
{
    const QByteArray styles = "<w:styles><w:docDefaults><w:rPrDefault><w:rPr><w:vanish w:val=\"false\"/></w:rPr>"
                              "</w:rPrDefault></w:docDefaults><w:style w:type=\"paragraph\" w:styleId=\"Hidden\">"
                              "<w:rPr><w:vanish/></w:rPr></w:style></w:styles>";
    const auto paragraph = [](const QByteArray &properties, const char *text) {
        return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
    };
    const Sample samples[] = {
        {paragraph("<w:rPr><w:vanish/></w:rPr>", "Joined to ") + paragraph({}, "the next."), "Joined to the next.\n"},
        {paragraph("<w:rPr><w:specVanish/></w:rPr>", "Run-in heading. ") + paragraph({}, "Body."),
            "Run-in heading. Body.\n"},
        {paragraph("<w:pStyle w:val=\"Hidden\"/><w:rPr><w:vanish w:val=\"0\"/></w:rPr>", "hidden")
                + paragraph("<w:pStyle w:val=\"Hidden\"/>", "gone") + paragraph({}, "after"),
            "\nafter\n"},
    };
    for (const auto &[source, text] : samples) {
        EXPECT_EQ(numberedMarkupText("<w:document>" + source + "</w:document>", {}, styles, asked), text)
            << source.constData();
    }
}

/// Markup comes a step at a time, from an archive as given whole: a tag, an entity, a comment, a CDATA section or a
/// character that two steps cut reads as it does whole, at every cut.
TEST(WordMarkupText, ReadsTheSameWhereverItsStepsCutIt)
{
    const QByteArray body =
        "<w:document><w:p><w:r><w:rPr><w:rFonts w:ascii=\"Symbol\"/></w:rPr><w:t>p</w:t></w:r><w:r>"
        "<w:t xml:space=\"preserve\" w:x='a>\"b'>简历 &amp; &#x1F680;&#20013;<!-- <w:t>no</w:t> -- -->"
        "<![CDATA[<c>]] ]>中]]>&lt;</w:t></w:r></w:p><w:p><w:pPr><w:pStyle w:val=\"Step\"/></w:pPr><w:r><w:t>step"
        "</w:t></w:r></w:p></w:document>";
    const qsizetype whole = body.size() + oneList.size() + oneStyle.size();
    EXPECT_EQ(numberedMarkupText(body, oneList, oneStyle, asked, whole), "π简历 & 🚀中<c>]] ]>中<\n1. step\n");
    for (qsizetype step = 1; step < whole; ++step)
        EXPECT_EQ(numberedMarkupText(body, oneList, oneStyle, asked, step), "π简历 & 🚀中<c>]] ]>中<\n1. step\n")
            << step;
}

/// Cut short, the main part is damage wherever its steps end, and definitions only where they end inside markup.
TEST(WordMarkupText, TellsMarkupCutShortAsWholeWhereverItsStepsEnd)
{
    const QByteArray item = listed("<w:numPr><w:numId w:val=\"1\"/></w:numPr>", "one");
    const QByteArray cutBodies[] = {
        "<w:document><w:t>cut</w:t>",
        "<w:document>" + item + "</w:document",
        "<w:document>" + item + "<",
        "<w:document>" + item + "<!-- </w:document> -",
        "<w:document>" + item + "<![CDATA[</w:document>]]",
        "<w:document><w:p><w:r><w:t>a &am",
    };
    for (const QByteArray &body : cutBodies) {
        for (qsizetype step = 1; step <= body.size(); ++step)
            EXPECT_THROW(wordMarkupText(body, asked, step), DamagedDocument) << body.constData() << " " << step;
    }
    // After its end the main part is not read.
    const QByteArray ended = "<w:document>" + item + "</w:document><w:unclosed";

    const QByteArray list = oneList.chopped(QByteArray("</w:numbering>").size());
    const std::pair<QByteArray, const char *> cutLists[] = {
        {list + "<w:num", "one\n"},
        {list + "<", "one\n"},
        {list + "<!", "one\n"},
        {list + "<!-- <w:num> --", "one\n"},
        {list + "<![CDATA[ ]]", "one\n"},
        {list + "text &am", "1. one\n"},
        {list, "1. one\n"},
    };
    for (const auto &[numbering, text] : cutLists) {
        for (qsizetype step = 1; step <= numbering.size(); ++step) {
            EXPECT_EQ(numberedMarkupText(ended, numbering, {}, asked, step), text)
                << numbering.right(20).constData() << " " << step;
        }
    }
}

TEST(WordMarkupText, RefusesATagOrAnEntityLongerThanAnyDocumentHas)
{
    const QByteArray longTag = "<w:x w:y=\"" + QByteArray(longestTagBytes, 'y') + "\"/>";
    const QByteArray longEntity = "&#" + QByteArray(longestEntityBytes, '0') + "65;";
    EXPECT_THROW(wordMarkupText("<w:document>" + longTag + "</w:document>", asked), DamagedDocument);
    EXPECT_THROW(wordMarkupText("<w:document><w:t>" + longEntity + "</w:t></w:document>", asked), DamagedDocument);

    // Long attributes of the tags that Word writes, and zeros before a character's number, still read.
    const QByteArray shape = "<v:shape o:gfxdata=\"" + QByteArray(longestTagBytes - 100, 'A') + "\"/>";
    const QByteArray entity = "&#" + QByteArray(longestEntityBytes - 4, '0') + "65;";
    EXPECT_EQ(wordMarkupText("<w:document>" + shape + "<w:t>" + entity + "</w:t></w:document>", asked), "A");
}

/// White space counts only once text follows it, and NULs never do, so the reader keeps a run of them only as far as
/// it could show it: a part of a few kilobytes in the archive inflates to a run of any length.
TEST(WordMarkupText, KeepsARunOfBlankTextOnlyAsFarAsItCouldShowIt)
{
    constexpr qsizetype most = 1000;
    const std::pair<QByteArray, QString> samples[] = {
        {"<w:t>a" + QByteArray(4 << 20, ' ') + "b</w:t>", "a" + QString(most, u' ')},
        {"<w:t>a</w:t>" + QByteArray("<w:br/><w:tab/>").repeated(1 << 20) + "<w:t>b</w:t>",
            "a" + QString("\n\t").repeated(most / 2)},
        {QByteArray("<w:p/>").repeated(1 << 20) + "<w:p><w:r><w:t>b</w:t></w:r></w:p>", "b"},
        {"<w:t>a" + QByteArray("&#0;").repeated(1 << 20) + "b\r\n" + QByteArray("\r\n").repeated(1 << 20) + "c</w:t>",
            "ab" + QString(most - 1, u'\n')},
    };
    for (const auto &[source, text] : samples) {
        const QString read = wordMarkupText("<w:document>" + source + "</w:document>", most);
        EXPECT_LT(read.size(), 10 * most) << source.left(30).constData();
        EXPECT_EQ(firstCharacters(tidiedText(read), most + 1), text) << source.left(30).constData();
    }
}

TEST(HtmlText, StripsMarkupAndDecodesReferencesOnce)
{
    const Sample samples[] = {
        {"<p>a</p><P class=x>b</P><script>1 < 2</script>", " a\n b\n "},
        {"a<STYLE type=x>\np{}\n</style>b<BR />c</h2>d", "a b\nc\nd"},
        {"<script>open<style>x</style>end", " open end"},
        {"a <> b < c", "a <> b < c"},
        {"&amp;lt; &lt;b&gt;&nbsp;&quot; &#65;&NBSP;", "&lt; <b> \" A&NBSP;"},
        {"It&#8217;s &ldquo;great&rdquo; &mdash; isn&#39;t it&hellip; &copy; 2026 &euro;5",
            "It’s “great” — isn't it… © 2026 €5"},
        {"&#x4E2D;&#X6587;&#20013&#x1F600; &#0065;", "中文中😀 A"},
        {"&#0; &#xD800; &#xDFFF; &#1114112; &#99999999999999999999; &#x110000;",
            "\uFFFD \uFFFD \uFFFD \uFFFD \uFFFD \uFFFD"},
        // What the C1 controls stand for in Windows-1252.
        {"&#150;&#x93;&#x94;&#128;&#x81;", "–“”€\u0081"},
        {"&Alpha;&alpha;&thetasym;&zwnj;&apos;&Yuml;&yuml;", "Αα\u03D1\u200C'Ÿÿ"},
        // Latin-1's names may go without a semicolon, and what is no reference stays as it is.
        {"AT&T &copy 2026 &amp &eacutex &hellip &apos &notanentity; &#; &#x; & &;",
            "AT&T © 2026 & &eacutex &hellip &apos &notanentity; &#; &#x; & &;"},
        {"&lt;p&gt;not a tag&lt;/p&gt;", "<p>not a tag</p>"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(htmlText(source, asked, HtmlExtent::whole), text) << source.constData();

    // A beginning may end inside a reference, which is left out; a whole page's last one is read as any.
    for (const char *cut : {"a &am", "a &#x4E", "a &#", "a &"})
        EXPECT_EQ(htmlText(cut, asked, HtmlExtent::beginning), "a ") << cut;
    EXPECT_EQ(htmlText("a &amp", asked, HtmlExtent::whole), "a &");
}

/// A page's bytes are decoded as it says: its byte-order mark, the charset that its MIME part declares, the one in its
/// own meta element, and only then as a text file.
TEST(HtmlText, DecodesAPageInTheCharsetThatItDeclares)
{
    const QString letter = u"求职信：我在北京工作。"_s;
    const QByteArray gbk = QStringEncoder("GB18030")(letter);
    const QByteArray big5 = QStringEncoder("Big5")(u"求職信：我在台北工作。"_s);
    const auto page = [](const QByteArray &head, const QByteArray &body) {
        return "<html><head>" + head + "</head><body><p>" + body + "</p></body></html>";
    };
    struct Case {
        QByteArray bytes;
        QByteArray charset;
        QString text;
    };
    const Case cases[] = {
        {page("<meta charset=\"gbk\">", gbk), {}, letter},
        {page("<META CHARSET=GB2312 />", gbk), {}, letter},
        {page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\">", big5), {},
            u"求職信：我在台北工作。"_s},
        {page("<meta content='text/html;charset=gbk' http-equiv='content-type'>", gbk), {}, letter},
        {page("<meta charset=\"iso-8859-1\">", "caf\xE9 \x93quoted\x94"), {}, u"café “quoted”"_s},
        // The MIME part's charset comes first, a byte-order mark before both, and a label that names nothing is none.
        {page("<meta charset=\"big5\">", gbk), "gbk", letter},
        {"\xEF\xBB\xBF" + page("<meta charset=\"gbk\">", letter.toUtf8()), "big5", letter},
        {page("<meta charset=\"klingon\">", gbk), "unheard-of", letter},
        {page("<meta charset=\"utf-16\">", letter.toUtf8()), {}, letter},
    };
    for (const auto &[bytes, charset, text] : cases)
        EXPECT_EQ(htmlText(bytes, asked, charset), text) << bytes.constData();
}

/// Each reader stops soon after it has the characters asked of it, and what it has is the beginning of the whole text.
TEST(DocumentReaders, StopOnceTheyHaveTheCharactersAskedOf)
{
    const QByteArray words = QByteArray("word ").repeated(400'000);
    const QByteArray paragraphs = QByteArray("<w:p><w:r><w:t>word</w:t></w:r></w:p>").repeated(100'000);
    const std::pair<const char *, std::function<QString(qsizetype)>> readers[] = {
        {"rtf", [&](qsizetype most) { return rtfText("{\\rtf1 " + words + "}", most); }},
        {"rtf paragraphs",
            [&](qsizetype most) { return rtfText("{\\rtf1 " + QByteArray("a\\par ").repeated(500'000) + "}", most); }},
        {"rtf header", [&](qsizetype most) { return rtfText("{\\rtf1{\\header " + words + "}" + words + "}", most); }},
        {"rtf notes",
            [&](qsizetype most) {
                return rtfText("{\\rtf1 a" + QByteArray("\\chftn{\\footnote word}").repeated(100'000) + "}", most);
            }},
        {"one run of markup",
            [&](qsizetype most) { return wordMarkupText("<w:document><w:t>" + words + "</w:t></w:document>", most); }},
        {"paragraphs of markup",
            [&](qsizetype most) { return wordMarkupText("<w:document>" + paragraphs + "</w:document>", most); }},
        {"html", [&](qsizetype most) { return htmlText(QString::fromLatin1("<p>" + words), most, HtmlExtent::whole); }},
        {"html of references",
            [&](qsizetype most) {
                return htmlText("<p>" + QByteArray("&#x0004E2D;&hellip; ").repeated(200'000), most);
            }},
        {"html decoded in steps", [&](qsizetype most) { return htmlText("<p>" + words, most); }},
    };
    constexpr qsizetype most = 1000;
    for (const auto &[name, read] : readers) {
        const QString whole = read(10'000'000);
        const QString part = read(most);
        EXPECT_GT(whole.size(), 400'000) << name;
        EXPECT_LT(part.size(), 100'000) << name;
        EXPECT_EQ(firstCharacters(part.trimmed(), most + 1), firstCharacters(whole.trimmed(), most + 1)) << name;
    }
}

} // namespace
