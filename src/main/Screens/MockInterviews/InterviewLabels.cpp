#include "Screens/MockInterviews/InterviewLabels.h"

#include "Screens/Shared/Scores.h"

namespace {

struct Label {
    const char16_t *value;
    Phrase words;
};

QString lookUp(std::initializer_list<Label> labels, const QString &value)
{
    const QString key = value.toLower();
    for (const Label &label : labels) {
        if (key == label.value)
            return label.words();
    }
    return value;
}

} // namespace

QString interviewRoleLabel(const std::optional<QString> &role)
{
    if (!role || role->isEmpty())
        return {};
    return lookUp(
        {
            {u"business", text("业务面", "Business Round")},
            {u"leader", text("主管/总监面", "Leader / Director")},
            {u"cross", text("跨部门面", "Cross-Functional")},
            {u"hr", text("HR 面", "HR Round")},
        },
        *role);
}

QString interviewTypeLabel(const QString &type)
{
    return lookUp(
        {
            {u"general", text("综合面试", "General")},
            {u"behavioral", text("行为面", "Behavioral")},
            {u"technical", text("技术面", "Technical")},
            {u"system_design", text("系统设计", "System Design")},
            {u"product", text("业务/产品面", "Product / Case")},
            {u"hr", text("HR 面", "HR")},
        },
        type);
}

QString interviewPersonaLabel(const std::optional<QString> &persona)
{
    const Phrase standard = text("标准专业", "Standard");
    if (!persona || persona->isEmpty())
        return standard();
    return lookUp(
        {
            {u"friendly", text("温和引导", "Friendly")},
            {u"strict", text("严格深挖", "Strict")},
            {u"calm", text("冷静专业", "Calm")},
            {u"balanced", standard},
            {u"standard", standard},
        },
        *persona);
}

QString sessionHeading(const InterviewSession &session)
{
    const QString role = interviewRoleLabel(session.role);
    return role.isEmpty() ? interviewTypeLabel(session.type) : role;
}

QString scoreSuffix(std::optional<double> score)
{
    const QString points = scoreLabel(score)();
    return points.isEmpty() ? QString() : u"· "_s + points;
}
