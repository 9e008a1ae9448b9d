/*
 * Turns a question into a streamed answer and mirrors the selected hint to the teleprompter feed.
 * Each way of asking ends in `ask`, which cancels the running generation, adds or empties a record
 * and starts `generate`, whose chunks land in `apply`. The list, the selected index and the id of
 * the streaming hint are the state they share. A chunk goes to the hint it was requested for, so
 * another can be selected meanwhile.
 */
#include "Session/Live/LiveHints.h"

#include "Core/TaskSlot.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Platform/Memory.h"
#include "Session/Live/LiveOptions.h"
#include "Session/Live/LiveTranscript.h"

namespace {

constexpr qsizetype mostHints = 40;
constexpr qsizetype longestRecentSpeech = 800;

} // namespace

LiveHints::LiveHints(SharedState &shared, const LiveOptions &options, const LiveTranscript &transcript)
    : m_shared(shared), m_options(options), m_transcript(transcript)
{
    // Builds a binding that reads the list, the index and the field itself, so it is evaluated
    // again when the selection moves and when text streams into the selected hint. With none
    // selected it gives an empty value.
    const auto ofSelectedHint = [this]<class T>(QProperty<T> HintRecord::*field) {
        return [this, field] {
            const SharedHint hint = selectedHint();
            return hint ? ((*hint).*field).value() : T();
        };
    };
    question.setBinding(ofSelectedHint(&HintRecord::question));
    answer.setBinding(ofSelectedHint(&HintRecord::answer));
    references.setBinding(ofSelectedHint(&HintRecord::references));
    generating.setBinding([this] { return generatingHintID.value().has_value(); });
}

qsizetype LiveHints::indexOfHint(const std::optional<QString> &id) const
{
    const QList<SharedHint> &all = hints;
    const auto found = std::ranges::find_if(all, [&](const SharedHint &hint) { return hint->id == id; });
    return found == all.end() ? -1 : found - all.begin();
}

void LiveHints::ask(QString asked, const AskOptions &how)
{
    // Trimmed before it is cut, so that leading blanks do not use up the limit.
    const QString sent = firstCharacters(trimmed(asked), longestQuestion);
    if (sent.isEmpty() || !m_shared.requireSignIn())
        return;
    asking.notify();
    m_generation.cancel();

    AskOptions origin = how;
    // Compared untrimmed, as `askDraft` passes the draft. A different question, asked while the
    // user types, leaves the draft alone.
    if (draft.value() == asked) {
        draft = QString();
        origin.isManualQuestion |= !how.anchorUtteranceID && !how.continueFromMe;
    }
    // No id and the id of a hint that has dropped out both give -1, and so a new hint.
    const qsizetype replaced = indexOfHint(how.replacingHintID);
    hintIndex = replaced < 0 ? addHint(sent, origin) : restartHint(replaced, sent, origin);

    const SharedHint hint = selectedHint();
    if (how.trackAsAutoHint)
        m_lastAutoHintID = hint->id;
    hintError = Phrase();
    // Set before the task starts: `generate` clears it at its end, and a later write here could
    // undo that.
    generatingHintID = hint->id;
    m_shared.feed.present(sent, text("正在整理回答…", "Generating suggestion…")());
    m_generation.start(generate(hint, requestFor(sent, how)));
}

void LiveHints::askDraft()
{
    ask(draft, {.isManualQuestion = true});
}

void LiveHints::askAbout(const Utterance &utterance)
{
    const QuestionBlock block = m_transcript.compoundQuestion(utterance);
    ask(block.text, {.before = block.beforeID, .anchorUtteranceID = utterance.id});
}

void LiveHints::regenerateHint(const HintRecord &hint)
{
    AskOptions how{
        .anchorUtteranceID = hint.anchorUtteranceID.value(),
        .isManualQuestion = hint.isManualQuestion,
        .replacingHintID = hint.id,
    };
    // Only the id is filled in, since the hint keeps nothing else of its utterance. The question's
    // text comes from the hint.
    if (how.anchorUtteranceID)
        how.before = m_transcript.compoundQuestion({.id = *how.anchorUtteranceID}).beforeID;
    ask(hint.question, how);
}

void LiveHints::continueMyAnswer()
{
    QString asked = question;
    if (asked.isEmpty()) {
        const QList<Utterance> &said = m_transcript.transcript;
        // Searched from the end, for the interviewer's latest words. The fixed request serves when
        // they have said nothing yet.
        const auto latest = std::ranges::find(said.rbegin(), said.rend(), SpeakerRole::interviewer, &Utterance::role);
        asked = latest != said.rend() ? m_transcript.compoundQuestion(*latest).text
                                      : text("请顺着我刚才说的话继续补充要点并收尾",
                                            "Please continue smoothly from what I just said and wrap up.")();
    }
    ask(asked, {.continueFromMe = true});
}

