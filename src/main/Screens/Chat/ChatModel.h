#pragma once

#include "Screens/Chat/Composer/Attachments/ChatImageUploads.h"
#include "Screens/Chat/Composer/Attachments/ChatResumeUpload.h"
#include "Screens/Chat/Composer/Attachments/FileIntake.h"
#include "Screens/Chat/Composer/Attachments/LibraryStore.h"
#include "Screens/Chat/Composer/Models/ModelPicker.h"
#include "Screens/Chat/ConversationRename.h"
#include "Screens/Chat/Transcript/MessageActions.h"
#include "Screens/Chat/Transcript/RemoteImages.h"
#include "Screens/Chat/Turn/TurnSender.h"

/// The chat screen's state together with all that acts on it. It follows the workspace, where conversations are
/// chosen and other screens leave work for it, and it lasts from signing in to signing out.
/// So nothing here goes through `runToTheEnd`: a save that outlived the chat could reach the next account.
class ChatModel : public ChatState {
public:
    explicit ChatModel(Workspace &workspace);

    TurnSender turns{*this};
    ChatImageUploads images{*this};
    ChatResumeUpload resumeFile{*this};
    FileIntake intake{*this, images};
    LibraryStore library{*this};
    ModelPicker modelPicker{models};
    ConversationRename rename{*this};
    MessageActions messageActions;
    RemoteImages remoteImages;

    QProperty<bool> isDropTargeted{false};

    /// An answer is streaming or attachments are on their way, so nothing more is attached or stored.
    bool isComposerBusy() const { return turns.streaming || attachments.uploading; }
    bool canChangeModel() const { return !turns.streaming && !conversation.loadingMessages; }

    /// Chooses the skill, or takes it back, and offers the prompt to an empty composer.
    void toggleShortcut(const QString &skillID, const QString &prompt);
    /// Follows the store notice to the library.
    void openStoredFiles();

private:
    void loadCatalogs();
    void followActiveConversation();
    void resetToWelcome();
    void takeSeeds();

    std::vector<Subscription> m_subscriptions;
    TaskGroup m_catalogLoads;
};
