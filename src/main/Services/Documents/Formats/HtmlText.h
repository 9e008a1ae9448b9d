#pragma once

#include <QString>

/// Markup without its scripts, styles and tags: line-ending tags become line feeds and the others spaces.
/// The five common entities are decoded. Takes linear time whatever the input.
QString htmlText(const QString &html);
