/*
 * Translates the tool names of the service into display text by searching a fixed table.
 * ToolSection calls it for each tool line, and a name without an entry passes through unchanged.
 */
#include "Screens/Chat/Transcript/ToolLabels.h"

namespace {

// All three fields have the same type and the entries are filled by position, so swapped texts
// would still compile. The strings are literals, so the pointers stay valid for the whole run.
struct ToolLabel {
    const char *name, *chinese, *english;
};

// Labels need not be unique: create_document and create_document_markdown share both texts, while
// get_document and read_document share only the English one. A label therefore cannot identify a
// tool. A tool that changes user data also needs its name in chatMutationTools in
// AnswerEvents.cpp, as nothing links the two lists.
constexpr ToolLabel toolLabels[]{
    {"", "求职工具", "Tool"},
    {"find_interview_stories", "搜索面经", "Search Interview Stories"},
    {"find_interview_questions", "搜索面试题库", "Search Interview Questions"},
    {"web_search", "搜索网页", "Web Search"},
    {"web_fetch", "阅读网页", "Read Web Page"},
    {"list_resumes", "查看简历列表", "List Resumes"},
    {"get_resume", "读取简历", "Read Resume"},
    {"create_resume", "创建简历", "Create Resume"},
    {"edit_resume", "编辑简历", "Edit Resume"},
    {"delete_resume", "删除简历", "Delete Resume"},
    {"save_attached_resume", "保存简历附件", "Save Attached Resume"},
    {"create_job", "创建岗位", "Create Job"},
    {"edit_job", "编辑岗位", "Edit Job"},
    {"update_job_status", "更新岗位状态", "Update Job Status"},
    {"delete_job", "删除岗位", "Delete Job"},
    {"get_job_detail", "读取职位详情", "Read Job Details"},
    {"list_jobs_summary", "查看职位记录", "List Jobs"},
    {"search_jobs", "搜索职位", "Search Jobs"},
    {"score_job", "评估职位", "Score Job"},
    {"list_offers", "查看 Offer", "List Offers"},
    {"get_offer", "读取 Offer", "Read Offer"},
    {"create_offer", "记录 Offer", "Create Offer"},
    {"edit_offer", "编辑 Offer", "Edit Offer"},
    {"list_knowledge_docs", "查看知识库", "List Knowledge Docs"},
    {"get_knowledge_doc", "读取知识文档", "Read Knowledge Doc"},
    {"create_knowledge_doc", "创建知识文档", "Create Knowledge Doc"},
    {"edit_knowledge_doc", "编辑知识文档", "Edit Knowledge Doc"},
    {"delete_knowledge_doc", "删除知识文档", "Delete Knowledge Doc"},
    {"list_question_cards", "查看问答卡", "List Q&A Cards"},
    {"create_question_card", "创建问答卡", "Create Q&A Card"},
    {"edit_question_card", "编辑问答卡", "Edit Q&A Card"},
    {"list_flashcards", "查看记忆卡", "List Flashcards"},
    {"create_flashcard", "创建记忆卡", "Create Flashcard"},
    {"edit_flashcard", "编辑记忆卡", "Edit Flashcard"},
    {"delete_flashcard", "删除记忆卡", "Delete Flashcard"},
    {"get_career_memory", "读取工作回忆录", "Read Career Memory"},
    {"get_memory_overview", "查看工作记忆", "View Work Memory"},
    {"search_memory_facts", "检索工作事实", "Search Work Facts"},
    {"upsert_memory_facts", "更新工作事实", "Update Work Facts"},
    {"rebuild_career_memory", "更新工作回忆录", "Rebuild Career Memory"},
    {"list_documents", "查找资料文件", "List Documents"},
    {"get_document", "读取资料文件", "Read Document"},
    {"get_file_index", "查看文件目录", "View File Index"},
    {"read_document", "读取文档", "Read Document"},
    {"create_document", "创建文档", "Create Document"},
    {"create_document_markdown", "创建文档", "Create Document"},
    {"update_document", "更新文档", "Update Document"},
    {"local_search", "搜索会话和资料", "Search Chats & Files"},
    {"local_workspace", "探索本地目录", "Explore Local Workspace"},
    {"search_tools", "查找工具", "Search Tools"},
    {"Skill", "读取技能", "Load Skill"},
    {"TodoWrite", "更新待办", "Update Checklist"},
    {"generate_image", "生成图片", "Generate Image"},
};

} // namespace

QString toolLabel(const QString &name)
{
    for (const ToolLabel &label : toolLabels) {
        // The comparison is exact and respects case, so "Skill" matches and "skill" does not.
        // Names are read as Latin-1, which suits the plain ASCII identifiers in the table. The
        // first match wins.
        if (name == QLatin1String(label.name))
            return text(label.chinese, label.english)();
    }
    // Showing the raw name keeps a newly added tool visible until it has an entry here.
    return name;
}
