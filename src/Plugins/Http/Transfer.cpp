/*
 * Carries out one HTTPS exchange through a libcurl easy handle and collects what happens to it as
 * news. `prepare` configures the handle and its callbacks, which then feed the reply's head, its
 * body and the upload's progress into `report`; `finish` adds the ending, and `release` closes
 * what was opened. A callback that must stop the transfer records its reason with `refuse`, and
 * `finish` prefers that reason to libcurl's result code. The mutex guards just the pending news,
 * since the other changing state is used by the callbacks and steps on the transfer thread.
 */
#include "Transfer.h"

#include <QHostAddress>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <memory>

namespace {

using Kind = TransportFailure::Kind;

constexpr long uploadBufferBytes = 512 * 1024;
// Lower statuses, such as 100, are interim replies that another head follows.
constexpr int firstFinalStatus = 200;

/// Why the chain of a certificate was refused, from OpenSSL's verdict on it.
Kind certificateFailure(long verifyResult)
{
    switch (verifyResult) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return Kind::expiredCertificate;
    // libcurl checks the name itself, once the chain has passed, and leaves the verdict at its placeholder.
    case X509_V_OK:
    case X509_V_ERR_UNSPECIFIED:
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return Kind::certificateForAnotherHost;
    default:
        return Kind::untrustedCertificate;
    }
}

// `verifyResult` matters only when verification of the peer failed; the other codes decide by
// themselves.
Kind failureKind(CURLcode code, long verifyResult)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return Kind::unreachable;
    case CURLE_OPERATION_TIMEDOUT:
        return Kind::timedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
        return certificateFailure(verifyResult);
    case CURLE_SSL_CACERT_BADFILE:
        return Kind::untrustedCertificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Kind::insecureConnection;
    case CURLE_URL_MALFORMAT:
        return Kind::malformedRequest;
    default:
        return Kind::connectionLost;
    }
}

bool hasControlCharacter(QByteArrayView line)
{
    // Compared as unsigned, so bytes from 0x80 up pass. Carriage returns and line feeds are
    // caught, which would otherwise start another header line.
    return std::ranges::any_of(line, [](unsigned char byte) { return byte < ' '; });
}

bool isLoopback(const QString &host)
{
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

QByteArray urlPart(CURLU *url, CURLUPart part)
{
    char *text = nullptr;
    // The flag fills in the scheme's port when the URL names none, so a URL with an explicit 443
    // and one without it compare equal under https. A part that is absent leaves `text` null and
    // gives an empty array.
    curl_url_get(url, part, &text, CURLU_DEFAULT_PORT);
    const QByteArray copy(text);
    curl_free(text);
    return copy;
}

/// Parsed by libcurl and not by QUrl, which would rewrite the percent-encoding.
QByteArray targetWithinOrigin(const QByteArray &address, const char *location)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    const auto part = [&](CURLUPart which) { return urlPart(url.get(), which); };
    const auto origin = [&] {
        return QList{part(CURLUPART_SCHEME), part(CURLUPART_HOST).toLower(), part(CURLUPART_PORT)};
    };

    curl_url_set(url.get(), CURLUPART_URL, address.constData(), 0);
    const auto requested = origin();
    // Setting a URL on a handle that already holds one resolves a relative location against it, so
    // `origin()` must be read before and after.
    if (curl_url_set(url.get(), CURLUPART_URL, location, 0) != CURLUE_OK || origin() != requested)
        return {};
    const QByteArray query = part(CURLUPART_QUERY);
    return query.isEmpty() ? part(CURLUPART_PATH) : QByteArray(part(CURLUPART_PATH) + '?' + query);
}

const char *replyHeader(CURL *handle, const char *name)
{
    curl_header *header = nullptr;
    // Index 0 takes the first header of that name and -1 the latest request on the handle. The
    // text belongs to the handle; null means there is no such header.
    return curl_easy_header(handle, name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK ? header->value : nullptr;
}

Transfer &transferOf(void *context)
{
    return *static_cast<Transfer *>(context);
}

} // namespace

Transfer::Transfer(HttpRequest request, QString authorityFile, std::function<void()> announce)
    : m_request(std::move(request)), m_authorityFile(std::move(authorityFile)), m_announce(std::move(announce))
{}

Transfer::~Transfer()
{
    // Does nothing more if the transfer thread has released the transfer already.
    release();
}

std::optional<TransferNews> Transfer::takeNews()
{
    const std::scoped_lock lock(m_newsMutex);
    // Emptying the mailbox is also what lets `report` announce again.
    return std::exchange(m_news, std::nullopt);
}

template <typename Value> void Transfer::set(CURLoption option, Value value)
{
    curl_easy_setopt(m_handle, option, value);
}

