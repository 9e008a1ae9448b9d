#pragma once

#include <QString>

/// Whether a font is one of the symbol fonts whose codes name pictures rather than letters: Symbol, Wingdings,
/// Wingdings 2 and 3, Webdings and Zapf Dingbats.
bool isSymbolFont(QStringView font);

/// The character that a font draws at a code. Word gives a symbol font's codes either as they are (0020–00FF) or moved
/// into the private-use range (F020–F0FF); both read as the character of the font's own table. A code of another
/// font, or one that Unicode has no character for, is the code as given.
QString symbolCharacter(QStringView font, char16_t code);

/// Text set in a font, each character as the font draws it.
QString symbolText(QStringView font, QStringView text);
