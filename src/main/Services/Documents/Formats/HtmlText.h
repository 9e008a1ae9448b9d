#pragma once

#include <QString>

/// Whether markup is all there is or only its beginning, whose last element or entity may be cut.
enum class HtmlExtent { whole, beginning };

/// Markup without its scripts, styles and tags: line-ending tags become line feeds and the others spaces.
/// The five common entities are decoded. Takes linear time whatever the input, and stops once it has more than
/// `mostCharacters` characters. Of a beginning, what may be the start of something cut is left out: an element or a
/// script that is not closed, and an entity at the end.
QString htmlText(const QString &html, qsizetype mostCharacters, HtmlExtent extent);