CURL *Transfer::prepare()
{
    m_handle = curl_easy_init();
    // The steps stop at the first that fails. The failure is reported here, yet the caller still
    // has to call `release` for whatever was opened before it.
    if (!m_handle || !setHeaders() || !setBody() || !openReplyFile()) {
        finish(CURLE_FAILED_INIT);
        return nullptr;
    }
    setConnection();

    set(CURLOPT_HEADERDATA, this);
    set<curl_write_callback>(CURLOPT_HEADERFUNCTION, [](char *line, std::size_t, std::size_t size, void *self) {
        transferOf(self).receiveHeader({line, qsizetype(size)});
        return size;
    });
    set(CURLOPT_WRITEDATA, this);
    set<curl_write_callback>(CURLOPT_WRITEFUNCTION, [](char *bytes, std::size_t, std::size_t size, void *self) {
        // Any count other than `size` makes libcurl break off, and the refusal recorded by
        // `receiveBody` then explains why.
        return transferOf(self).receiveBody({bytes, qsizetype(size)}) ? size : CURL_WRITEFUNC_ERROR;
    });
    // When a kept connection closes without a word of reply, libcurl would send the request again on another one. The
    // service may have acted on it already, and would then answer a message twice: a request goes out once.
    set(CURLOPT_PREREQDATA, this);
    set<curl_prereq_callback>(CURLOPT_PREREQFUNCTION, [](void *self, char *, char *, int, int) {
        return transferOf(self).startSending() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
    });
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFODATA, this);
    set<curl_xferinfo_callback>(
        CURLOPT_XFERINFOFUNCTION, [](void *self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
            // Returning 0 lets the transfer go on.
            transferOf(self).noteSent(sent, total);
            return 0;
        });
    return m_handle;
}

void Transfer::setConnection()
{
    set(CURLOPT_URL, url().constData());
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_USERAGENT, "Quorvanta");
    set(CURLOPT_ACCEPT_ENCODING, "");
    // A connection to each exchange: multiplexed, a hint would queue behind an upload.
    set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_TCP_KEEPALIVE, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise cancelling waits for a name look-up that hangs, and every other transfer waits with it.
    set(CURLOPT_QUICK_EXIT, 1L);

    // The system's authorities come from its certificate folder, which is read on demand, unlike its bundle.
    const QByteArray authorityFile = QFile::encodeName(m_authorityFile);
    set(CURLOPT_CAINFO, authorityFile.isEmpty() ? nullptr : authorityFile.constData());

    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (isLoopback(m_request.origin.host()))
        set(CURLOPT_PROXY, "");
}

bool Transfer::setHeaders()
{
    if (hasControlCharacter(m_request.method))
        return refuse(Kind::malformedRequest);
    for (const auto [name, value] : m_request.headers.asKeyValueRange()) {
        const QByteArray line = name + ": " + value;
        // Checked before the line joins the list, because libcurl sends the text as it stands.
        if (hasControlCharacter(line))
            return refuse(Kind::malformedRequest);
        m_headers = curl_slist_append(m_headers, line.constData());
    }
    m_headers = curl_slist_append(m_headers, "Expect:"); // saves a round trip before every large body
    set(CURLOPT_HTTPHEADER, m_headers);
    set(CURLOPT_CUSTOMREQUEST, m_request.method.constData());
    return true;
}

bool Transfer::setBody()
{
    if (m_request.bodyFile.isEmpty()) {
        // Just GET and DELETE may go without a body. An empty POST takes the branch below and
        // announces a length of 0. libcurl does not copy the bytes given there, so they stay in
        // `m_request` for as long as the handle lives.
        const bool bodiless = m_request.body.isEmpty() && (m_request.method == "GET" || m_request.method == "DELETE");
        if (!bodiless) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_request.body.size()));
            set(CURLOPT_POSTFIELDS, m_request.body.constData());
        }
        return true;
    }

    if (!m_bodyFile.emplace(m_request.bodyFile).open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return refuse(Kind::unreadableFile);
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_bodyFile->size()));
    set(CURLOPT_UPLOAD_BUFFERSIZE, uploadBufferBytes);
    set(CURLOPT_READDATA, this);
    // The size given above is a promise to the service; the bytes themselves are read piece by
    // piece as libcurl asks for them.
    set<curl_read_callback>(CURLOPT_READFUNCTION, [](char *buffer, std::size_t size, std::size_t count, void *self) {
        return transferOf(self).readBodyFile(buffer, size * count);
    });
    return true;
}

bool Transfer::openReplyFile()
{
    // The file must exist beforehand: it is emptied here, never created.
    constexpr auto mode = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly | QIODevice::Unbuffered;
    return m_request.replyFile.isEmpty() || m_replyFile.emplace(m_request.replyFile).open(mode)
        || refuse(Kind::unwritableFile);
}

