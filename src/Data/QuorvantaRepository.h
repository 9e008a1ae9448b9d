#pragma once

#include "Core/Stream.h"
#include "Core/Task.h"
#include "Data/StoryRepository.h"
#include "Domain/RecordsFwd.h"

#include <QMap>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class APIClient;
class CredentialVault;
class Endpoint;
class JSONValue;
struct ChatTurn;
struct QuestionCardChange;
struct QuestionCardQuery;
struct RecordingUpload;

/// One typed operation for each endpoint of the service, the story library apart.
///
/// A cheap value: copies share one client and one vault, and a running operation needs neither the
/// repository nor its arguments to stay alive. Nothing is cached or retried here, and the client's
/// failures pass through. A save creates when it has no id and replaces otherwise. An operation with
/// an `ownerID` is refused unless that account is still the one signed in.
///
/// Include the Domain header of each record that you use, and Data/Requests.h for the long arguments.
class QuorvantaRepository {
public:
    using OptionalText = std::optional<QString>;

    QuorvantaRepository(std::shared_ptr<APIClient> client, std::shared_ptr<CredentialVault> vault);

    /// Makes a client of its own and, unless given one, a vault that keeps the session in the secret store.
    explicit QuorvantaRepository(const QUrl &baseURL, std::shared_ptr<CredentialVault> vault = nullptr);

    const std::shared_ptr<APIClient> &client() const { return m_client; }
    const std::shared_ptr<CredentialVault> &vault() const { return m_vault; }
    QUrl baseURL() const;
    StoryRepository stories() const { return StoryRepository(m_client); }

    // Account. Signing in leaves the session in the vault, which announces it.
    Task<> sendCode(const QString &email) const;
    Task<> signInWithEmail(const QString &email, const QString &code) const;
    Task<> sendPhoneCode(const QString &phone) const;
    Task<> signInWithPhone(const QString &phone, const QString &code) const;
    Task<> googleSignIn(const QString &token) const;
    Task<> appleSignIn(const QString &token, const OptionalText &authorizationCode, const OptionalText &name) const;
    Task<> signOut() const;
    Task<User> updateProfile(const QString &name) const;
    Task<User> refreshProfile() const;
    void retryRevocations() const;
    /// Also forgets the notes kept on this computer for the account.
    Task<> deleteAccount() const;

    // Jobs
    Task<QList<Job>> jobs() const;
    Task<Job> saveJob(const JobInput &input, const OptionalText &id, const OptionalText &ownerID = {}) const;
    Task<> deleteJob(const QString &id) const;
    Task<QList<JobCapability>> jobCapabilities(const QString &jobID) const;
    Task<QList<JobCapability>> generateJobCapabilities(const QString &jobID) const;
    Task<QList<JobCapability>> setJobCapability(const QString &jobID, const QString &capabilityID, bool checked) const;
    Task<JobCapabilityStudy> jobCapabilityStudy(const QString &jobID, const QString &capabilityID) const;
    Task<QList<RelatedJob>> relatedJobs(const QString &jobID) const;
    Task<Job> selectApplicationResume(const QString &jobID, const OptionalText &resumeID) const;
    Task<ParsedJob> parseJob(const QString &content, const OptionalText &ownerID = {}) const;
    Task<ParsedJob> parseJobImage(const QByteArray &jpeg, const OptionalText &ownerID = {}) const;
    Task<JobScores> scoreJob(const QString &jobID) const;
    Task<JobScores> setScore(const QString &jobID, const QString &key, double score, const QString &reason) const;
    Task<ScoringRubric> rubric() const;
    Task<ScoringRubric> saveRubric(const ScoringRubric &rubric) const;
    /// The job's study guide, while the service writes it.
    Stream<StreamEvent> learning(const QString &jobID) const;

    // Job market
    Task<MarketJobPage> marketJobs(const QString &search, const MarketJobFilters &filters, qint64 offset) const;
    Task<MarketJobFacets> marketJobFacets() const;
    Task<MarketJob> marketJob(const QString &id) const;
    /// Follows a posting, which copies it into the user's own jobs.
    Task<Job> collectMarketJob(const QString &id, const QString &ownerID) const;

