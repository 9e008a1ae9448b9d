/*
 * Writes a PDF by hand from simple Markdown. `markdownPdf` splits the text into pages,
 * `pageContent` sets each as drawing operators, line by line through `lineLength` and `showLine`,
 * and `file` numbers the finished objects and adds the table of their offsets. An object's number
 * is its place in the list plus one, so the order in which objects are added fixes what the
 * references between them must say.
 */
#include "Samples/Pdf.h"

#include "Support/Text.h"

#include <boost/locale/encoding_utf.hpp>

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace standin {
namespace {

constexpr int pageWidth = 595, pageHeight = 842, margin = 60;
constexpr int titleSize = 22, headingSize = 14, bodySize = 11;

// The resources all pages share, as object 3. `showLine` selects the fonts by these names, and
// their encodings decide how it writes a character: one byte for the first two, two bytes for the
// Chinese one.
constexpr std::string_view fonts = R"(<< /Font <<
/Latin << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>
/Bold << /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>
/Chinese << /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UCS2-H /DescendantFonts [
  << /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light
     /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 4 >>
     /FontDescriptor << /Type /FontDescriptor /FontName /STSong-Light /Flags 6 /FontBBox [0 -200 1000 900]
                        /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 880 /StemV 80 >> >> ] >>
>> >>)";

bool isLatin(char16_t character)
{
    return character <= 0xFF;
}

/// How much of `text` fits on a line, judged by a generous average width.
std::size_t lineLength(std::u16string_view text, int size)
{
    // Room is counted in units of the font size. Body text has 475 / 11 = 43.18 of them, enough
    // for 86 Latin characters or 43 Chinese ones.
    double room = static_cast<double>(pageWidth - 2 * margin) / size;
    std::size_t fitting = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        room -= isLatin(text[index]) ? 0.5 : 1;
        // Breaks after the last space or Chinese character that fitted, or inside a word that
        // fills the line alone. At the sizes in use at least one character fits, so the caller's
        // loop advances.
        if (room < 0)
            return fitting > 0 ? fitting : index;
        if (text[index] == ' ' || !isLatin(text[index]))
            fitting = index + 1;
    }
    return text.size();
}

std::string showLine(std::u16string_view line, int size, int y)
{
    std::ostringstream operators;
    operators << "BT " << margin << ' ' << y << " Td" << std::setfill('0');
    while (!line.empty()) {
        const bool latin = isLatin(line.front());
        // The previous run left the stream in hexadecimal, where size 11 would come out as "b";
        // `std::dec` undoes that.
        operators << (!latin ? " /Chinese " : size > bodySize ? " /Bold " : " /Latin ") << std::dec << size << " Tf <";
        // Takes the run of characters that share a font. "A" is written as 41 and "中" as 4e2d; the
        // width has to be set anew for each number.
        for (; !line.empty() && isLatin(line.front()) == latin; line.remove_prefix(1))
            operators << std::hex << std::setw(latin ? 2 : 4) << static_cast<int>(line.front());
        operators << "> Tj";
    }
    return operators.str() + " ET\n";
}

std::string pageContent(std::string_view markdown)
{
    std::string operators;
    // `y` is the baseline, measured from the bottom of the page, and falls by one and a half sizes
    // before each line: 33 for a title, 16 for body text.
    int y = pageHeight - margin;
    for (const std::string &source : split(markdown, "\n")) {
        const int size = source.starts_with("# ") ? titleSize : source.starts_with('#') ? headingSize : bodySize;
        auto text = boost::locale::conv::utf_to_utf<char16_t>(headline(source));
        std::erase(text, u'*');
        if (text.empty())
            y -= bodySize / 2;
        for (std::u16string_view rest = text; !rest.empty();) {
            const std::size_t length = lineLength(rest, size);
            y -= size * 3 / 2;
            operators += showLine(rest.substr(0, length), size, y);
            rest.remove_prefix(length);
        }
    }
    return operators;
}

std::string reference(std::size_t number)
{
    return std::to_string(number) + " 0 R ";
}

/// Objects are numbered from 1, and the first is the catalogue.
std::string file(const std::vector<std::string> &objects)
{
    std::string body = "%PDF-1.4\n";
    std::ostringstream table;
    // Each entry must be exactly 20 bytes long, which is why a space stands before the line break.
    // Entry 0 is the required free one, and it counts in the size.
    table << "xref\n0 " << objects.size() + 1 << "\n0000000000 65535 f \n" << std::setfill('0');
    for (std::size_t index = 0; index < objects.size(); ++index) {
        // The offset is taken before the object is appended, so the first is 9, the length of the
        // version line.
        table << std::setw(10) << body.size() << " 00000 n \n";
        body += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    table << "trailer\n<< /Size " << objects.size() + 1 << " /Root 1 0 R >>\nstartxref\n" << body.size() << "\n%%EOF\n";
    return body + table.str();
}

} // namespace

std::string markdownPdf(std::string_view markdown)
{
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "", std::string(fonts)};
    const auto pages = split(markdown, "\n---\n");
    std::string kids;
    for (const std::string &page : pages) {
        const std::string operators = pageContent(page);
        objects.push_back(
            "<< /Length " + std::to_string(operators.size()) + " >>\nstream\n" + operators + "\nendstream");
        // The stream just added is the last object, so the size of the list is its number: 4 for
        // the first page, whose own object then becomes 5.
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /Contents " + reference(objects.size()) + ">>");
        kids += reference(objects.size());
    }
    // The page list fills its reserved place last, once the numbers of all pages are known.
    objects[1] = "<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [" + kids + "] /MediaBox [0 0 "
        + std::to_string(pageWidth) + " " + std::to_string(pageHeight) + "] >>";
    return file(objects);
}

} // namespace standin