void LiveHints::selectHint(qsizetype index)
{
    if (index < 0 || index >= hints.value().size())
        return;
    hintIndex = index;
    // `question` and `answer` are bound to `hintIndex`, so they already belong to the new
    // selection.
    if (m_shared.feed.desktop)
        m_shared.feed.present(question, answer);
}

void LiveHints::cancelGeneration()
{
    // Stopped before its first word, a hint would otherwise be promised on the teleprompter for good.
    const SharedHint shown = selectedHint();
    if (shown && shown->id == generatingHintID.value() && m_shared.feed.desktop)
        m_shared.feed.answer = shown->answer.value();
    m_generation.cancel();
    generatingHintID = std::nullopt;
}

void LiveHints::clearHints()
{
    // Comes first, while the selected hint can still be found and its text put on the
    // teleprompter.
    cancelGeneration();
    hintIndex = -1;
    hints = QList<SharedHint>();
    m_lastAutoHintID.reset();
}

HintRequest LiveHints::requestFor(const QString &asked, const AskOptions &how) const
{
    const QString myWords = m_transcript.wordsInProgress(candidateChannel);
    return {
        .question = asked,
        .history = m_transcript.mergedHistory(how.before),
        .myRecentSpeech = unlessEmpty(lastCharacters(myWords, longestRecentSpeech)),
        .continueFromMe = how.continueFromMe,
        .resumeId = unlessEmpty(m_options.resume),
        .jobId = unlessEmpty(m_options.job),
        .answerStyle = rawValue(m_options.answerStyle),
    };
}

qsizetype LiveHints::restartHint(qsizetype index, const QString &asked, const AskOptions &how)
{
    HintRecord &hint = *hints.value().at(index);
    hint.question = asked;
    hint.answer = QString();
    hint.references = QList<HintChunk::Source>();
    // Asked again without an anchor, the hint keeps the one it had.
    if (how.anchorUtteranceID)
        hint.anchorUtteranceID = how.anchorUtteranceID;
    return index;
}

qsizetype LiveHints::addHint(const QString &asked, const AskOptions &how)
{
    const auto hint = std::make_shared<HintRecord>();
    hint->id = newUUID();
    hint->style = m_options.answerStyle;
    hint->at = QDateTime::currentDateTime();
    hint->isManualQuestion = how.isManualQuestion;
    hint->question = asked;
    hint->anchorUtteranceID = how.anchorUtteranceID;
    modify(hints, [&](auto &all) {
        all.append(hint);
        if (all.size() > mostHints)
            all.removeFirst();
    });
    // With 40 hints listed, the new one makes 41, the oldest goes, and the result is 39. The
    // others move down by one, so an index kept from before is stale, and `ask` selects the one
    // returned.
    return hints.value().size() - 1;
}

// Holds the hint by value, so a hint that leaves the list stays alive while its answer streams.
Task<> LiveHints::generate(SharedHint hint, HintRequest request)
{
    try {
        co_await m_shared.api.stream(std::move(request), [&](const HintChunk &chunk) { apply(chunk, hint); });
    } catch (const std::exception &failure) {
        reportFailure(phraseOf(failure));
    }
    // Reached after a reported failure too, so that `generating` does not stay true.
    generatingHintID = std::nullopt;
    // The hint that this one pushed out of the list has taken its views with it by now. An interview of hours does
    // that every minute or so, and each time leaves free pages scattered through the heaps, which nothing else hands
    // back.
    spawn(onWorker([] { returnFreeMemory(); }));
}

void LiveHints::apply(const HintChunk &chunk, const SharedHint &hint)
{
    // Sources replace the earlier ones, while text is appended. A chunk may bring either without
    // the other.
    if (chunk.sources)
        hint->references = *chunk.sources;
    if (!chunk.delta || chunk.delta->isEmpty())
        return;
    hint->answer = hint->answer.value() + *chunk.delta;
    // A hint that is not selected gathers its text unseen, and `selectHint` presents all of it
    // later.
    if (hint == selectedHint() && m_shared.feed.desktop)
        m_shared.feed.answer = hint->answer.value();
}

void LiveHints::reportFailure(const Phrase &message)
{
    hintError = message;
    if (m_shared.feed.desktop) {
        const QString note = text("回答未完成，请在主窗口重试。", "Answer incomplete. Retry in the main window.")();
        // The note goes to the feed alone and is not stored in a hint's answer.
        m_shared.feed.answer = answer.value() + u'\n' + note;
    }
}
