/*
 * Renders a piece of AI text as a semibold heading over its Markdown; both blocks share one layout
 * and differ only in heading and colour.
 */
#include "Screens/Shared/AnswerFeedback.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

View headed(Text heading, Paint color, Text body, double size)
{
    return column({label(heading).font(Theme::Type::headline, Weight::Semibold).color(color), markdown(body, size)})
        .spacing(Theme::Space::small);
}

} // namespace

View feedbackBlock(Text feedback, double size)
{
    return headed(text("AI 诊断反馈", "AI Feedback"), Theme::ink, std::move(feedback), size);
}

View improvedAnswerBlock(Text improved, double size)
{
    return headed(text("AI 优化示范回答", "Improved Answer"), Theme::success, std::move(improved), size);
}
