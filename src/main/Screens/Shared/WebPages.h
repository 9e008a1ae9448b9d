#pragma once

#include "Design/Kit/View.h"

/// The paths of the pages of the product's web site that screens link to.
namespace WebPage {

inline constexpr QStringView home = u"";
inline constexpr QStringView privacy = u"/privacy";
inline constexpr QStringView terms = u"/terms";

} // namespace WebPage

/// Makes `view` a link that opens one of them in the browser.
ui::View linkedTo(QStringView page, ui::View view);
