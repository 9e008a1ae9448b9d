#pragma once

#include <string>
#include <string_view>

namespace standin {

/// Sets simple Markdown (headings, paragraphs and list items; "---" starts a page) as an A4 PDF whose text can be
/// searched. It uses a standard Latin and a standard Chinese font and embeds neither.
std::string markdownPdf(std::string_view markdown);

} // namespace standin
