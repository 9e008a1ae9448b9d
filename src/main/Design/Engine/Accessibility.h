#pragma once

#include <QString>

namespace ui {

class Element;

/// Lets screen readers see elements by their role, words and state.
void installAccessibility();
/// Has the element described anew when it is next asked about.
void forgetAccessibleInterface(Element &element);

/// The name given to the element, else the words on it, else its tooltip.
QString spokenName(const Element &element);

/// Tells a screen reader, if one is listening, that the element's words or state changed.
void announceName(Element &element);
void announceState(Element &element);
void announceValue(Element &element);

} // namespace ui
