#pragma once

#include "Data/Requests.h"
#include "Screens/Chat/State/ChatState.h"
#include "Services/LocalContext/AuthorizedFolder.h"

/// What the user sends in one turn.
struct TurnContent {
    QString typed;
    ChatAttachments::Snapshot attached;
    QString sourceName;

    /// The typed text, trimmed, or else a request to read what is attached.
    QString message() const;
};

/// A turn as it stands at the moment of sending. What takes waiting is left to fill in: the conversation's id, and
/// the text of the linked tab.
struct TurnRequest {
    ChatTurn body;
    std::optional<RightArtifactTab> linkedTab;
    /// All that were authorised, of which `body` names only the first few.
    QList<AuthorizedFolder> folders;

    static TurnRequest of(const TurnContent &content, const ChatState &chat);
};
