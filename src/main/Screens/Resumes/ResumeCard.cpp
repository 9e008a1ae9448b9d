/*
 * Draws one resume as a card that opens it when chosen and is marked while the draft shows it.
 * Title, preview and date are fixed when the card is built, while `browse` is a flag that switches
 * the icon, the title's font and the preview.
 */
#include "Screens/Resumes/ResumeCard.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Design/Markdown/MarkdownPreview.h"
#include "Screens/Resumes/ResumesModel.h"

using namespace ui;

namespace {

/// As much of the text as two lines of a card can show.
constexpr qsizetype previewLength = 240;

} // namespace

View resumeCard(ResumesModel *model, const Resume &resume, Flag browse)
{
    const View heading = row({
        when(browse, icon("doc.text", Theme::Type::body).color(Theme::muted)),
        label(resume.title)
            .font(either(browse, Theme::Type::reading, Theme::Type::headline), Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(1),
    });
    const QString preview = markdownPreview(resume.content, resume.title, previewLength);
    // An empty preview gets no line of its own, even while browsing.
    const Flag showsPreview = [=] { return browse() && !preview.isEmpty(); };
    const View content = column({
        heading.spacing(Theme::Space::snug),
        when(showsPreview, label(preview).font(Theme::Type::small).color(Theme::muted).lineLimit(2)),
        label(dayOf(resume.updatedAt)).font(Theme::Type::caption).color(Theme::muted),
    });
    // Both functions capture a copy of the resume, so they do not depend on the caller's
    // reference.
    return selectableCard(
        content.spacing(Theme::Space::snug).padding(Theme::Space::card).fillWidth(),
        [=] { return model->draft.shows(resume.id); }, [=] { model->openResume(resume); });
}
