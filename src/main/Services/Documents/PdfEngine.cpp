/*
 * Opens a PDF in a helper process and turns each question about its content into a message over a
 * socket pair. The helper speaks first: its opening reply brings the page sizes, so it must be
 * read before anything else is asked. After that, each message blocks until its reply arrives. If
 * none comes, the helper is killed and the document stays closed.
 */
#include "Services/Documents/PdfEngine.h"

#include "Core/Phrase.h"
#include "Platform/Plugin.h"
#include "Services/Documents/PdfHelperProtocol.h"
#include "Services/Documents/RefusedFile.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

using namespace PdfHelper;

/// Far longer than any page takes to draw, but not so long that a user would wait for it.
constexpr std::chrono::seconds longestAnswer{30};

/// A document that the helper program `pdf-pages` holds open. When it dies or takes too long, the document is closed.
class HelperDocument final : public PdfDocument {
public:
    explicit HelperDocument(const QString &path)
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw PdfTooLarge(pdfTooLarge());
        m_socket = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicate loses close-on-exec, so the helper keeps this end while the originals
        // close at exec. The parent closes its own copy below; otherwise the helper's death would
        // not show as the end of the stream.
        posix_spawn_file_actions_adddup2(&actions, ends[1], socketDescriptor);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const QByteArray program = QFile::encodeName(pluginFolder() + u"/pdf-pages"_s);
        const QByteArray file = QFile::encodeName(path);
        char *arguments[] = {const_cast<char *>(program.constData()), const_cast<char *>(file.constData()), nullptr};
        const int spawned = ::posix_spawn(&m_helper, program.constData(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        // posix_spawn returns its error and may leave the process id undefined, hence the reset.
        // The destructor does not run when a constructor throws, so the socket is closed by hand.
        if (spawned != 0) {
            m_helper = 0;
            ::close(m_socket);
            throw Failure(text("无法启动 PDF 阅读程序。", "The PDF reader could not be started."));
        }
    }

    ~HelperDocument() override { end(); }

    /// What the helper made of the file.
    Opening opening()
    {
        const QByteArray bytes = answer({});
        QDataStream reply(bytes);
        qint32 opening = 0;
        // From here on, page counts and sizes are answered without asking the helper.
        reply >> opening >> m_sizes;
        return Opening(opening);
    }

    int pageCount() const override { return int(m_sizes.size()); }
    // A page out of range gives an invalid size.
    QSizeF pageSize(int page) const override { return m_sizes.value(page); }

    QString pageText(int page) override { return read<QString>(Question::pageText, page); }

    QImage render(int page, QSize pixels) override
    {
        return readPicture(answer(message(qint32(Question::render), qint32(page), pixels)));
    }

    PdfBoxes boxesOf(PdfRange range) override { return read<PdfBoxes>(Question::boxesOf, range.pageIndex, range); }

    int locationNear(int page, QPointF point) override { return read<qint32>(Question::locationNear, page, point); }

    QList<PdfLink> links(int page) override { return read<QList<PdfLink>>(Question::links, page); }

private:
    template <class Result, class... Arguments> Result read(Question question, int page, const Arguments &...arguments)
    {
        const QByteArray bytes = answer(message(qint32(question), qint32(page), arguments...));
        QDataStream reply(bytes);
        // The stream carries no type, so `Result` must be what the helper writes for this
        // question; locationNear therefore reads a qint32.
        Result result{};
        reply >> result;
        return result;
    }

    /// The helper's answer to `question`, or none for the first message.
    QByteArray answer(const QByteArray &question)
    {
        // No process id means that the document was closed by an earlier failure.
        if (m_helper == 0)
            throw PdfTooLarge(pdfTooLarge());
        std::optional<QByteArray> reply;
        if (question.isEmpty() || send(m_socket, question))
            reply = receive(m_socket, QDeadlineTimer(longestAnswer));
        if (!reply) {
            // After a timeout, a late reply could be taken for the answer to the next question, so
            // the connection cannot be used again.
            end();
            throw PdfTooLarge(pdfTooLarge());
        }
        return *reply;
    }

    void end()
    {
        // The exchanges let this run twice, after a failure and again from the destructor.
        if (m_socket >= 0)
            ::close(std::exchange(m_socket, -1));
        // The check matters: kill() with 0 would signal the caller's own process group. Waiting
        // afterwards keeps the dead helper from staying a zombie.
        if (m_helper != 0) {
            ::kill(m_helper, SIGKILL);
            ::waitpid(std::exchange(m_helper, 0), nullptr, 0);
        }
    }

    int m_socket = -1;
    pid_t m_helper = 0;
    QList<QSizeF> m_sizes;
};

} // namespace

std::unique_ptr<PdfDocument> openPdf(const QString &path)
{
    // Opening a pipe would block for ever.
    if (!QFileInfo(path).isFile())
        throw unopenablePdf(path);
    auto document = std::make_unique<HelperDocument>(path);
    // Each throw below destroys `document`, which ends the helper.
    switch (document->opening()) {
    case Opening::opened:
        return document;
    case Opening::locked:
        throw lockedPdf(path);
    case Opening::damaged:
        break;
    }
    throw unopenablePdf(path);
}

Phrase pdfTooLarge()
{
    return text("此 PDF 过大，无法显示。", "This PDF is too large to display.");
}

ServiceFailure unopenablePdf(const QString &path)
{
    return ServiceFailure(text("无法打开 PDF 文件：%1", "Could not open PDF: %1").arg(QFileInfo(path).fileName()));
}

RefusedFile lockedPdf(const QString &path)
{
    return RefusedFile(
        text("PDF 已加密，请先解密后再读取：%1", "PDF is password-protected: %1").arg(QFileInfo(path).fileName()));
}
