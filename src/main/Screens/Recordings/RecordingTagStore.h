#pragma once

#include "Core/Observation.h"
#include "Core/Phrase.h"

#include <QMap>
#include <QProperty>
#include <QStringList>

/// The tags that a user gives recordings. They live only on this computer, in the settings, one dictionary per user:
/// a recording without an entry has the tag "interview", one with an empty entry has none.
///
/// Several stores may be open on one dictionary at once, and an upload can outlive the screen that started it, so every
/// write reads what is stored and changes only its own recording's entry; every store follows the stored dictionary.
class RecordingTagStore {
public:
    using Dictionary = QMap<QString, QStringList>;

    static const QStringList &presetKeys();
    /// The label of a preset in the interface language; any other tag as it was typed.
    static Phrase displayName(const QString &tag);
    static QString storageKey(const std::optional<QString> &userID);

    /// The dictionary of `userID`, or of nobody's.
    explicit RecordingTagStore(const std::optional<QString> &userID);

    QProperty<Dictionary> tagsByRecordingID;

    QStringList tags(const QString &recordingID) const;
    QStringList allKnownTags(const QStringList &recordingIDs) const;

    /// Trims every tag and keeps the first of each, also when none is left.
    void setTags(const QStringList &tags, const QString &recordingID);
    void toggle(const QString &tag, const QString &recordingID);
    void add(const QString &tag, const QString &recordingID);
    void removeTags(const QString &recordingID);

private:
    void write(const QString &recordingID, const std::optional<QStringList> &tags);

    const QString m_key;
    Subscription m_storeChanges;
};
