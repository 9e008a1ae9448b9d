/*
 * Replaces HTML character references in a text with the characters they stand for. appendDecoded
 * copies the plain runs and hands each ampersand to referenceAt, which chooses between the numeric
 * and the named form. Both answer with a Decoded whose length says how much of the text to skip,
 * and a length of zero makes the ampersand ordinary text. unfinishedReference serves callers that
 * decode a text in pieces: it tells them where to split, so that no reference is torn in two.
 * Nothing is kept between calls.
 */
#include "Services/Documents/Formats/CharacterReferences.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// One UTF-16 unit is enough for the character, as each one in the table lies in the Basic
// Multilingual Plane.
struct NamedReference {
    const char16_t *name;
    char16_t character;
};

/// The named references of HTML 4 and &apos;, in the order of their names' bytes.
constexpr NamedReference namedReferences[] = {
    {u"AElig", 0x00C6},
    {u"Aacute", 0x00C1},
    {u"Acirc", 0x00C2},
    {u"Agrave", 0x00C0},
    {u"Alpha", 0x0391},
    {u"Aring", 0x00C5},
    {u"Atilde", 0x00C3},
    {u"Auml", 0x00C4},
    {u"Beta", 0x0392},
    {u"Ccedil", 0x00C7},
    {u"Chi", 0x03A7},
    {u"Dagger", 0x2021},
    {u"Delta", 0x0394},
    {u"ETH", 0x00D0},
    {u"Eacute", 0x00C9},
    {u"Ecirc", 0x00CA},
    {u"Egrave", 0x00C8},
    {u"Epsilon", 0x0395},
    {u"Eta", 0x0397},
    {u"Euml", 0x00CB},
    {u"Gamma", 0x0393},
    {u"Iacute", 0x00CD},
    {u"Icirc", 0x00CE},
    {u"Igrave", 0x00CC},
    {u"Iota", 0x0399},
    {u"Iuml", 0x00CF},
    {u"Kappa", 0x039A},
    {u"Lambda", 0x039B},
    {u"Mu", 0x039C},
    {u"Ntilde", 0x00D1},
    {u"Nu", 0x039D},
    {u"OElig", 0x0152},
    {u"Oacute", 0x00D3},
    {u"Ocirc", 0x00D4},
    {u"Ograve", 0x00D2},
    {u"Omega", 0x03A9},
    {u"Omicron", 0x039F},
    {u"Oslash", 0x00D8},
    {u"Otilde", 0x00D5},
    {u"Ouml", 0x00D6},
    {u"Phi", 0x03A6},
    {u"Pi", 0x03A0},
    {u"Prime", 0x2033},
    {u"Psi", 0x03A8},
    {u"Rho", 0x03A1},
    {u"Scaron", 0x0160},
    {u"Sigma", 0x03A3},
    {u"THORN", 0x00DE},
    {u"Tau", 0x03A4},
    {u"Theta", 0x0398},
    {u"Uacute", 0x00DA},
    {u"Ucirc", 0x00DB},
    {u"Ugrave", 0x00D9},
    {u"Upsilon", 0x03A5},
    {u"Uuml", 0x00DC},
    {u"Xi", 0x039E},
    {u"Yacute", 0x00DD},
    {u"Yuml", 0x0178},
    {u"Zeta", 0x0396},
    {u"aacute", 0x00E1},
    {u"acirc", 0x00E2},
    {u"acute", 0x00B4},
    {u"aelig", 0x00E6},
    {u"agrave", 0x00E0},
    {u"alefsym", 0x2135},
    {u"alpha", 0x03B1},
    {u"amp", 0x0026},
    {u"and", 0x2227},
    {u"ang", 0x2220},
    {u"apos", 0x0027},
    {u"aring", 0x00E5},
    {u"asymp", 0x2248},
    {u"atilde", 0x00E3},
    {u"auml", 0x00E4},
    {u"bdquo", 0x201E},
    {u"beta", 0x03B2},
    {u"brvbar", 0x00A6},
    {u"bull", 0x2022},
    {u"cap", 0x2229},
    {u"ccedil", 0x00E7},
    {u"cedil", 0x00B8},
    {u"cent", 0x00A2},
    {u"chi", 0x03C7},
    {u"circ", 0x02C6},
    {u"clubs", 0x2663},
    {u"cong", 0x2245},
    {u"copy", 0x00A9},
    {u"crarr", 0x21B5},
    {u"cup", 0x222A},
    {u"curren", 0x00A4},
    {u"dArr", 0x21D3},
    {u"dagger", 0x2020},
    {u"darr", 0x2193},
    {u"deg", 0x00B0},
    {u"delta", 0x03B4},
    {u"diams", 0x2666},
    {u"divide", 0x00F7},
    {u"eacute", 0x00E9},
    {u"ecirc", 0x00EA},
    {u"egrave", 0x00E8},
    {u"empty", 0x2205},
    {u"emsp", 0x2003},
    {u"ensp", 0x2002},
    {u"epsilon", 0x03B5},
    {u"equiv", 0x2261},
    {u"eta", 0x03B7},
    {u"eth", 0x00F0},
    {u"euml", 0x00EB},
    {u"euro", 0x20AC},
    {u"exist", 0x2203},
    {u"fnof", 0x0192},
    {u"forall", 0x2200},
    {u"frac12", 0x00BD},
    {u"frac14", 0x00BC},
    {u"frac34", 0x00BE},
    {u"frasl", 0x2044},
    {u"gamma", 0x03B3},
    {u"ge", 0x2265},
    {u"gt", 0x003E},
    {u"hArr", 0x21D4},
    {u"harr", 0x2194},
    {u"hearts", 0x2665},
    {u"hellip", 0x2026},
    {u"iacute", 0x00ED},
    {u"icirc", 0x00EE},
    {u"iexcl", 0x00A1},
    {u"igrave", 0x00EC},
    {u"image", 0x2111},
    {u"infin", 0x221E},
    {u"int", 0x222B},
    {u"iota", 0x03B9},
    {u"iquest", 0x00BF},
    {u"isin", 0x2208},
    {u"iuml", 0x00EF},
    {u"kappa", 0x03BA},
    {u"lArr", 0x21D0},
    {u"lambda", 0x03BB},
    {u"lang", 0x2329},
    {u"laquo", 0x00AB},
    {u"larr", 0x2190},
    {u"lceil", 0x2308},
    {u"ldquo", 0x201C},
    {u"le", 0x2264},
    {u"lfloor", 0x230A},
    {u"lowast", 0x2217},
    {u"loz", 0x25CA},
    {u"lrm", 0x200E},
    {u"lsaquo", 0x2039},
    {u"lsquo", 0x2018},
    {u"lt", 0x003C},
    {u"macr", 0x00AF},
    {u"mdash", 0x2014},
    {u"micro", 0x00B5},
    {u"middot", 0x00B7},
    {u"minus", 0x2212},
    {u"mu", 0x03BC},
    {u"nabla", 0x2207},
    {u"nbsp", 0x00A0},
    {u"ndash", 0x2013},
    {u"ne", 0x2260},
    {u"ni", 0x220B},
    {u"not", 0x00AC},
    {u"notin", 0x2209},
    {u"nsub", 0x2284},
    {u"ntilde", 0x00F1},
    {u"nu", 0x03BD},
    {u"oacute", 0x00F3},
    {u"ocirc", 0x00F4},
    {u"oelig", 0x0153},
    {u"ograve", 0x00F2},
    {u"oline", 0x203E},
    {u"omega", 0x03C9},
    {u"omicron", 0x03BF},
    {u"oplus", 0x2295},
    {u"or", 0x2228},
    {u"ordf", 0x00AA},
    {u"ordm", 0x00BA},
    {u"oslash", 0x00F8},
    {u"otilde", 0x00F5},
    {u"otimes", 0x2297},
    {u"ouml", 0x00F6},
    {u"para", 0x00B6},
    {u"part", 0x2202},
    {u"permil", 0x2030},
    {u"perp", 0x22A5},
    {u"phi", 0x03C6},
    {u"pi", 0x03C0},
    {u"piv", 0x03D6},
    {u"plusmn", 0x00B1},
    {u"pound", 0x00A3},
    {u"prime", 0x2032},
    {u"prod", 0x220F},
    {u"prop", 0x221D},
    {u"psi", 0x03C8},
    {u"quot", 0x0022},
    {u"rArr", 0x21D2},
    {u"radic", 0x221A},
    {u"rang", 0x232A},
    {u"raquo", 0x00BB},
    {u"rarr", 0x2192},
    {u"rceil", 0x2309},
    {u"rdquo", 0x201D},
    {u"real", 0x211C},
    {u"reg", 0x00AE},
    {u"rfloor", 0x230B},
    {u"rho", 0x03C1},
    {u"rlm", 0x200F},
    {u"rsaquo", 0x203A},
    {u"rsquo", 0x2019},
    {u"sbquo", 0x201A},
    {u"scaron", 0x0161},
    {u"sdot", 0x22C5},
    {u"sect", 0x00A7},
    {u"shy", 0x00AD},
    {u"sigma", 0x03C3},
    {u"sigmaf", 0x03C2},
    {u"sim", 0x223C},
    {u"spades", 0x2660},
    {u"sub", 0x2282},
    {u"sube", 0x2286},
    {u"sum", 0x2211},
    {u"sup", 0x2283},
    {u"sup1", 0x00B9},
    {u"sup2", 0x00B2},
    {u"sup3", 0x00B3},
    {u"supe", 0x2287},
    {u"szlig", 0x00DF},
    {u"tau", 0x03C4},
    {u"there4", 0x2234},
    {u"theta", 0x03B8},
    {u"thetasym", 0x03D1},
    {u"thinsp", 0x2009},
    {u"thorn", 0x00FE},
    {u"tilde", 0x02DC},
    {u"times", 0x00D7},
    {u"trade", 0x2122},
    {u"uArr", 0x21D1},
    {u"uacute", 0x00FA},
    {u"uarr", 0x2191},
    {u"ucirc", 0x00FB},
    {u"ugrave", 0x00F9},
    {u"uml", 0x00A8},
    {u"upsih", 0x03D2},
    {u"upsilon", 0x03C5},
    {u"uuml", 0x00FC},
    {u"weierp", 0x2118},
    {u"xi", 0x03BE},
    {u"yacute", 0x00FD},
    {u"yen", 0x00A5},
    {u"yuml", 0x00FF},
    {u"zeta", 0x03B6},
    {u"zwj", 0x200D},
    {u"zwnj", 0x200C},
};

