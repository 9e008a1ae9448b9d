#pragma once

#include "Core/Observation.h"
#include "Core/Phrase.h"

#include <QMap>
#include <QProperty>
#include <QStringList>

/// The tags that the user gives recordings. They live only on this computer, in the settings, one dictionary per user:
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

    /// Of the user loaded last; empty until then.
    QProperty<Dictionary> tagsByRecordingID;

    /// Does nothing when that user's dictionary is loaded already.
    void load(const std::optional<QString> &userID);
    bool isLoaded(const std::optional<QString> &userID) const { return m_loadedKey == storageKey(userID); }

    QStringList tags(const QString &recordingID) const;
    QStringList allKnownTags(const QStringList &recordingIDs) const;

    /// Trims every tag and keeps the first of each, also when none is left.
    void setTags(const QStringList &tags, const QString &recordingID, const std::optional<QString> &userID);
    void toggle(const QString &tag, const QString &recordingID, const std::optional<QString> &userID);
    void add(const QString &tag, const QString &recordingID, const std::optional<QString> &userID);
    void removeTags(const QString &recordingID, const std::optional<QString> &userID);

private:
    void write(
        const QString &recordingID, const std::optional<QStringList> &tags, const std::optional<QString> &userID);
    void follow();

    std::optional<QString> m_loadedKey;
    Subscription m_storeChanges;
};
