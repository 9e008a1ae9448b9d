/*
 * Manages chat conversations, their titles and attachments, and sends chat turns. Most calls
 * extend the conversation collection's path with an id and a subresource and return a single
 * decoded reply; a chat turn instead returns a stream of events. Some calls also name an owner,
 * which is put on the endpoint before the request is made.
 */
#include "Data/QuorvantaRepository.h"

#include "Core/TextRules.h"
#include "Data/Endpoint.h"
#include "Data/Requests.h"
#include "Domain/Chat.h"
#include "Domain/ChatModelOption.h"

namespace {

constexpr auto collection = "/api/chat/conversations";

// Serves both ways: as the reply when a title is read and as the body when a conversation is
// renamed.
struct Title {
    QString title;
};
BOOST_DESCRIBE_STRUCT(Title, (), (title))

struct Renamed {
    // Both members are decoded, but renameConversation() passes on only the title.
    QString id, title;
};
BOOST_DESCRIBE_STRUCT(Renamed, (), (id, title))

struct Catalog {
    QList<ChatModelOption> models;
};
BOOST_DESCRIBE_STRUCT(Catalog, (), (models))

struct PredictionInput {
    // Carries the number of images and not the images themselves. The conversation is optional, so
    // a prediction can be asked for before one exists.
    QString prompt;
    std::optional<QString> conversationId;
    qint64 imageCount = 0;
};
BOOST_DESCRIBE_STRUCT(PredictionInput, (), (prompt, conversationId, imageCount))

} // namespace

Task<QList<Conversation>> QuorvantaRepository::conversations() const
{
    return endpoint(collection).get<QList<Conversation>>();
}

Task<Conversation> QuorvantaRepository::createConversation(const QString &type, const OptionalText &ownerID) const
{
    return endpoint(collection).owner(ownerID).post<Conversation>(Fields{{"type", type}});
}

Task<QList<ChatMessage>> QuorvantaRepository::messages(const QString &conversationId) const
{
    return endpoint(collection).item(conversationId).at("messages").get<QList<ChatMessage>>();
}

Task<QString> QuorvantaRepository::conversationTitle(const QString &id, const OptionalText &ownerID) const
{
    return fieldOf(endpoint(collection).item(id).at("title").owner(ownerID).get<Title>(), &Title::title);
}

Task<QString> QuorvantaRepository::renameConversation(const QString &id, const QString &title) const
{
    // Gives back the title from the service's reply, not the trimmed text that was sent, so
    // callers should display the result and not their own input.
    return fieldOf(endpoint(collection).item(id).patch<Renamed>(Title{trimmed(title)}), &Renamed::title);
}

Task<> QuorvantaRepository::deleteConversation(const QString &id) const
{
    return endpoint(collection).item(id).remove();
}

Task<QList<ChatModelOption>> QuorvantaRepository::chatModels() const
{
    return fieldOf(endpoint("/api/chat/models").get<Catalog>(), &Catalog::models);
}

Task<ChatModelPrediction> QuorvantaRepository::predictChatModel(
    const QString &message, const OptionalText &conversationId, qint64 imageCount) const
{
    return endpoint("/api/chat/models/predict")
        .post<ChatModelPrediction>(PredictionInput{message, conversationId, imageCount});
}

Task<ChatImage> QuorvantaRepository::uploadChatImage(const QByteArray &jpeg) const
{
    // The name and type are fixed and the bytes are neither checked nor converted, so the caller
    // must already have encoded the image as JPEG.
    return endpoint("/api/chat/images/upload").upload<ChatImage>(jpeg, "image.jpg", "image/jpeg");
}

Task<ChatResumeAttachment> QuorvantaRepository::postChatResume(const QString &conversationId, const QString &attachment,
    const QByteArray &data, const QString &name, const QString &mime, const QString &ownerID) const
{
    // The caller supplies the attachment's id, which becomes the last part of the path:
    // conversation c and attachment a give /api/chat/conversations/c/resume-attachments/a.
    const Endpoint target = endpoint(collection).item(conversationId).at("resume-attachments").item(attachment);
    return target.owner(ownerID).upload<ChatResumeAttachment>(data, name, mime);
}

Stream<StreamEvent> QuorvantaRepository::chat(const ChatTurn &turn) const
{
    return endpoint("/api/chat/stream").stream(turn);
}
