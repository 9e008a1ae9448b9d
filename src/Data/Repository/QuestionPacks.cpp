/*
 * Fetches and generates question packs, submits answers to their questions, and works on the
 * history of saved answers. Listing or generating packs, evaluating or analysing answers and
 * asking for advice all send requestLanguage(). It is read afresh on each call, so a changed
 * setting takes effect with the next request.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Data/RequestLanguage.h"
#include "Domain/Answer.h"
#include "Domain/QuestionPack.h"

namespace {

// Sent as the limit by answers(), which takes no offset: with 250 saved answers, one call asks for
// 100.
constexpr qint64 mostSavedAnswers = 100;

} // namespace

Task<QList<QuestionPack>> QuorvantaRepository::packs() const
{
    return endpoint("/api/questions/packs")
        .query(Query().with("language", requestLanguage()))
        .get<QList<QuestionPack>>();
}

Task<QuestionPackDetail> QuorvantaRepository::pack(const QString &id) const
{
    return endpoint("/api/questions/packs").item(id).get<QuestionPackDetail>();
}

Task<> QuorvantaRepository::generatePack(const QString &title, qint64 count) const
{
    // The task yields no value, so the new pack has to be found through packs().
    return endpoint("/api/questions/packs/generate")
        .post(Fields{{"title", title}, {"count", count}, {"language", requestLanguage()}});
}

Task<AnswerEvaluation> QuorvantaRepository::submitAnswer(const QString &questionID, const QString &answer) const
{
    const Fields body{{"my_answer", answer}, {"language", requestLanguage()}};
    return endpoint("/api/questions").item(questionID).at("answer").post<AnswerEvaluation>(body);
}

Task<> QuorvantaRepository::markQuestion(const QString &questionID, const QString &status) const
{
    return endpoint("/api/questions").item(questionID).at("status").put(Fields{{"status", status}});
}

Task<> QuorvantaRepository::saveQuestionDraft(const QString &questionID, const QString &answer) const
{
    // Uses the same my_answer field as submitAnswer but another path, sends no language, and
    // brings back no evaluation.
    return endpoint("/api/questions").item(questionID).at("answer-draft").put(Fields{{"my_answer", answer}});
}

Task<QList<Answer>> QuorvantaRepository::answers() const
{
    return endpoint("/api/answers").query(Query().with("limit", mostSavedAnswers)).get<QList<Answer>>();
}

Task<> QuorvantaRepository::deleteAnswer(const QString &id) const
{
    return endpoint("/api/answers").item(id).remove();
}

Task<AnswerAnalysis> QuorvantaRepository::analyzeAnswer(const QString &id) const
{
    return endpoint("/api/answers")
        .item(id)
        .at("analyze")
        .post<AnswerAnalysis>(Fields{{"language", requestLanguage()}});
}

Task<JSONValue> QuorvantaRepository::careerAdvice() const
{
    // The reply stays a JSONValue, so no record type vouches for its shape and callers must allow
    // for absent fields.
    return endpoint("/api/answers/career-advice").post<JSONValue>(Fields{{"language", requestLanguage()}});
}
