#include "Services/Documents/Formats/CodePage.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/DocxText.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/RtfText.h"

#include <gtest/gtest.h>

namespace {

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
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText(source), text) << source.constData();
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
        EXPECT_EQ(rtfText(source), text) << source.constData();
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
        // The first byte escaped and the second escaped too, as a control symbol, or left raw.
        {R"({\rtf1\ansicpg932 \'95\'5c\'95\\\'83{\'83}\'94\a})", "表表ボマ能a"},
        // A line break between the two bytes, where a writer wrapped its lines: 亜 88 9F.
        {"{\\rtf1\\ansicpg932 \x95\r\n\x5c{\\'88\r\n\\'9f}\\'88\n\x9f}", "表亜亜"},
        // Each pair is one character of what a reader without Unicode is given.
        {"{\\rtf1\\ansicpg932 \\u34920\\'95\\'5c\\u12477 \x83\x5c.\\uc2\\u34920\\'95\\'5c}", "表ソ.表"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(rtfText(source), text) << source.toHex(' ').constData();

    // Bytes of a font whose character set has one byte a character are read in the document's code page as before,
    // and take nothing after them.
    EXPECT_EQ(rtfText(R"({\rtf1\ansicpg936{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset2 S;}{\f2\fcharset204 R;}})"
                      R"({\f1\'b7\tab}{\f2\'c4}{\f0\'e9}\par x})"),
        decodeCodePage("\xb7", 936) + "\tД" + decodeCodePage("\xe9", 936) + "\nx");
}

TEST(RtfText, RefusesDamagedAndHostileInput)
{
    const QByteArray deeplyNested = "{\\rtf1" + QByteArray(1'000'000, '{') + QByteArray(1'000'001, '}');
    for (const QByteArray &source : {QByteArray("plain"), QByteArray(R"({\rtf1 cut)"), QByteArray(R"({\rtf1 \'e)"),
             QByteArray(R"({\rtf1 \bin2000000000 x})"), deeplyNested})
        EXPECT_THROW(rtfText(source), DamagedDocument) << source.left(30).constData();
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
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(wordMarkupText("<w:document>" + source + "</w:document>"), text) << source.constData();

    EXPECT_THROW(wordMarkupText("<w:document><w:t>cut</w:t>"), DamagedDocument);
    EXPECT_THROW(
        wordMarkupText("<!DOCTYPE d [<!ENTITY e 'x'>]><w:document><w:t>&e;</w:t></w:document>"), DamagedDocument);
}

TEST(HtmlText, StripsMarkupAndDecodesEntitiesOnce)
{
    const Sample samples[] = {
        {"<p>a</p><P class=x>b</P><script>1 < 2</script>", " a\n b\n "},
        {"a<STYLE type=x>\np{}\n</style>b<BR />c</h2>d", "a b\nc\nd"},
        {"<script>open<style>x</style>end", " open end"},
        {"a <> b < c", "a <> b < c"},
        {"&amp;lt; &lt;b&gt;&nbsp;&quot; &#65;&NBSP;", "&lt; <b> \" &#65;&NBSP;"},
    };
    for (const auto &[source, text] : samples)
        EXPECT_EQ(htmlText(source), text) << source.constData();
}

} // namespace
