#pragma once

#include "Core/Stream.h"
#include "Core/Task.h"
#include "Data/QuorvantaRepository.h"
#include "Domain/AuthSession.h"
#include "Domain/LoginRegion.h"

#include <functional>
#include <memory>

class APIClient;
class CredentialVault;
enum class SocialProvider;
struct BrowserHandoff;
struct CareerMemoryData;
struct Choices;
struct DesktopChatModelCatalog;
struct HintChunk;
struct HintRequest;
struct OrganizeContextInput;
struct StreamEvent;
struct WorkspaceResultSubmission;

/// The application's way to the service. It owns the vault, the client and the repository, and adds the calls that
/// only the desktop makes. There is one, and it outlives its callers. The client's failures pass through.
///
/// Include the header of each record that you use; they lie beside this one.
class DesktopAPI {
public:
    /// A work-memory key. The service shows the secret `apiKey` this once.
    struct CreatedMemoryApiKey {
        QString id, name, keyPrefix, apiKey;
    };

    static constexpr QLatin1String livePrefix{"/api/interviews/live/"};

    /// The configured origin of the service.
    static QUrl baseURL();

    explicit DesktopAPI(bool persist, const QUrl &baseURL = DesktopAPI::baseURL());
    Q_DISABLE_COPY_MOVE(DesktopAPI)

    /// In memory only: the workspace keeps the session between runs, if `persistSession` says so.
    const std::shared_ptr<CredentialVault> vault;
    const std::shared_ptr<APIClient> client;
    const QuorvantaRepository repository;
    const bool persistSession;

    /// Set by signing in, and kept in step with the vault by the workspace.
    std::optional<AuthSession> session;
    /// Runs when the hint stream is still refused after a refresh.
    std::function<void()> expired;

    /// Without `otp`, has a one-time code sent to the address or number; with it, signs in.
    Task<> authenticate(QString identifier, std::optional<QString> otp, LoginRegion region);
    Task<BrowserHandoff> startBrowserHandoff(SocialProvider provider);
    /// Signs in, or returns nothing while the user has not finished in the browser.
    Task<std::optional<AuthSession>> redeemBrowserHandoff(QString handoff, QString proof);

    Task<Choices> options();
    /// The code that opens the transcription socket, once.
    Task<QString> ticket(bool online);
    /// Hands each line of a suggested answer to `receive`, and returns when the answer is complete.
    Task<> stream(HintRequest request, std::function<void(const HintChunk &)> receive);

    Task<DesktopChatModelCatalog> chatModelCatalog();
    Task<> submitWorkspaceResult(WorkspaceResultSubmission submission);

    Task<CareerMemoryData> careerMemory();
    /// `version` is the one that the edit started from. Fails with status 409 when the memory has moved on.
    Task<CareerMemoryData> saveCareerMemory(QString markdown, qint64 version);
    Task<CreatedMemoryApiKey> createMemoryApiKey(QString name);

    /// See `readOrganizeOutcome`.
    Stream<StreamEvent> organizeDesktopContext(const OrganizeContextInput &input);
};
BOOST_DESCRIBE_STRUCT(DesktopAPI::CreatedMemoryApiKey, (), (id, name, keyPrefix, apiKey))