void Transfer::receiveHeader(QByteArrayView line)
{
    // Called for each header line, but acts only on the blank line that ends a final head. After a
    // 100 the blank line is skipped, as 100 is below 200; the one after the following 200 sets
    // `m_head`. Later lines, such as trailers, find it set and change nothing.
    long status = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    const bool endsHead = line.startsWith('\r') || line.startsWith('\n');
    if (m_head || !endsHead || status < firstFinalStatus)
        return;

    const QByteArray contentType = replyHeader(m_handle, "Content-Type");
    // `Text/HTML; charset=utf-8` becomes `text/html`, and a missing header an empty type.
    m_head = HttpHead{.status = int(status), .mimeType = contentType.split(';').first().trimmed().toLower()};
    if (const char *location = replyHeader(m_handle, "Location")) {
        m_head->location = location;
        m_head->redirectTarget = targetWithinOrigin(url(), location);
    }
    report([&](TransferNews &news) { news.head = m_head; });
}

bool Transfer::receiveBody(QByteArrayView bytes)
{
    // Counted before anything is stored, so the piece that crosses the limit is dropped whole. A
    // reply of exactly the limit passes.
    m_received += bytes.size();
    if (m_received > m_request.maximumReplyBytes)
        return refuse(Kind::replyTooLarge);

    // Only a successful reply goes to the file. The body of an error reply goes into the news even
    // if a file was given.
    if (m_replyFile && m_head && m_head->isSuccess()) {
        report([](TransferNews &) {}); // still a sign of life
        return m_replyFile->write(bytes.data(), bytes.size()) == bytes.size() || refuse(Kind::unwritableFile);
    }
    report([&](TransferNews &news) { news.body.append(bytes); });
    return true;
}

bool Transfer::startSending()
{
    // The first call finds false and lets the request out; a second finds true and is refused,
    // which aborts the transfer.
    return !std::exchange(m_started, true) || refuse(Kind::connectionLost);
}

std::size_t Transfer::readBodyFile(char *buffer, std::size_t capacity)
{
    const qint64 count = m_bodyFile->read(buffer, qint64(capacity));
    // A count of 0 tells libcurl that the file has ended; only a negative one is an error.
    if (count >= 0)
        return std::size_t(count);
    refuse(Kind::unreadableFile);
    return CURL_READFUNC_ABORT;
}

void Transfer::noteSent(qint64 sent, qint64 total)
{
    // libcurl calls this over and over, even when nothing moves, so only a changed count is
    // reported. A total of 0 means there is no upload to measure. With 256 of 1024 bytes sent, the
    // fraction is 0.25.
    if (total > 0 && std::exchange(m_sent, sent) != sent)
        report([&](TransferNews &news) { news.sentFraction = std::clamp(double(sent) / double(total), 0.0, 1.0); });
}

void Transfer::finish(CURLcode result)
{
    long verifyResult = X509_V_OK;
    if (result == CURLE_PEER_FAILED_VERIFICATION)
        curl_easy_getinfo(m_handle, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
    report([&](TransferNews &news) {
        news.ended = true;
        // An exchange that ends without a final head has failed too, even if libcurl is content:
        // `failureKind` turns CURLE_OK into `connectionLost`.
        if (result != CURLE_OK || !m_head)
            news.failure = m_refusal.value_or(failureKind(result, verifyResult));
    });
}

void Transfer::release()
{
    // The handle goes first, as it still refers to the header list and the files. Exchanging the
    // pointers for null makes a second call harmless, and lets `abort` see that the transfer has
    // ended.
    curl_easy_cleanup(std::exchange(m_handle, nullptr));
    curl_slist_free_all(std::exchange(m_headers, nullptr));
    m_bodyFile.reset();
    m_replyFile.reset();
}

QByteArray Transfer::url() const
{
    // The target is appended byte for byte, which keeps its percent-encoding. It has to bring its
    // own leading slash.
    return m_request.origin.toEncoded(
               QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        + m_request.target;
}

bool Transfer::refuse(TransportFailure::Kind reason)
{
    m_refusal = reason;
    return false;
}

void Transfer::report(const std::function<void(TransferNews &)> &change)
{
    std::unique_lock lock(m_newsMutex);
    // Only the change that fills an empty mailbox announces; later ones merge into the news that
    // are still waiting.
    const bool announced = m_news.has_value();
    if (!announced)
        m_news = TransferNews{};
    change(*m_news);
    // Unlocked before announcing, so that a callback which takes the news at once does not
    // deadlock.
    lock.unlock();
    if (!announced)
        m_announce();
}
