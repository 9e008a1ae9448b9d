#pragma once

#include "Core/Clock.h"
#include "Core/Observation.h"
#include "Core/TaskSlot.h"

#include <QProperty>
#include <QString>

#include <optional>

class RecordingsModel;

/// What follows the service's work on the recordings while they are in sight: the chosen recording while it is in
/// flight, and the whole list while any is. Each starts again whenever it becomes due, after Retry or Extract as much
/// as after a new choice.
class RecordingPolls {
public:
    static constexpr Duration selectionInterval = std::chrono::seconds(4);
    static constexpr Duration listInterval = std::chrono::seconds(6);

    explicit RecordingPolls(RecordingsModel &model);

    /// The recordings are in sight.
    QProperty<bool> active{false};

private:
    Task<> pollSelected(QString id);
    Task<> pollList();

    RecordingsModel &m_model;
    /// The recording that the selection poll follows, if any.
    std::optional<QString> m_followedID;
    Subscription m_selectionKey;
    Subscription m_listKey;
    TaskSlot m_selection;
    TaskSlot m_list;
};
