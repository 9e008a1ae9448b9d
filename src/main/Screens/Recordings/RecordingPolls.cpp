/*
 * Turns the model's state into two polling loops. Each watch() computes a key from observable
 * values, and a change of key starts or cancels the task in its slot. The loops have no exit of
 * their own, so stopping them is the slots' work.
 */
#include "Screens/Recordings/RecordingPolls.h"

#include "Screens/Recordings/RecordingsModel.h"

RecordingPolls::RecordingPolls(RecordingsModel &model) : m_model(model)
{
    m_selectionKey = watch(
        [this]() -> std::optional<QString> {
            const std::optional<InterviewRecording> selected = m_model.selectedRecording();
            if (!active.value() || !selected || !RecordingsModel::isInFlight(*selected))
                return std::nullopt;
            return selected->id;
        },
        [this](const std::optional<QString> &id) {
            // Keeps the previous id for the branch below. When recording A finishes, `id` is empty
            // and `followed` is A, which earns one last refresh if A is still selected and in
            // sight.
            const std::optional<QString> followed = std::exchange(m_followedID, id);
            if (id) {
                m_selection.start(pollSelected(*id));
                return;
            }
            m_selection.cancel();
            // The list's reply may be the one that tells of the end, and it leaves out the notes and the transcript.
            if (followed && active.value() && m_model.selectedRecordingID.value() == followed)
                m_selection.start(m_model.refreshRecording(*followed, false));
        });
    m_listKey = watch([this] { return active.value() && m_model.hasInFlightRecordings(); },
        [this](bool isDue) {
            if (isDue)
                m_list.start(pollList());
            else
                m_list.cancel();
        });
}

Task<> RecordingPolls::pollSelected(QString id)
{
    for (;;) {
        // Waiting comes first, so starting the poll sends nothing at once.
        co_await sleepFor(selectionInterval);
        co_await m_model.refreshRecording(id, false);
    }
}

Task<> RecordingPolls::pollList()
{
    for (;;) {
        co_await sleepFor(listInterval);
        m_model.recordings.refresh();
        // Awaited so that the next wait begins only after this page is done.
        co_await m_model.recordings.firstPage();
    }
}
