/*
 * Keeps each recording's tags as a dictionary from recording id to a list of texts, stored as JSON
 * under one settings key per user. Reads use tagsByRecordingID, the copy in memory, which an
 * observer renews when the stored value changes. Changes end in write(), which replaces one entry
 * in a fresh reading of the settings and then updates both copies.
 */
#include "Screens/Recordings/RecordingTagStore.h"

#include "Core/TextRules.h"
#include "Platform/Settings.h"

namespace {

using Dictionary = RecordingTagStore::Dictionary;

const QString defaultTag = u"interview"_s;

/// An entry that is not a list of texts spoils the whole dictionary, which then counts as empty.
Dictionary decoded(const JSONValue &stored)
{
    const JSONValue::Object *entries = stored.object();
    if (!entries)
        return {};
    Dictionary dictionary;
    for (auto entry = entries->begin(); entry != entries->end(); ++entry) {
        // For example, {"a": ["mock"], "b": [1]} gives an empty dictionary: the bad entry "b"
        // takes the good entry "a" with it.
        const JSONValue::Array *list = entry.value().array();
        if (!list)
            return {};
        QStringList tags;
        for (const JSONValue &tag : *list) {
            const std::optional<QString> word = tag.string();
            if (!word)
                return {};
            tags.append(*word);
        }
        dictionary.insert(entry.key(), tags);
    }
    return dictionary;
}

JSONValue encoded(const Dictionary &dictionary)
{
    JSONValue::Object entries;
    for (auto entry = dictionary.begin(); entry != dictionary.end(); ++entry) {
        JSONValue::Array tags;
        for (const QString &tag : entry.value())
            tags.append(JSONValue(tag));
        entries.insert(entry.key(), JSONValue(std::move(tags)));
    }
    return JSONValue(std::move(entries));
}

// Trims each tag, then drops blanks and repeats while keeping the order: " mock", "", "mock",
// "note" becomes mock, note. Case counts, so "Mock" and "mock" are two tags.
QStringList normalised(const QStringList &tags)
{
    QStringList kept;
    for (const QString &tag : tags) {
        const QString word = trimmed(tag);
        if (!word.isEmpty() && !kept.contains(word))
            kept.append(word);
    }
    return kept;
}

} // namespace

const QStringList &RecordingTagStore::presetKeys()
{
    static const QStringList keys{defaultTag, u"mock"_s, u"review"_s, u"meeting"_s, u"note"_s};
    return keys;
}

Phrase RecordingTagStore::displayName(const QString &tag)
{
    if (tag == u"interview")
        return text("面试记录", "Interview");
    if (tag == u"mock")
        return text("模拟练习", "Mock Practice");
    if (tag == u"review")
        return text("项目复盘", "Project Review");
    if (tag == u"meeting")
        return text("沟通会议", "Meeting");
    if (tag == u"note")
        return text("灵感速记", "Voice Note");
    // A tag of the user's own is shown as it was typed. The presets are stored by key, so their
    // names can follow the language without touching the stored data.
    return Phrase([tag] { return tag; });
}

QString RecordingTagStore::storageKey(const std::optional<QString> &userID)
{
    return u"quorvanta.recordingTags."_s + userID.value_or(u"default"_s);
}

RecordingTagStore::RecordingTagStore(const std::optional<QString> &userID) : m_key(storageKey(userID))
{
    // Read once by hand, as the observer below is there for later changes.
    tagsByRecordingID = decoded(settings().value(m_key));
    m_storeChanges =
        observe(settings().property(m_key), [this] { tagsByRecordingID = decoded(settings().value(m_key)); });
}

QStringList RecordingTagStore::tags(const QString &recordingID) const
{
    // No entry and an empty entry differ: the first reads as "interview", the second as no tags at
    // all.
    const Dictionary &dictionary = tagsByRecordingID.value();
    const auto entry = dictionary.find(recordingID);
    return entry == dictionary.end() ? QStringList{defaultTag} : *entry;
}

QStringList RecordingTagStore::allKnownTags(const QStringList &recordingIDs) const
{
    // The presets come first in their fixed order, then other tags in the order they are met, each
    // once.
    QStringList known = presetKeys();
    for (const QString &id : recordingIDs) {
        for (const QString &tag : tags(id)) {
            if (!known.contains(tag))
                known.append(tag);
        }
    }
    return known;
}

void RecordingTagStore::setTags(const QStringList &tags, const QString &recordingID)
{
    write(recordingID, normalised(tags));
}

void RecordingTagStore::toggle(const QString &tag, const QString &recordingID)
{
    const QString word = trimmed(tag);
    if (word.isEmpty())
        return;
    // Starts from the implied default. On a recording without an entry, toggling "mock" stores
    // interview and mock, and toggling "interview" stores an empty list.
    QStringList list = tags(recordingID);
    if (!list.removeOne(word))
        list.append(word);
    setTags(list, recordingID);
}

void RecordingTagStore::add(const QString &tag, const QString &recordingID)
{
    const QString word = trimmed(tag);
    QStringList list = tags(recordingID);
    // Adding "interview" to a recording without an entry also ends here, because tags() already
    // reports it; nothing is written.
    if (word.isEmpty() || list.contains(word))
        return;
    list.append(word);
    setTags(list, recordingID);
}

void RecordingTagStore::removeTags(const QString &recordingID)
{
    // Deletes the entry rather than emptying it, so the recording reads as "interview" again;
    // setTags() with an empty list would leave it untagged.
    write(recordingID, std::nullopt);
}

void RecordingTagStore::write(const QString &recordingID, const std::optional<QStringList> &tags)
{
    // Decoded anew from the settings instead of taken from memory, so that entries stored since
    // the last reading are carried over and not overwritten.
    Dictionary stored = decoded(settings().value(m_key));
    if (tags)
        stored.insert(recordingID, *tags);
    else
        stored.remove(recordingID);
    tagsByRecordingID = stored;
    settings().set(m_key, encoded(stored));
}