    // Recordings
    Task<QList<InterviewRecording>> recordings() const;
    Task<InterviewRecording> recording(const QString &id) const;
    Task<InterviewRecording> uploadRecording(const RecordingUpload &upload) const;
    Task<InterviewRecording> updateRecordingSpeakers(const QString &id, const QMap<QString, QString> &roles) const;
    Task<InterviewRecording> retryRecording(const QString &id) const;
    Task<InterviewRecording> extractRecordingCards(const QString &id) const;
    Task<> downloadRecordingAudio(const QString &id, const QString &destination) const;
    Task<> deleteRecording(const QString &id) const;
    /// Empty when the service recognised nothing.
    Task<QString> transcribe(const QByteArray &m4a) const;

    // Chat
    Task<QList<Conversation>> conversations() const;
    Task<Conversation> createConversation(const QString &type, const OptionalText &ownerID = {}) const;
    Task<QList<ChatMessage>> messages(const QString &conversationId) const;
    Task<QString> conversationTitle(const QString &id, const OptionalText &ownerID = {}) const;
    /// Returns the title as the service stored it.
    Task<QString> renameConversation(const QString &id, const QString &title) const;
    Task<> deleteConversation(const QString &id) const;
    Task<QList<ChatModelOption>> chatModels() const;
    Task<ChatModelPrediction> predictChatModel(
        const QString &message, const OptionalText &conversationId, qint64 imageCount) const;
    Task<ChatImage> uploadChatImage(const QByteArray &jpeg) const;
    Task<ChatResumeAttachment> postChatResume(const QString &conversationId, const QString &attachment,
        const QByteArray &data, const QString &name, const QString &mime, const QString &ownerID) const;
    Stream<StreamEvent> chat(const ChatTurn &turn) const;

    // Mock interviews
    Task<QList<InterviewSession>> interviews() const;
    Task<InterviewSession> interview(const QString &id) const;
    Task<InterviewSession> createInterview(const InterviewInput &input) const;
    Stream<StreamEvent> interviewStream(const QString &id, const QString &message) const;
    Task<InterviewReview> completeInterview(const QString &id) const;
    Task<RealtimeConfig> startRealtime(const QString &id) const;
    Task<> stopRealtime(const QString &id) const;
    Task<> saveSubtitles(const QString &id, const QList<SubtitleEntry> &entries) const;
    Task<QString> liveRoomTicket() const;

    // Flash cards
    Task<QList<FlashCard>> cards() const;
    Task<FlashCard> saveCard(const CardInput &input, const OptionalText &id) const;
    Task<> deleteCard(const QString &id) const;
    Task<> reviewCard(const QString &id, qint64 level) const;
    Task<FlashCard> improveCard(const QString &id) const;
    Task<FlashCard> generateCard(const QString &question) const;
    Task<> generateCards(const QString &sessionID) const;

    // Question cards
    Task<QuestionCard> questionCard(const QString &id) const;
    Task<QuestionCardsPage> questionCards(const QuestionCardQuery &query) const;
    Task<DueQuestionCardsResponse> dueQuestionCards(qint64 limit, const QString &recordingID = {}) const;
    Task<QuestionCard> createQuestionCard(const QString &question, const QString &answer) const;
    Task<QuestionCard> updateQuestionCard(const QString &id, const QuestionCardChange &change) const;
    Task<> deleteQuestionCard(const QString &id) const;
    Task<QuestionCard> reviewQuestionCard(const QString &id, qint64 rating) const;
    Task<QList<QuestionCard>> extractCardsFromDocument(const QString &docID) const;

