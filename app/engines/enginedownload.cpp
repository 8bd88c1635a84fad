// Constraints of a streamed download with QNetworkAccessManager:
// - The HTTP work runs on Qt's own thread and reaches the reply through the event loop. The
//   coroutine is resumed by a queued call after a reply signal, never from inside the
//   emission, so it may delete the reply and its manager as soon as it is done.
// - The reply's read buffer is bounded for every response, chunked ones included: when the
//   disk or the screen is slower than the network, Qt stops reading the socket instead of
//   piling the body up in memory (an unbounded chunked body grew by most of a model's size).
//   Each wake-up takes everything available, and the end is taken from isFinished() as well
//   as from the signals, so data or an end that arrived while the coroutine was not listening
//   is never waited for.
// - Qt reads a reset connection as a clean end, so a body without a stated length that stops
//   early looks complete; the length rule and the model's magic decide instead.
// - Qt 6.4 can lose the end of a connection: its chunk-size parser peeks two bytes, and when
//   the server has already closed, that peek reaches the end of the (unbuffered) socket, which
//   then drops to unconnected without any signal. The reply then waits for good; if anything
//   makes the channel look at its socket again, it ends the body as complete, without the
//   last chunk. So while the download waits it asks Qt once a second to look at its socket
//   (setting the read buffer again does that and nothing else), which ends such a reply either
//   way; and a chunked body is measured against the engine's size like one that ends with the
//   connection. This is no time-out: a live connection that sends nothing waits on.
// - Cancel ends the download before it returns, also when no event loop runs any more (at
//   quit): it delivers the queued wake-up itself, so the download's clean-up has run.
// - One signal can stand for several chunks' worth of data; each read of what is available is
//   one chunk, written and reported before the next is taken.
#include "enginedownload.h"

#include "downloadrules.h"
#include "modelstorage.h"
#include "speechengineerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>
#include <coroutine>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace sorvani::engines {

namespace {

// What Qt may hold of the body at once, and so the largest chunk read. A quarter MiB keeps the
// memory a download adds to a few MB also on a busy machine (1 MiB let it reach 20 MB once) and
// is faster than larger reads (bench/README.md).
constexpr qint64 readBufferSize = 256 * 1024;
// Redirects followed before the download fails.
constexpr int maxRedirects = 5;
// How often a waiting download asks Qt to look at its socket again (see the note above).
constexpr int socketLookIntervalMs = 1000;

// Awaits the reply's next signal that can change what the download sees: the head, data, or
// the end. The caller checks the reply's state first; signals cannot slip in between that
// check and the connection, because both run on this thread without visiting the event loop.
class NextReplySignal {
public:
    explicit NextReplySignal(QNetworkReply* reply) : m_reply(reply) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        auto connections = std::make_shared<std::array<QMetaObject::Connection, 3>>();
        auto woken = std::make_shared<bool>(false);
        // A child of the reply, so it goes with the reply on every way out.
        QPointer<QTimer> look = new QTimer(m_reply);
        look->setInterval(socketLookIntervalMs);
        QObject::connect(look, &QTimer::timeout, m_reply,
                         [reply = m_reply] { reply->setReadBufferSize(readBufferSize); });
        look->start();
        auto wake = [reply = m_reply, waiting, connections, woken, look] {
            if (*woken)
                return;
            *woken = true;
            for (auto& connection : *connections)
                QObject::disconnect(connection);
            if (look) {
                look->stop();
                look->deleteLater();
            }
            QMetaObject::invokeMethod(
                reply, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        };
        auto& [head, data, end] = *connections;
        head = QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, wake);
        data = QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, wake);
        end = QObject::connect(m_reply, &QNetworkReply::finished, m_reply, wake);
    }
    void await_resume() const noexcept {}

private:
    QNetworkReply* m_reply;
};

[[noreturn]] void fail(const QString& text)
{
    throw SpeechEngineError(text.toStdString());
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// The statuses that point elsewhere with a Location header, as the client follows them.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Waits for the reply's next signal; a cancel in the meantime ends the download.
QCoro::Task<> nextSignal(QNetworkReply* reply, const DownloadCancel* cancel)
{
    co_await NextReplySignal(reply);
    if (cancel && cancel->isCancelled())
        throw DownloadCancelled();
}

// Runs on every way out of the download: the client is closed first, then a partial file that
// is still there goes, whatever the deletion says.
struct Cleanup {
    std::shared_ptr<DownloadCancel> cancel;
    std::unique_ptr<QNetworkAccessManager> client;
    std::unique_ptr<QNetworkReply> reply;
    QString partialPath;

    Cleanup() = default;
    Cleanup(const Cleanup&) = delete;
    Cleanup& operator=(const Cleanup&) = delete;
    ~Cleanup()
    {
        if (cancel)
            cancel->setAbort({});
        if (reply)
            reply->abort();
        reply.reset();
        client.reset();
        std::error_code ignored;
        std::filesystem::remove(fsPath(partialPath), ignored);
    }
};

// Waits for the response's head and returns its status; a reply that ends without one fails
// with the client's own text.
QCoro::Task<int> responseStatus(QNetworkReply* reply, const DownloadCancel* cancel)
{
    for (;;) {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            co_return status.toInt();
        if (reply->isFinished())
            fail(reply->errorString());
        co_await nextSignal(reply, cancel);
    }
}

// Requests url into cleanup.reply, following redirects one reply per hop, and rejects a final
// response other than 200. Qt's own following can hand a redirect's head to the final reply
// after it has moved on (seen with Qt 6.4 on a busy machine), which joins the redirect's
// headers to the final response's: "Content-Length: 0, 2000000", or a redirect's "0" standing
// alone for a final response that states no length. The download's length rules must only
// ever see the final response's own headers.
QCoro::Task<> openFinalResponse(Cleanup& cleanup, QUrl url, const DownloadCancel* cancel)
{
    for (int hops = 0;; ++hops) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(0); // a slow link may take hours; the user sees the progress
        if (cleanup.reply)
            cleanup.reply->abort();
        cleanup.reply.reset(cleanup.client->get(request));
        QNetworkReply* reply = cleanup.reply.get();
        reply->setReadBufferSize(readBufferSize);

        const int status = co_await responseStatus(reply, cancel);
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (!isRedirect(status) || target.isEmpty()) {
            if (status != 200)
                fail(QStringLiteral("Exception: Download failed (%1)").arg(status));
            co_return;
        }
        if (hops == maxRedirects)
            fail(QStringLiteral("Too many redirects"));
        const QUrl next = url.resolved(target);
        if (DownloadRules::isLessSafeRedirect(url, next))
            fail(QStringLiteral("Insecure redirect"));
        url = next;
    }
}

} // namespace

