/*
 * Builds the sheet for one capability's study material from up to three sections in a fixed order:
 * explanation, question cards, long document. A section is added only when its data is not empty,
 * so no heading stands over nothing. The sections are gathered first, then put in one column
 * inside a scrolling frame that closes through the caller's action.
 */
#include "Screens/Jobs/Study/CapabilityStudySheet.h"

#include "Design/Kit.h"
#include "Design/Markdown/Markdown.h"

using namespace ui;

namespace {

View heading(Phrase title)
{
    return label(std::move(title)).font(Theme::Type::headline, Weight::Semibold);
}

// Shows the answer together with its question rather than behind a click. The Q and A prefixes are
// fixed strings, the same in both interface languages.
View flashCard(const JobStudyCard &card)
{
    return column({
                      label(u"Q: "_s + card.question).font(Theme::Type::body, Weight::Semibold),
                      label(u"A: "_s + card.answer).font(Theme::Type::body).color(Theme::muted),
                  })
        .spacing(Theme::Space::snug)
        .padding(Theme::Space::medium)
        .fillWidth()
        .desktopCard(Theme::Radius::medium);
}

} // namespace

View capabilityStudySheet(JobCapability capability, JobCapabilityStudy study, Action close)
{
    // If all three parts of the study are empty this stays empty too, and the sheet shows its
    // title over an empty column.
    Views sections;
    if (!study.explanation.isEmpty())
        sections.push_back(markdown(study.explanation, Theme::Type::body)
                .padding(Theme::Space::card)
                .fillWidth()
                .desktopCard(Theme::Radius::card));
    if (!study.cards.isEmpty()) {
        sections.push_back(heading(text("速记问答卡", "Study Flashcards")));
        // Cards are told apart by their place: two alike are both shown.
        sections.push_back(forEach(study.cards, flashCard, ByIndex{}));
    }
    if (!study.document.isEmpty()) {
        sections.push_back(heading(text("深入讲解", "Deep Dive")));
        sections.push_back(markdown(study.document, Theme::Type::body)
                .padding(Theme::Space::card)
                .fillWidth()
                .desktopCard(Theme::Radius::card));
    }
    return sheetFrame({.title = capability.title,
                          .close = close,
                          .width = Theme::Size::Sheet::wider,
                          .height = Theme::Size::Sheet::mediumHeight,
                          .scrolls = true},
        column(std::move(sections)).spacing(Theme::Space::large));
}
