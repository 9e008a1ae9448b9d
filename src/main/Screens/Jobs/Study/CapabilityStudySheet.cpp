#include "Screens/Jobs/Study/CapabilityStudySheet.h"

#include "Design/Kit.h"
#include "Design/Markdown/Markdown.h"

using namespace ui;

namespace {

View heading(Phrase title)
{
    return label(std::move(title)).font(15, Weight::Semibold);
}

View flashCard(const JobStudyCard &card)
{
    return column({
                      label(u"Q: "_s + card.question).font(13, Weight::Semibold),
                      label(u"A: "_s + card.answer).font(13).color(Theme::muted),
                  })
        .spacing(6)
        .padding(12)
        .fillWidth()
        .desktopCard(10);
}

} // namespace

View capabilityStudySheet(JobCapability capability, JobCapabilityStudy study, Action close)
{
    const View header = row({
        label(capability.title).font(18, Weight::Semibold),
        spacer(),
        secondaryButton(text("关闭", "Close")).onClick(close),
    });
    Views sections;
    if (!study.explanation.isEmpty())
        sections.push_back(markdown(study.explanation, 13).padding(14).fillWidth().desktopCard(12));
    if (!study.cards.isEmpty()) {
        sections.push_back(heading(text("速记问答卡", "Study Flashcards")));
        // Cards are told apart by their place: two alike are both shown.
        sections.push_back(forEach(study.cards, flashCard, ByIndex{}));
    }
    if (!study.document.isEmpty()) {
        sections.push_back(heading(text("深入讲解", "Deep Dive")));
        sections.push_back(markdown(study.document, 13).padding(14).fillWidth().desktopCard(12));
    }
    const View body = scroll(column(std::move(sections)).spacing(16).padding(0, 0, 6, 0));
    return column({header.spacing(8), body.fill()})
        .spacing(14)
        .padding(22)
        .frame(640, 560)
        .background(Theme::background);
}
