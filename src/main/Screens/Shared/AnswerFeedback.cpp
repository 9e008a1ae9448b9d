#include "Screens/Shared/AnswerFeedback.h"

#include "Design/Kit.h"

#include <cmath>
#include <limits>

using namespace ui;

namespace {

constexpr double masteredScore = 80;

} // namespace

QString scoreText(double score)
{
    constexpr double largest = static_cast<double>(std::numeric_limits<qint32>::max());
    const QString number = std::isfinite(score) && std::abs(score) < largest
        ? QString::number(static_cast<qint64>(std::round(score)))
        : u"—"_s;
    return text("%1分", "%1 pts").arg(number);
}

QString scoreStatus(double score)
{
    return score >= masteredScore ? u"mastered"_s : u"applied"_s;
}

View scorePill(std::function<std::optional<double>()> score)
{
    return whenSome(
        score, [](double value) { return wordedPill([=] { return scoreText(value); }, scoreStatus(value)); });
}

View feedbackBlock(Text title, Text feedback, Paint titleColor, View accessory)
{
    const View heading = row({label(title).font(14, Weight::Semibold).color(titleColor), spacer(), accessory});
    const View content = column({heading, markdown(feedback, 13.5)}).spacing(8);
    return when(notEmpty(feedback), content.padding(18).fillWidth().desktopCard(14));
}

View aiFeedbackBlock(Text feedback)
{
    return feedbackBlock(text("AI 诊断反馈", "AI Feedback"), std::move(feedback));
}

View improvedAnswerBlock(Text improved)
{
    return feedbackBlock(text("AI 优化示范回答", "Improved Answer"), std::move(improved), Theme::success);
}
