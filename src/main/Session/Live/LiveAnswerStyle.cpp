/*
 * Gives each answer style the string that is stored and sent, and its title and description in
 * Chinese and English. Each function tests for `guided` alone, so a style added later would come
 * out as `strict` until it is handled here.
 */
#include "Session/Live/LiveAnswerStyle.h"

QString rawValue(LiveAnswerStyle style)
{
    return style == LiveAnswerStyle::guided ? u"guided"_s : u"strict"_s;
}

Phrase title(LiveAnswerStyle style)
{
    return style == LiveAnswerStyle::guided ? text("经历适度补全", "Guided Elaboration")
                                            : text("严格按资料", "Strict Facts");
}

Phrase detailOf(LiveAnswerStyle style)
{
    if (style == LiveAnswerStyle::guided) {
        return text("严守真实公司、岗位与核心项目底线，允许结合真实经历合理补全复盘细节与圆场思路，经得起追问；无相关经"
                    "历时给真实解题思路。",
            "Stays anchored to your real companies, roles, and projects while tactfully filling plausible review "
            "details and trade-offs.");
    }
    return text("仅依据简历与站内资料作答，不推断未写明的执行细节；资料未覆盖时直接给出真实解题思路。",
        "Sticks strictly to your resume and uploaded materials; provides a real problem-solving approach when "
        "undocumented.");
}
