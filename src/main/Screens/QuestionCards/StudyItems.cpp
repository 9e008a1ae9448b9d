/*
 * Turns the four kinds of study record into one `StudyItem` and holds the rules that the list and
 * the panes apply to them. `baseItems` gathers the items from the loaded sources, `searchedItems`
 * and `visibleItems` narrow them, and the badge, pill and preview functions give the texts for one
 * item. Mastery is decided in `isMastered` for every kind, so the filter and the count agree. The
 * functions keep no state between calls.
 */
#include "Screens/QuestionCards/StudyItems.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Screens/Shared/Scores.h"

namespace {

// On the scale of five that the badge shows: a flash card at "4/5" already counts as mastered, one
// at "3/5" does not.
constexpr qint64 masteredLevel = 4;

/// The fields joined by single spaces, case-folded once so that each key of a search compares plainly.
QString joined(std::initializer_list<QString> fields)
{
    // The space keeps neighbouring fields apart: "ab" and "cd" become "ab cd", which a search for
    // "bc" does not find.
    return QStringList(fields).join(u' ').toCaseFolded();
}

bool isFilled(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

/// The badge of a question card or a pack question, whose status and own answer count alike.
QString questionBadge(const QString &status, const std::optional<QString> &myAnswer, const Phrase &fresh)
{
    const QString lowered = status.toLower();
    if (lowered == u"mastered")
        return text("已掌握", "Mastered")();
    if (lowered == u"review")
        return text("待复习", "Review")();
    if (lowered == u"wrong")
        return text("待加强", "Needs Work")();
    if (isFilled(myAnswer))
        return text("已作答", "Answered")();
    return fresh();
}

} // namespace

// The prefix keeps the kinds apart in one list, where a question card and a flash card may both
// have the id "7": they become "qc:7" and "fc:7". Panes find their record by this id, so it has to
// be built here and nowhere else.
StudyItem studyItem(const QuestionCard &card)
{
    return {u"qc:"_s + card.id, std::make_shared<const StudyItem::Payload>(card),
        joined({card.question, card.myAnswer.value_or(QString()), card.originalAnswer.value_or(QString()),
            card.sourceTitle.value_or(QString())})};
}

StudyItem studyItem(const FlashCard &card)
{
    return {u"fc:"_s + card.id, std::make_shared<const StudyItem::Payload>(card),
        joined({card.question, card.answer, card.category, card.jobCompany.value_or(QString()),
            card.jobTitle.value_or(QString())})};
}

// The pack's title is stored in the payload and in the search text, because the question itself
// does not carry it. Searching for a pack's name thus finds its questions.
StudyItem studyItem(const Question &question, const QString &packTitle)
{
    return {u"pq:"_s + question.id, std::make_shared<const StudyItem::Payload>(PackQuestion{question, packTitle}),
        joined({question.title, question.content, question.answer.value_or(QString()),
            question.myAnswer.value_or(QString()), question.category, packTitle})};
}

StudyItem studyItem(const Answer &answer)
{
    return {u"ans:"_s + answer.id, std::make_shared<const StudyItem::Payload>(answer),
        joined({answer.question, answer.answer, answer.category, answer.aiImprovedAnswer.value_or(QString())})};
}

QString masteryFilterTitle(MasteryFilter filter)
{
    switch (filter) {
    case MasteryFilter::all:
        return text("全部", "All")();
    case MasteryFilter::learning:
        return text("待掌握", "Learning")();
    case MasteryFilter::mastered:
        return text("已掌握", "Mastered")();
    }
    return {};
}

QString badgeText(const StudyItem &item)
{
    if (const auto *card = item.as<FlashCard>())
        return QString::number(card->masteryLevel) + u"/5"_s;
    if (const auto *card = item.as<QuestionCard>())
        return questionBadge(card->status, card->myAnswer, text("待打磨", "New"));
    if (const auto *pack = item.as<PackQuestion>())
        return questionBadge(pack->question.status.value_or(QString()), pack->question.myAnswer, text("未练习", "New"));
    // With the three other kinds ruled out, the payload is a saved answer. A new kind of record
    // needs its own branch above this point, here and in the other functions that end the same
    // way.
    const auto &answer = item.answer();
    const QString score = scoreLabel(answer.score)();
    // An answer without a score label is shown as "Saved".
    return score.isEmpty() ? text("历史回答", "Saved")() : score;
}

bool isMasteredStatus(const QString &status)
{
    return status.toLower() == u"mastered";
}

// Each kind has its own measure: the status for question cards and pack questions, the level for
// flash cards, and the score for saved answers. An answer without a score is not mastered.
bool isMastered(const StudyItem &item)
{
    if (const auto *card = item.as<QuestionCard>())
        return isMasteredStatus(card->status);
    if (const auto *pack = item.as<PackQuestion>())
        return isMasteredStatus(pack->question.status.value_or(QString()));
    if (const auto *card = item.as<FlashCard>())
        return card->masteryLevel >= masteredLevel;
    const auto &answer = item.answer();
    return answer.score && scoreStatus(*answer.score) == u"mastered";
}

QString pillStatus(const StudyItem &item)
{
    if (const auto *card = item.as<QuestionCard>())
        return card->status;
    // Only a missing status becomes "new"; one that is present passes unchanged, in whatever case
    // it has.
    if (const auto *pack = item.as<PackQuestion>())
        return pack->question.status.value_or(u"new"_s);
    // Flash cards and saved answers have no status of their own, so one is derived from their
    // mastery.
    return isMastered(item) ? u"mastered"_s : u"applied"_s;
}

QString scoreStatus(double score)
{
    constexpr double masteredScore = 80;
    // The limit itself counts: 80 gives "mastered", 79.5 gives "applied".
    return score >= masteredScore ? u"mastered"_s : u"applied"_s;
}

QString localizedCardCategory(const QString &category)
{
    const QString lowered = category.toLower();
    if (lowered.isEmpty() || lowered == u"general")
        return text("综合", "General")();
    if (lowered == u"behavioral")
        return text("行为面", "Behavioral")();
    if (lowered == u"technical")
        return text("技术", "Technical")();
    if (lowered == u"system_design" || lowered == u"system-design")
        return text("系统设计", "System Design")();
    if (lowered == u"product")
        return text("产品/业务", "Product")();
    if (lowered == u"personal")
        return text("问答卡", "Q&A Card")();
    // An unknown category is shown as it came, not in lower case.
    return category;
}

QList<QuestionPack> namedCollections(const QList<QuestionPack> &packs)
{
    QList<QuestionPack> named;
    for (const QuestionPack &pack : packs) {
        const bool isPersonal = pack.category.value_or(QString()).toLower() == u"personal";
        // Two questions make a collection of any category, while a single one does only outside
        // "personal". A personal pack of one question is left out, a technical one of the same
        // size stays, and an empty pack is always dropped.
        if (pack.questionCount >= 2 || (pack.questionCount == 1 && !isPersonal))
            named.append(pack);
    }
    return named;
}

QList<StudyItem> baseItems(const StudySources &sources)
{
    QList<StudyItem> items;
    // An opened pack replaces all other sources. Its grouped questions come first, in the order of
    // the groups, then the ungrouped ones.
    if (const auto &detail = sources.packDetail) {
        for (const QuestionGroup &group : detail->groups) {
            // A group without a title takes the pack's, so its questions still have something to
            // show and to be searched by.
            const QString title = group.title.isEmpty() ? detail->title : group.title;
            for (const Question &question : group.questions)
                items.append(studyItem(question, title));
        }
        for (const Question &question : detail->ungroupedQuestions)
            items.append(studyItem(question, detail->title));
        return items;
    }
    items.reserve(sources.questionCards.size() + sources.flashCards.size() + sources.savedAnswers.size());
    for (const QuestionCard &card : sources.questionCards)
        items.append(studyItem(card));
    // With a recording chosen, the list holds question cards alone; flash cards and saved answers
    // are left out.
    if (sources.recordingID)
        return items;
    for (const FlashCard &card : sources.flashCards)
        items.append(studyItem(card));
    for (const Answer &answer : sources.savedAnswers)
        items.append(studyItem(answer));
    return items;
}

// The caller must fold the query's case first, as `searchText` is already folded and the
// comparison is exact.
bool matchesSearch(const StudyItem &item, const QString &foldedQuery)
{
    return item.searchText.contains(foldedQuery);
}

QList<StudyItem> searchedItems(const QList<StudyItem> &items, const QString &search)
{
    // A query of spaces alone becomes empty and keeps the whole list; " SQL " searches for "sql".
    const QString query = trimmed(search).toCaseFolded();
    if (query.isEmpty())
        return items;
    QList<StudyItem> found;
    for (const StudyItem &item : items) {
        if (matchesSearch(item, query))
            found.append(item);
    }
    return found;
}

QList<StudyItem> visibleItems(const QList<StudyItem> &items, MasteryFilter filter)
{
    if (filter == MasteryFilter::all)
        return items;
    const bool keepsMastered = filter == MasteryFilter::mastered;
    QList<StudyItem> kept;
    for (const StudyItem &item : items) {
        // One comparison serves both remaining filters: `mastered` keeps the items that are
        // mastered, `learning` those that are not.
        if (isMastered(item) == keepsMastered)
            kept.append(item);
    }
    return kept;
}

qsizetype masteredCount(const QList<StudyItem> &items)
{
    return std::ranges::count_if(items, isMastered);
}

QString answerPreview(const StudyItem &item)
{
    QString source;
    if (const auto *card = item.as<QuestionCard>())
        source = card->myAnswer.value_or(card->originalAnswer.value_or(QString()));
    else if (const auto *card = item.as<FlashCard>())
        source = card->answer;
    else if (const auto *pack = item.as<PackQuestion>())
        source = pack->question.myAnswer.value_or(pack->question.answer.value_or(QString()));
    else
        source = item.answer().answer;
    // Works on a local copy, so the record keeps its Markdown. "# Plan\nFirst step" becomes "Plan
    // First step": the mark goes, the line break turns into a space, and the space left in front
    // is trimmed.
    return trimmed(source.remove(u'#').replace(u'\n', u' '));
}
