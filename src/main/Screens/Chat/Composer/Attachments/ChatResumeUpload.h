#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"

struct ChatState;

/// Attaches a resume file to the next turn. The file belongs to one conversation, which is created if there is none,
/// so going to another one abandons it, uploaded or not.
class ChatResumeUpload {
public:
    explicit ChatResumeUpload(ChatState &chat);

    void pickResumeFile();

private:
    void abandon();
    Task<> pick(QString ownerID);
    Task<> post(QString path, QString ownerID);

    ChatState &m_chat;
    Subscription m_leaving;
    TaskSlot m_upload;
};