    // Question packs and saved answers. A `questionID` may also be that of a question card.
    Task<QList<QuestionPack>> packs() const;
    Task<QuestionPackDetail> pack(const QString &id) const;
    Task<> generatePack(const QString &title, qint64 count) const;
    Task<AnswerEvaluation> submitAnswer(const QString &questionID, const QString &answer) const;
    Task<> markQuestion(const QString &questionID, const QString &status) const;
    Task<> saveQuestionDraft(const QString &questionID, const QString &answer) const;
    Task<QList<Answer>> answers() const;
    Task<> deleteAnswer(const QString &id) const;
    Task<AnswerAnalysis> analyzeAnswer(const QString &id) const;
    Task<JSONValue> careerAdvice() const;

    // Knowledge documents
    /// The children of a document or, without a parent, the top of the tree.
    Task<QList<KnowledgeDoc>> knowledge(const OptionalText &parentId = {}) const;
    Task<KnowledgeDoc> knowledgeDoc(const QString &id) const;
    Task<KnowledgeDoc> saveKnowledge(const KnowledgeInput &input, const OptionalText &id) const;
    Task<> deleteKnowledge(const QString &id) const;
    Stream<StreamEvent> generateKnowledge(const QString &topic) const;
    Stream<StreamEvent> editKnowledge(const QString &id, const QString &instruction) const;
    Task<QList<KnowledgeDoc>> jobKnowledge(const QString &jobId) const;
    Task<> linkKnowledge(const QString &jobId, const QString &docId) const;

    // Resumes and uploaded documents
    Task<QList<Resume>> resumes() const;
    Task<Resume> resume(const QString &id) const;
    Task<Resume> saveResume(const ContentInput &input, const OptionalText &id, const OptionalText &ownerID = {}) const;
    Task<> deleteResume(const QString &id) const;
    Task<QString> extractWordResume(const QByteArray &docx, const QString &ownerID) const;
    Task<QList<UploadedDocument>> documents(const OptionalText &ownerID = {}) const;
    Task<UploadedDocument> uploadDocument(
        const QByteArray &data, const QString &name, const QString &mime, const OptionalText &ownerID = {}) const;
    /// The same from a file, which is streamed from the disk rather than held in memory. At most `maximumBytes`.
    Task<UploadedDocument> uploadDocumentFile(const QString &path, const QString &name, const QString &mime,
        const QString &ownerID, qint64 maximumBytes) const;
    Task<QByteArray> downloadDocument(const QString &id, const OptionalText &ownerID = {}) const;
    Task<> deleteDocument(const QString &id) const;

    // Offers and the career goal
    Task<QList<Offer>> offers() const;
    Task<Offer> saveOffer(const OfferInput &input, const OptionalText &id) const;
    Task<> deleteOffer(const QString &id) const;
    Task<std::optional<UserGoal>> goal() const;
    Task<> saveGoal(const UserGoal &goal) const;
    /// The service's default cities when the query is empty.
    Task<QList<City>> cities(const QString &query) const;

    // Career memory, and the ways into it from outside
    Task<CareerMemory> getCareerMemory() const;
    /// Puts the basics in front of the content as a marked block, unless it has one already.
    Task<CareerMemory> saveCareerMemory(
        const QString &content, qint64 version, const QMap<QString, QString> &basics = {}) const;
    Task<CareerMemoryDraft> draftResumeFromCareerMemory(
        const QList<qint64> &facts, const OptionalText &targetRole, qint64 version) const;
    Task<QList<MemoryAPIKey>> listMemoryAPIKeys() const;
    Task<MemoryAPIKeyCreated> createMemoryAPIKey(const QString &name, const QStringList &scopes) const;
    Task<> revokeMemoryAPIKey(const QString &id) const;
    Task<QList<MemoryConnector>> listMemoryConnectors() const;
    Task<MemoryConnector> saveMemoryConnector(const QString &provider, const MemoryConnectorPayload &payload) const;
    Task<MemoryConnectorVerifyResult> verifyMemoryConnector(const QString &provider) const;
    Task<> deleteMemoryConnector(const QString &provider) const;

private:
    Endpoint endpoint(const char *path) const;

    std::shared_ptr<APIClient> m_client;
    std::shared_ptr<CredentialVault> m_vault;
};
