#include "Screens/Shared/AnswerFeedback.h"

#include "Design/Kit.h"

#include <cmath>

using namespace ui;

namespace {

View headed(Text heading, Paint color, Text body, double size)
{
    return column({label(heading).font(Theme::Type::headline, Weight::Semibold).color(color), markdown(body, size)})
        .spacing(8);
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

QString scoreLabel(std::optional<double> score)
{
    // Far beyond any score, but a double that large has no exact digits left to show.
    constexpr double largest = 1e15;
    if (!score)
        return {};
    const double points = std::round(*score) + 0.0; // no "-0"
    if (!std::isfinite(points) || std::abs(points) > largest)
        return {};
    return text("%1分", "%1 pts").arg(QString::number(points, 'f', 0))();
}