void DownloadCancel::cancel()
{
    m_cancelled = true;
    // The download ends inside the call and clears what it set here, so the call runs from a
    // copy of its own.
    const std::function<void()> abort = std::exchange(m_abort, {});
    if (abort)
        abort();
}

QCoro::Task<> downloadFile(QUrl url, QString destination, qint64 fallbackLength,
                           std::function<void(double)> onProgress,
                           std::shared_ptr<DownloadCancel> cancel)
{
    Cleanup cleanup;
    cleanup.partialPath = destination + QStringLiteral(".part");
    if (cancel && cancel->isCancelled())
        throw DownloadCancelled();
    cleanup.cancel = cancel;

    cleanup.client = std::make_unique<QNetworkAccessManager>();
    if (cancel) {
        // Aborting finishes the reply, which queues the waiting download's wake-up; delivered
        // here, the download has seen the cancel and cleaned up when this returns. The clean-up
        // clears this before it goes, so the reference cannot outlive it.
        cancel->setAbort([&cleanup] {
            if (QNetworkReply* reply = cleanup.reply.get()) {
                reply->abort();
                QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
            }
        });
    }

    co_await openFinalResponse(cleanup, std::move(url), cancel.get());
    QNetworkReply* reply = cleanup.reply.get();

    const std::optional<qint64> contentLength =
        DownloadRules::statedLength(reply->rawHeader("Content-Length"));
    const qint64 expected = DownloadRules::expectedLength(contentLength, fallbackLength);

    // Truncated at open: a partial file from an earlier run is never resumed or appended to.
    QFile partial(cleanup.partialPath);
    if (!partial.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        fail(QStringLiteral("Cannot write %1: %2")
                 .arg(QDir::toNativeSeparators(cleanup.partialPath), partial.errorString()));
    }

    qint64 received = 0;
    QByteArray head; // the first bytes, to tell a model from anything else served as one
    for (;;) {
        if (reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(reply->bytesAvailable());
            // A write that stops short (disk full, size limit) is retried with the rest, so
            // that the failing call says why.
            for (qint64 written = 0; written < chunk.size();) {
                const qint64 step =
                    partial.write(chunk.constData() + written, chunk.size() - written);
                if (step <= 0) {
                    fail(QStringLiteral("Cannot write %1: %2")
                             .arg(QDir::toNativeSeparators(cleanup.partialPath),
                                  partial.errorString()));
                }
                written += step;
            }
            received += chunk.size();
            if (head.size() < 4)
                head += chunk.first(std::min<qsizetype>(4 - head.size(), chunk.size()));
            if (onProgress)
                onProgress(DownloadRules::progressFraction(received, expected));
            continue;
        }
        if (reply->isFinished())
            break;
        co_await nextSignal(reply, cancel.get());
    }
    partial.close();

    // A server that stated its length and then closed the connection early sent a truncated
    // model, whether the client calls that an error or a clean end; it must never become the
    // model file, or the engine would count as installed for good and every dictation fail.
    const bool endedShort = contentLength && received < *contentLength;
    if (endedShort && reply->error() == QNetworkReply::RemoteHostClosedError)
        fail(QStringLiteral("Exception: Download incomplete"));
    if (reply->error() != QNetworkReply::NoError)
        fail(reply->errorString());
    const DownloadRules::BodyEnd end =
        contentLength ? DownloadRules::BodyEnd::StatedLength
        : reply->rawHeader("Transfer-Encoding").toLower().contains("chunked")
            ? DownloadRules::BodyEnd::Chunked
            : DownloadRules::BodyEnd::Close;
    if (!DownloadRules::isComplete(received, end, contentLength, fallbackLength))
        fail(QStringLiteral("Exception: Download incomplete"));
    if (!DownloadRules::startsLikeModel(head))
        fail(QStringLiteral("Exception: The server did not send a speech engine model"));

    // Same folder, so the model file appears in one step; an existing one is replaced.
    std::error_code renameError;
    std::filesystem::rename(fsPath(cleanup.partialPath), fsPath(destination), renameError);
    if (renameError) {
        fail(QStringLiteral("Cannot move %1 to %2: %3")
                 .arg(QDir::toNativeSeparators(cleanup.partialPath),
                      QDir::toNativeSeparators(destination),
                      QString::fromLocal8Bit(renameError.message())));
    }
}

QCoro::Task<> downloadEngine(const SpeechEngine& engine, std::function<void(double)> onProgress,
                             std::shared_ptr<DownloadCancel> cancel)
{
    const QString destination = modelFile(engine);
    co_await downloadFile(engine.downloadUrl(), destination, qint64(engine.sizeMb()) * 1024 * 1024,
                          std::move(onProgress), std::move(cancel));
}

} // namespace sorvani::engines
