/*
 * Turns speech events into a list of utterances and derives questions and history from it. hear()
 * keeps unfinished text by channel, and once an event is final it appends an utterance, removes
 * the partial text and notifies the listeners. Roles come from the channel online, and from
 * label() face to face. compoundQuestion() walks back from one utterance to where its question
 * begins, and mergedHistory() can stop at that same utterance, so that question and history do not
 * overlap.
 */
#include "Session/Live/LiveTranscript.h"

#include "Core/TextRules.h"
#include "Session/Live/LiveOptions.h"

namespace {

constexpr qsizetype mostUtterances = 400;
constexpr qsizetype mostUtterancesInQuestion = 4;
constexpr Duration longestPauseInQuestion = 25s;
constexpr qsizetype mostTurns = 40;
constexpr qsizetype longestTurn = 1500;

// The pause runs between the moments when the two utterances were recorded as finished, so it
// includes the time taken to speak the later one. A distance of 20 or exactly 25 seconds joins
// them, 26 does not. An earlier utterance without a role never leads up to anything.
bool leadsUpTo(const Utterance &earlier, const Utterance &later)
{
    return earlier.role == SpeakerRole::interviewer && later.heardAt - earlier.heardAt <= longestPauseInQuestion;
}

} // namespace

LiveTranscript::LiveTranscript(const LiveOptions &options) : m_options(options)
{
    // A binding follows the properties that it reads, so neither value needs updating by hand when
    // the transcript changes.
    meTurnCount.setBinding(
        [this]() -> qsizetype { return std::ranges::count(transcript.value(), SpeakerRole::me, &Utterance::role); });
    hasMySpeech.setBinding([this] { return meTurnCount > 0 || !wordsInProgress(candidateChannel).isEmpty(); });
}

void LiveTranscript::hear(const SpeechEvent &event)
{
    if (!event.channel || !event.text || event.text->isEmpty())
        return;
    if (event.final != true) {
        // Each unfinished text replaces the channel's previous one; nothing is appended.
        modify(partial, [&](auto &texts) { texts.insert(*event.channel, *event.text); });
        return;
    }

    // An utterance without a speaker gets one of its own, so that labelling it later changes no
    // other.
    const QString speaker = event.speaker.value_or(newUUID());
    const Utterance utterance{
        .id = newUUID(),
        .text = *event.text,
        .speaker = speaker,
        .role = roleOf(speaker, *event.channel),
        .at = QDateTime::currentDateTime(),
        .heardAt = monotonicNow(),
    };
    // The utterance comes before its partial text goes, so that the screen never sees an empty transcript in between.
    modify(transcript, [&](auto &utterances) {
        utterances.append(utterance);
        // Each call appends one utterance, so removing one is enough: the 401st pushes out the
        // oldest.
        if (utterances.size() > mostUtterances)
            utterances.removeFirst();
    });
    modify(partial, [&](auto &texts) { texts.remove(*event.channel); });
    // Comes after the append, because QuestionDetector looks the utterance up in the transcript by
    // its id.
    utteranceHeard.notify(utterance);
}

void LiveTranscript::label(const Utterance &utterance, const QString &role)
{
    // Remembered for utterances still to come, which roleOf() looks up; the loop below corrects
    // those already in the list.
    m_roles.insert(utterance.speaker, role);
    std::optional<Utterance> latest;
    modify(transcript, [&](auto &utterances) {
        for (Utterance &each : utterances) {
            if (each.speaker == utterance.speaker) {
                each.role = role;
                latest = each;
            }
        }
    });
    // The list runs from oldest to newest, so the last match is the latest. If none of the
    // speaker's utterances is left, the role is kept but nobody is notified.
    if (latest)
        speakerLabelled.notify(*latest);
}

QString LiveTranscript::wordsInProgress(int channel) const
{
    return m_options.online ? trimmed(partial.value().value(channel)) : QString();
}

QuestionBlock LiveTranscript::compoundQuestion(const Utterance &utterance) const
{
    const QList<Utterance> &utterances = transcript;
    const auto last = std::ranges::find(utterances, utterance.id, &Utterance::id);
    if (last == utterances.end())
        return {utterance.text, utterance.id};

    auto first = last;
    // Each gap is measured between neighbours, so four utterances 20 seconds apart form one
    // question although they span a minute. The begin() check must stay first, since it keeps
    // first[-1] inside the list.
    while (first != utterances.begin() && last - first + 1 < mostUtterancesInQuestion && leadsUpTo(first[-1], *first))
        --first;

    QStringList pieces;
    for (auto each = first; each <= last; ++each) {
        if (!isBlank(each->text))
            pieces.append(trimmed(each->text));
    }
    return {lastCharacters(pieces.join(u' '), longestQuestion), first->id};
}

QList<HintRequest::Turn> LiveTranscript::mergedHistory(const std::optional<QString> &before) const
{
    QList<HintRequest::Turn> turns;
    for (const Utterance &utterance : transcript.value()) {
        // Without an id nothing matches and the whole transcript is used, as it is for an id no
        // longer in the list.
        if (utterance.id == before)
            break;
        if (!utterance.role || isBlank(utterance.text))
            continue;
        // Utterances without a role were skipped above, so two of the interviewer's with an
        // unlabelled one between them still become one turn.
        if (!turns.isEmpty() && turns.last().role == utterance.role)
            turns.last().text += u' ' + trimmed(utterance.text);
        else
            turns.append({*utterance.role, trimmed(utterance.text)});
    }
    // The limit is applied after merging, so it counts turns and not utterances. QList::last()
    // must not be asked for more than the list holds, hence the minimum.
    turns = turns.last(std::min(turns.size(), mostTurns));
    for (HintRequest::Turn &turn : turns)
        turn.text = lastCharacters(turn.text, longestTurn);
    return turns;
}

void LiveTranscript::clearTranscript()
{
    transcript = QList<Utterance>();
    partial = QMap<qint64, QString>();
    m_roles.clear();
}

std::optional<QString> LiveTranscript::roleOf(const QString &speaker, qint64 channel) const
{
    // Online, every channel but the interviewer's is the candidate's. Face to face, an unlabelled
    // speaker has no role.
    if (m_options.online)
        return channel == interviewerChannel ? SpeakerRole::interviewer : SpeakerRole::me;
    return m_roles.value(speaker);
}
