#pragma once

#include "Domain/Answer.h"
#include "Domain/FlashCard.h"
#include "Domain/QuestionCard.h"
#include "Domain/QuestionPack.h"

#include <memory>
#include <variant>

/// A question of a pack, with the title of the part of the pack that it came from.
struct PackQuestion {
    Question question;
    QString packTitle;

    bool operator==(const PackQuestion &) const = default;
};

/// One entry of the study list, over the four kinds of material that the service keeps apart.
struct StudyItem {
    using Payload = std::variant<QuestionCard, FlashCard, PackQuestion, Answer>;

    /// "qc:", "fc:", "pq:" or "ans:" followed by the record's own id. Selections and deletions compare these.
    QString id;
    /// Shared, so that the lists that a search or a filter derives copy no record.
    std::shared_ptr<const Payload> payload;
    /// The fields that a search looks through, joined by single spaces and case-folded.
    QString searchText;

    bool operator==(const StudyItem &other) const
    {
        return payload == other.payload || (payload && other.payload && *payload == *other.payload);
    }

    template <class T> const T *as() const { return std::get_if<T>(payload.get()); }
    /// The saved answer, when it is none of the other kinds.
    const Answer &answer() const { return std::get<Answer>(*payload); }
};

StudyItem studyItem(const QuestionCard &card);
StudyItem studyItem(const FlashCard &card);
StudyItem studyItem(const Question &question, const QString &packTitle);
StudyItem studyItem(const Answer &answer);

enum class MasteryFilter { all, learning, mastered };

QString masteryFilterTitle(MasteryFilter filter);

/// The short status shown on an item, in the interface language.
QString badgeText(const StudyItem &item);
bool isMastered(const StudyItem &item);
bool isMasteredStatus(const QString &status);
/// The key of the colours of an item's pill.
QString pillStatus(const StudyItem &item);
QString localizedCardCategory(const QString &category);
/// The colours of a score's pill: "mastered" from 80 points on, else "applied".
QString scoreStatus(double score);

/// The packs offered as collections: two questions or more, or one that is not of the user's own.
QList<QuestionPack> namedCollections(const QList<QuestionPack> &packs);

struct StudySources {
    const QList<QuestionCard> &questionCards;
    const QList<FlashCard> &flashCards;
    const QList<Answer> &savedAnswers;
    const std::optional<QuestionPackDetail> &packDetail;
    const std::optional<QString> &recordingID;
};

/// The questions of the chosen pack, or else the question cards, then (unless a recording narrows the list) the flash
/// cards and the saved answers, in the order that the service gave them.
QList<StudyItem> baseItems(const StudySources &sources);
/// Whether the item's fields contain the query, trimmed and case-folded already.
bool matchesSearch(const StudyItem &item, const QString &foldedQuery);
/// The items whose fields contain the query, ignoring case; blank queries keep all.
QList<StudyItem> searchedItems(const QList<StudyItem> &items, const QString &search);
QList<StudyItem> visibleItems(const QList<StudyItem> &items, MasteryFilter filter);
qsizetype masteredCount(const QList<StudyItem> &items);

/// What a list row previews of an item's answer: without "#" and line breaks.
QString answerPreview(const StudyItem &item);
