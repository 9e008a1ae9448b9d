/*
 * Sorts speech into small talk and questions by matching it against three patterns, each compiled
 * on first use and then kept. Small talk has the last word: isQuestionText() rejects whatever
 * isSmallTalk() accepts, even if it contains a question word.
 */
#include "Session/Live/QuestionPatterns.h"

#include "Core/TextRules.h"

#include <QRegularExpression>

namespace {

// "为什么" just reaches this length, while "怎么" is too short although the question pattern contains
// it.
constexpr qsizetype shortestQuestion = 3;

QRegularExpression pattern(const QString &source)
{
    // With Unicode properties a Chinese character counts as part of a word, so \b finds no
    // boundary between it and an English word written directly beside it.
    return QRegularExpression(
        source, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression &backchannelRegex()
{
    // Anchored at both ends, so only a whole utterance counts: "好的。" matches, "好的，为什么" does not.
    // Closing question marks are allowed, which makes "真的吗？" an acknowledgement.
    static const QRegularExpression regex =
        pattern(R"~(^(?:嗯+|哦+|啊+|好(?:的|吧|吗|呀)?|行(?:吧|吗)?|对(?:呀|啊|吧|吗)?|是(?:吗|吧|这样吗|这样吧)?|)~"
                R"~(哦是吗|真的吗|没问题(?:吧|吗)?|明白(?:了|吗)?|了解(?:了)?|收到(?:了)?|听(?:得到|得见|清)(?:吗)?|)~"
                R"~(能听到(?:吗)?|喂+|[ok]+ay|right|really|got it|makes sense|yeah|yep|sure|)~"
                R"~(can you hear me)[?？!！。,.~\s]*$)~");
    return regex;
}

const QRegularExpression &nonQuestionChatterRegex()
{
    // The ^ belongs to the first alternative only. The others match anywhere, so "麦克风为什么没声音" is
    // small talk despite its "为什么".
    static const QRegularExpression regex =
        pattern(R"~(^(?:那)?我(?:先)?(?:简单)?介绍(?:一下)?(?:我自己|我们|公司|团队|部门|业务|今天)|听得[清见懂]|)~"
                R"~(能听到(?:吗)?|能看到.*屏幕|屏幕.*看到|网络.*稳定|麦克风|声音.*(?:卡|小|大)|(?:请)?(?:你|)~"
                R"~(您)?稍等(?:一下)?|等我一下|我喝口水)~");
    return regex;
}

const QRegularExpression &questionRegex()
{
    // The Chinese alternatives match anywhere, and topics such as "职业规划" count without a question
    // mark. The English ones need word boundaries, so "show" is not taken for "how".
    static const QRegularExpression regex = pattern(
        R"~([?？]|怎么|为什么|如何|怎样|什么|哪些|多少|能否|有没有|是否|吗[。！]?|呢[。！]?|请(?:你|您)?(?:介绍|)~"
        R"~(说|讲|谈|分享|描述|举|分析|解释|设计|实现|写|回答|聊|展开)|介绍(?:一下)?(?:你|自己|项目|经历)|举例|)~"
        R"~(谈谈|说说|讲讲|分享|描述|阐述|解释|举个|聊聊|展开|讲一下|说一下|聊一下|谈一下|分析一下|对比一下|)~"
        R"~(比较一下|细说一下|具体说说|具体讲讲|再具体一点|设计一个|实现一个|写一个|优化一下|排查|区别|差异|)~"
        R"~(优缺点|理解|看法|思路|方案|难点|挑战|复盘|收获|离职|期望|职业规划|反问|\b(why|how|what|where|when|)~"
        R"~(which|who|tell me|tell us|could you|can you|describe|explain|walk me|walk through|give me|design a|)~"
        R"~(implement a|compare|difference between|trade[- ]?offs?|thoughts on|experience with|elaborate|)~"
        R"~(dive into)\b)~");
    return regex;
}

} // namespace

bool isSmallTalk(const QString &speech)
{
    const QString words = trimmed(speech);
    return words.contains(backchannelRegex()) || words.contains(nonQuestionChatterRegex());
}

bool isQuestionText(const QString &speech)
{
    const QString words = trimmed(speech);
    return characterCount(words) >= shortestQuestion && !isSmallTalk(words) && words.contains(questionRegex());
}
