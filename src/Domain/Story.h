#pragma once

#include "Core/Record.h"
#include "Domain/StoryRound.h"

#include <QUrl>

/// Where the automated review of a submitted story stands.
struct StoryModeration {
    QString state;
    std::optional<QString> reason;                     ///< The code of the finding.
    std::optional<qint64> roundNumber, questionNumber; ///< What the finding concerns.

    /// Whether the review is still under way.
    bool active() const;

    bool operator==(const StoryModeration &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryModeration, (), (state, reason, roundNumber, questionNumber))

/// A user's account of one interview process: as listed, as read in full, or as the author's own draft.
struct InterviewStory {
    QString id, revisionId, creatorId, author, company, role, location, month, title, preview, kind, outcome;
    qint64 version = 0, minutes = 0, questionCount = 0, priceCents = 0;
    QStringList roundNames;
    std::optional<bool> liked, saved, shareable;
    std::optional<qint64> likes, ratings, myRating;
    std::optional<double> rating;
    std::optional<QList<StoryRound>> rounds; ///< Absent in listings, as is `reflection`.
    std::optional<QString> reflection, status, visibility, reviewNote;
    std::optional<QString> editToken; ///< Only on the author's own stories; every change must carry it.
    std::optional<StoryModeration> moderation;
    std::optional<qint64> liveVersion;
    std::optional<QString> access; ///< What the signed-in user is to this story.

    bool isOwn() const;

    /// The story's page on the web; the reverse of InterviewStoryLink.
    QUrl publicURL() const;

    bool operator==(const InterviewStory &) const = default;
};
BOOST_DESCRIBE_STRUCT(InterviewStory, (),
    (id, revisionId, creatorId, author, company, role, location, month, title, preview, kind, outcome, version, minutes,
        questionCount, priceCents, roundNames, liked, saved, shareable, likes, ratings, myRating, rating, rounds,
        reflection, status, visibility, reviewNote, editToken, moderation, liveVersion, access))

/// An author whom the user has blocked.
struct StoryBlock {
    QString id, author;

    bool operator==(const StoryBlock &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryBlock, (), (id, author))

/// One page of the catalog, with the terms that the service applies to authors.
struct StoryPage {
    /// What a submission names when the page names no policy.
    static inline const QString automatedReviewPolicy = u"deepseek-v4.1-v1"_s;

    std::optional<QString> reviewPolicy;
    QList<InterviewStory> items;
    qint64 total = 0, offset = 0, limit = 0;
    qint64 creatorBps = 0; ///< The creator's share of a sale, in basis points.
    QList<qint64> tiers;   ///< The prices that an author may choose, in cents.
    bool appleReady = false;
    std::optional<bool> stripeReady;
    qint64 minimumCents = 0;
    bool transfersEnabled = false;

    bool canSubmit() const;
    bool salesPaused() const { return !appleReady && !stripeReady.value_or(false); }

    bool operator==(const StoryPage &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryPage, (),
    (reviewPolicy, items, total, offset, limit, creatorBps, tiers, appleReady, stripeReady, minimumCents,
        transfersEnabled))

/// The story that a web address leads to.
struct InterviewStoryLink {
    QString id; ///< A UUID in lower case.

    /// Nothing unless the address is that of a story page on the service's web host.
    static std::optional<InterviewStoryLink> from(const QUrl &address);

    bool operator==(const InterviewStoryLink &) const = default;
};
