// Constraints of a streamed download with QNetworkAccessManager:
// - The HTTP work runs on Qt's own thread and reaches the reply through the event loop. The
//   coroutine is resumed by a queued call after a reply signal, never from inside the
//   emission, so it may delete the reply and its manager as soon as it is done.
// - The reply's read buffer is bounded from the start: when the disk is slower than the
//   network, Qt stops reading the socket instead of piling the body up in memory, and hands
//   it over in pieces small enough to stay cheap (models are hundreds of MB). A chunked
//   response gets Qt's unbounded default back as soon as its head is seen: Qt 6.4 loses the
//   end of a chunked response whose connection closes while a bounded buffer is full, the
//   reply never finishes, and a download without a time-out would hang for good. Qt can also
//   end a response cut short of its stated length without an error; see the length check.
// - One signal can stand for several chunks' worth of data; each read of what is available is
//   one chunk, written and reported before the next is taken.
#include "enginedownload.h"

#include "downloadrules.h"
#include "modelstorage.h"
#include "speechengineerror.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <array>
#include <coroutine>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace sorvani::engines {

namespace {

constexpr qint64 readBufferSize = 1024 * 1024;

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
        auto wake = [reply = m_reply, waiting, connections, woken] {
            if (*woken)
                return;
            *woken = true;
            for (auto& connection : *connections)
                QObject::disconnect(connection);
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

bool isRedirect(int status)
{
    return status >= 300 && status < 400;
}

// Runs on every way out of the download: the client is closed first, then a partial file that
// is still there goes, whatever the deletion says.
struct Cleanup {
    std::unique_ptr<QNetworkAccessManager> client;
    std::unique_ptr<QNetworkReply> reply;
    QString partialPath;

    Cleanup() = default;
    Cleanup(const Cleanup&) = delete;
    Cleanup& operator=(const Cleanup&) = delete;
    ~Cleanup()
    {
        if (reply)
            reply->abort();
        reply.reset();
        client.reset();
        std::error_code ignored;
        std::filesystem::remove(fsPath(partialPath), ignored);
    }
};

// Waits for the final response's head (after redirects) and rejects anything but 200.
QCoro::Task<> expectOk(QNetworkReply* reply)
{
    for (;;) {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (reply->isFinished()) {
            // Without a status, or with a redirect that was not followed further (too many,
            // or to a less safe scheme), the client's own text says what went wrong.
            if (reply->error() != QNetworkReply::NoError &&
                (!status.isValid() || isRedirect(status.toInt())))
                fail(reply->errorString());
        }
        if (status.isValid() && (reply->isFinished() || !isRedirect(status.toInt()))) {
            if (status.toInt() != 200)
                fail(QStringLiteral("Exception: Download failed (%1)").arg(status.toInt()));
            co_return;
        }
        if (reply->isFinished())
            fail(reply->errorString());
        co_await NextReplySignal(reply);
    }
}

} // namespace

QCoro::Task<> downloadFile(QUrl url, QString destination, qint64 fallbackLength,
                           std::function<void(double)> onProgress)
{
    Cleanup cleanup;
    cleanup.partialPath = destination + QStringLiteral(".part");

    cleanup.client = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(0); // a slow link may take hours; the user sees the progress
    cleanup.reply.reset(cleanup.client->get(request));
    QNetworkReply* reply = cleanup.reply.get();
    reply->setReadBufferSize(readBufferSize);

    co_await expectOk(reply);

    if (reply->rawHeader("Transfer-Encoding").toLower().contains("chunked"))
        reply->setReadBufferSize(0);

    std::optional<qint64> contentLength;
    const QVariant lengthHeader = reply->header(QNetworkRequest::ContentLengthHeader);
    if (lengthHeader.isValid())
        contentLength = lengthHeader.toLongLong();
    const qint64 expected = DownloadRules::expectedLength(contentLength, fallbackLength);

    // Truncated at open: a partial file from an earlier run is never resumed or appended to.
    QFile partial(cleanup.partialPath);
    if (!partial.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        fail(QStringLiteral("Cannot write %1: %2")
                 .arg(QDir::toNativeSeparators(cleanup.partialPath), partial.errorString()));
    }

    qint64 received = 0;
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
            if (onProgress)
                onProgress(DownloadRules::progressFraction(received, expected));
            continue;
        }
        if (reply->isFinished())
            break;
        co_await NextReplySignal(reply);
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
    if (!DownloadRules::isComplete(received, contentLength))
        fail(QStringLiteral("Exception: Download incomplete"));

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

QCoro::Task<> downloadEngine(const SpeechEngine& engine, std::function<void(double)> onProgress)
{
    const QString destination = modelFile(engine);
    co_await downloadFile(engine.downloadUrl(), destination, qint64(engine.sizeMb()) * 1024 * 1024,
                          std::move(onProgress));
}

} // namespace sorvani::engines
