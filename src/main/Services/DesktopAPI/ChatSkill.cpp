/*
 * Holds the table of preset chat roles in a fixed order, with a title and a subtitle in Chinese
 * and in English for each.
 */
#include "Services/DesktopAPI/ChatSkill.h"

const QList<DesktopChatSkill> &DesktopChatSkill::all()
{
    // Built on the first call and then shared, so the returned reference stays valid while the
    // program runs. The fields are positional: id, both titles, both subtitles, symbol.
    static const QList<DesktopChatSkill> skills{
        {"", "通用问答", "General Copilot", "综合调用简历、岗位与联网搜索", "Uses your resume, jobs, and web search",
            "sparkles"},
        {"resume", "简历优化", "Resume Polish", "精修经历措辞与量化指标", "Sharpen impact bullets and metrics",
            "doc.text"},
        {"interview", "面试准备", "Interview Prep", "定制高频深挖题与高分答法",
            "Tailored deep-dive questions & answers", "mic"},
        {"job_analysis", "职位分析", "Job Analysis", "拆解 JD 匹配度与核心短板", "Analyze JD fit and skill gaps",
            "briefcase"},
        {"career_advice", "求职建议", "Career Plan", "制定投递策略、谈薪与成长规划",
            "Strategy, salary negotiation, and next steps", "book"},
        {"resume_apply", "官网投递简历", "Web Application", "协助整理官网表单与投递材料",
            "Prepare application form answers", "arrow.up.right.square"},
    };
    return skills;
}
