/*
 * Shows the illustrations and art icons in one row, and below them the glyphs with their names, on
 * one scrolling page. The pictures are listed by hand while the glyphs come from glyphNames(), so
 * a new picture has to be added here and a new glyph does not.
 */
#include "Gallery.h"

#include "Design/Icons/Glyphs.h"
#include "Design/Kit.h"

using namespace ui;

View iconsPage()
{
    using enum DesktopEmptyArtwork;
    const QList artworks{jobs, search, resumes, documents, audio, questions, offers, conversations};
    const QStringList artIcons{"EmptyResume", "ArtVoiceWave", "ProfileCareer", "ProfilePrep", "ProfilePlan"};
    const auto illustration = [](DesktopEmptyArtwork artwork) { return emptyIllustration(artwork, 116); };
    const auto art = [](const QString &name) { return artIcon(name, 24, "doc"); };
    // One width and a single line for each entry keep the glyphs in straight columns, however long
    // their names are.
    const auto named = [](const QString &name) {
        return row({icon(name, 13), label(name).font(11).color(Theme::muted).lineLimit(1)})
            .spacing(6)
            .width(118, Align::Leading);
    };
    return scroll(column({
                             row({forEach(artworks, illustration), forEach(artIcons, art)}).spacing(6),
                             flow({forEach(glyphNames(), named)}, 8, 10),
                         })
            .spacing(16)
            .padding(24, 8, 24, 24));
}
