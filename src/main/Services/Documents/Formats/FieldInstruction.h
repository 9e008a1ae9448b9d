#pragma once

#include <QString>

#include <optional>

/// Word keeps a field as its instruction and, for most fields, the result that it last showed. A few fields show
/// text that their instruction holds: a MACROBUTTON its display text ("MACROBUTTON NoMacro [Click here]"), and an EQ
/// field that sets a phonetic guide over its base (`EQ \* jc2 \o\ad(\s\up 10(とうきょう),東京)`) the base alone.
/// Such a field's text, in place of any result it has; none for every other field, which shows its result.
std::optional<QString> fieldText(QStringView instruction);

/// Instructions are kept this far: no field that shows its instruction has a longer one.
constexpr qsizetype longestFieldInstruction = 1024;