// Catches an entry lost or added by mistake: 252 names of HTML 4 and apos. It does not check the
// order, which the binary search in namedReference depends on: capitals before small letters, so
// "Zeta" precedes "aacute".
static_assert(std::size(namedReferences) == 253);

// Stands in for numeric references that name no valid character.
constexpr char16_t replacement = 0xFFFD;

/// What a reference to one of the C1 controls stands for: the character that Windows-1252 has there, as the pages that
/// write them mean it.
constexpr std::array<char16_t, 32> c1Characters = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The range test is needed because isLetterOrNumber also accepts letters such as é, which no name
// in the table contains.
bool isAsciiAlphanumeric(QChar character)
{
    return character.unicode() < 0x80 && character.isLetterOrNumber();
}

// The digit's value, or -1 for a character that is no digit in this base. Letters count only in
// base 16, in either case: 'f' and 'F' both give 15.
int digitValue(QChar character, int base)
{
    const char16_t unit = character.unicode();
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (base == 16 && unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (base == 16 && unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

// What was read at an ampersand. The default value means that there is no reference, and the
// character then has no meaning.
struct Decoded {
    /// The code units of the reference, its ampersand included; none where the text holds no reference there.
    qsizetype length = 0;
    // Wider than the table's characters, as a numeric reference can name one beyond 0xFFFF.
    char32_t character = 0;
};

/// A numeric reference at `text`, which begins with "&#".
Decoded numericReference(QStringView text)
{
    // Skips "&#"; a hexadecimal reference has its x skipped below as well.
    qsizetype at = 2;
    const bool isHex = at < text.size() && (text[at] == u'x' || text[at] == u'X');
    const int base = isHex ? 16 : 10;
    at += isHex;
    // Remembered so that a reference without digits, such as "&#;" or "&#x", can be recognised and
    // left as text.
    const qsizetype digits = at;
    char32_t value = 0;
    // The value sticks at 0x110000, one above the last code point, however many digits follow.
    // Without this, "&#4294967361;" would wrap round to 65 and read as "A". The largest product,
    // 0x110000 * 16 + 15, still fits 32 bits.
    for (; at < text.size() && digitValue(text[at], base) >= 0; ++at)
        value = std::min<char32_t>(value * base + char32_t(digitValue(text[at], base)), 0x110000);
    if (at == digits)
        return {};
    // The semicolon is optional but belongs to the reference when present: "&#65;" has length 5,
    // and "&#65" before a space has length 4.
    at += at < text.size() && text[at] == u';';
    // Also catches the value at which overlong numbers stick. The length is still returned, so the
    // digits vanish from the text.
    if (value == 0 || value > 0x10FFFF || QChar::isSurrogate(value))
        return {at, replacement};
    // For example, "&#150;" is 0x96, entry 22 of the table, and gives the en dash U+2013.
    if (value >= 0x80 && value <= 0x9F)
        return {at, c1Characters[value - 0x80]};
    return {at, value};
}

/// A named reference at `text`, which begins with "&" and a letter or digit. The semicolon may be left out only after
/// the names that HTML has always read without it, those of Latin-1.
Decoded namedReference(QStringView text)
{
    // The length of "thetasym", the longest name in the table; a longer one added there needs this
    // raised.
    constexpr qsizetype longestName = 8;
    qsizetype end = 1;
    // Reads up to nine characters, one more than any name has, so that a longer word fails to
    // match instead of being cut down to a name that does.
    while (end < text.size() && end <= longestName + 1 && isAsciiAlphanumeric(text[end]))
        ++end;
    const QStringView name = text.sliced(1, end - 1);
    const auto found = std::ranges::lower_bound(
        namedReferences, name, {}, [](const NamedReference &reference) { return QStringView(reference.name); });
    // Lower bound compares in UTF-16 order, which for ASCII is that of the bytes.
    if (found == std::end(namedReferences) || QStringView(found->name) != name)
        return {};
    const bool hasSemicolon = end < text.size() && text[end] == u';';
    // Without a semicolon, "&copy 2020" still gives the sign U+00A9, while "&euro 5" stays text,
    // as U+20AC lies above 0xFF. The name apos needs its own test, because its character is below
    // that bound.
    if (!hasSemicolon && (found->character > 0xFF || name == u"apos"))
        return {};
    // As it always has been here, a no-break space reads as a space.
    return {end + qsizetype(hasSemicolon), found->character == 0xA0 ? char32_t(u' ') : char32_t(found->character)};
}

// Expects the ampersand at the start of the text. One at the very end, or before a space or
// punctuation other than "#", is no reference.
Decoded referenceAt(QStringView text)
{
    if (text.size() < 2)
        return {};
    if (text[1] == u'#')
        return numericReference(text);
    return isAsciiAlphanumeric(text[1]) ? namedReference(text) : Decoded();
}

} // namespace

void appendDecoded(QString &result, QStringView text, qsizetype mostUnits)
{
    // Counted from what the result already holds, so that a caller can append piece after piece to
    // one string.
    const qsizetype enough = result.size() + mostUnits;
    qsizetype copied = 0;
    // With "a&lt;b", the first pass copies "a" and decodes four units, which sets copied to 5; the
    // second finds no ampersand and copies "b". When mostUnits is 0, the loop is not entered.
    for (qsizetype at = text.indexOf(u'&'); result.size() < enough; at = text.indexOf(u'&', copied)) {
        const qsizetype plain = (at < 0 ? text.size() : at) - copied;
        result.append(text.sliced(copied, std::min(plain, enough - result.size())));
        // Returns either because the rest held no ampersand and is now copied, or because the
        // limit is reached before the next reference.
        if (at < 0 || result.size() >= enough)
            return;
        // A character beyond 0xFFFF adds two units, so the result may pass the limit by one.
        const Decoded decoded = referenceAt(text.sliced(at));
        if (decoded.length == 0)
            result.append(u'&');
        else
            result.append(QChar::fromUcs4(decoded.character));
        // Moves at least past the ampersand. With a length of 0 the same ampersand would be found
        // again without end; this way, "&&amp;" gives "&&".
        copied = at + std::max<qsizetype>(decoded.length, 1);
    }
}

// Looks at the last ampersand alone, since an earlier one is followed by it and so cannot be cut
// at the end.
qsizetype unfinishedReference(QStringView text)
{
    // Counts the ampersand: with more than 11 units after it, the reference is not held back,
    // which bounds what a caller carries over.
    constexpr qsizetype longestReference = 12;
    const qsizetype ampersand = text.lastIndexOf(u'&');
    if (ampersand < 0 || text.size() - ampersand > longestReference)
        return text.size();
    const QStringView rest = text.sliced(ampersand + 1);
    // A semicolon, a space or another sign in the rest means that nothing more can join the
    // reference. So "a&am" gives 1, "a&amp;" gives its size 6, and a lone "&" at the end is held
    // back, as its rest is empty.
    const bool mayGoOn =
        std::ranges::all_of(rest, [](QChar character) { return isAsciiAlphanumeric(character) || character == u'#'; });
    return mayGoOn ? ampersand : text.size();
}
