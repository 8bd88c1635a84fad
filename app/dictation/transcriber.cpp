/*
 * Turns a recording into text. transcribe() resets the cancel flag and deletes the recording when
 * anything throws. transcribeFile() reads the languages once, picks the engine and model, builds
 * whisper-cli's arguments, waits on runTranscriber with m_run naming the run, then reads and
 * removes the text file and shapes the transcript. cancel() works through the same m_run and
 * m_cancelled: it kills the process so that the waiting transcription resumes and returns the
 * cancelled message. engineErrorDetails and engineErrorMessage turn whisper-cli's standard error
 * into the status line text.
 */
#include "transcriber.h"

#include "transcriberprogram.h"
#include "transcriberrun.h"

#include "engineselection.h"
#include "languagesettings.h"
#include "modelstorage.h"
#include "mywords.h"
#include "preferencesstore.h"
#include "shapetranscript.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace sorvani::dictation {

namespace {

// The whole file as UTF-8; anything that is not valid UTF-8 is an error, not replaced.
QString readUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw TranscriberError(
            QStringLiteral("The speech engine's text could not be read (%1). Try again.")
                .arg(file.errorString())
                .toStdString());
    }
    const QByteArray bytes = file.readAll();
    // The whole buffer is decoded in one stateless call, so a sequence cut off at the end of the
    // file also counts as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        throw TranscriberError("The speech engine's text could not be read: it is not valid "
                               "UTF-8. Try again.");
    }
    return text;
}

} // namespace

QString engineErrorDetails(const QString& standardError)
{
    // whisper-cli's own error lines say what failed; without any, its last word counts.
    static constexpr qsizetype MaxLength = 200;
    QStringList lines;
    // Blank lines are dropped; the others are kept trimmed and in order.
    for (const QString& line : standardError.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    QStringList errors;
    for (const QString& line : lines) {
        const bool failure = line.contains(QStringLiteral("error"), Qt::CaseInsensitive) ||
                             line.contains(QStringLiteral("failed"), Qt::CaseInsensitive);
        // Repeats of the same line are skipped, so one error printed twice cannot take both of the
        // two slots.
        if (failure && !errors.contains(line))
            errors << line;
    }
    // With no lines at all, value(-1) gives an empty string. Otherwise the result is the last
    // line, or at most the last two error lines joined by a space. For example, "error: x",
    // "failed to load" gives "error: x failed to load".
    QString details = errors.isEmpty() ? lines.value(lines.size() - 1)
                                       : QStringList(errors.mid(errors.size() - 2)).join(u' ');
    if (details.size() > MaxLength)
        details = details.left(MaxLength - 1).trimmed() + QChar(0x2026);
    return details;
}

QString engineErrorMessage(const QString& standardError, bool crashed)
{
    QString details = engineErrorDetails(standardError);
    if (crashed) {
        // The space is added only when details is not empty, so the crash sentence stands alone
        // when there were no details.
        if (!details.isEmpty())
            details += QLatin1Char(' ');
        details += QStringLiteral("whisper-cli stopped unexpectedly.");
    }
    return QStringLiteral("Speech engine error. Re-install Sorvani. (") + details +
           QStringLiteral(")");
}

QStringList transcriberArguments(const QString& modelFile, const QString& recording,
                                 const QStringList& languageArguments, const QString& outputBase,
                                 const QStringList& promptArguments)
{
    // "-of outputBase" makes whisper-cli write outputBase + ".txt", the file that transcribeFile
    // later looks for.
    QStringList arguments{QStringLiteral("-m"), modelFile, QStringLiteral("-f"), recording};
    arguments += languageArguments;
    arguments += {QStringLiteral("-nt"), QStringLiteral("-np"), QStringLiteral("-otxt"),
                  QStringLiteral("-of"), outputBase};
    arguments += promptArguments;
    return arguments;
}

Transcriber::Transcriber(settings::PreferencesStore& preferences, QString programFolder)
    : m_preferences(preferences), m_programFolder(std::move(programFolder))
{
}

QString Transcriber::programFolder() const
{
    // An empty folder falls back to the folder of the running program.
    return m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
}

QCoro::Task<TranscriptionResult> Transcriber::transcribe(QString recording)
{
    // The flag is reset at each call, so a cancel aimed at an earlier run does not mark this one.
    m_cancelled = false;
    try {
        co_return co_await transcribeFile(recording);
    } catch (...) {
        // The recording is deleted on every throwing path before the error propagates, matching
        // the non-throwing paths that delete it too.
        QFile::remove(recording);
        throw;
    }
}

void Transcriber::cancel()
{
    // The pointer is null between runs, because runTranscriber resets running after the end, so
    // this call then does nothing.
    if (!m_run.process)
        return;
    // The flag is set before the kill so that, when the transcription resumes, it takes the
    // cancelled branch instead of reporting the killed process as an engine error.
    m_cancelled = true;
    m_run.process->kill();
    m_run.process->waitForFinished();
    // The run hears of the end through the event queue; deliver that now, so the run has
    // completed when this returns, also when no event loop runs any more (at quit).
    if (m_run.end)
        QCoreApplication::sendPostedEvents(m_run.end, QEvent::MetaCall);
}

QCoro::Task<TranscriptionResult> Transcriber::transcribeFile(QString recording)
{
    const QString output = text::OutputLanguage::read(m_preferences);
    const QString spoken = text::SpokenLanguage::read(m_preferences);
    // The engine follows from the two values just read, so the model and "-tr" agree with
    // the languages this transcription uses.
    const engines::SpeechEngine& engine = engines::speechEngineFor(spoken, output);
    const QString model = engines::modelFile(engine);
    const text::RecognitionArguments recognition =
        text::recognitionArguments(spoken, output, &engine == &engines::SpeechEngine::english(),
                                   text::loadMyWords(m_preferences));

    // For example, "/tmp/sv_voice.wav" gives the base "/tmp/sv_voice.wav.out" and the text file
    // "/tmp/sv_voice.wav.out.txt".
    const QString base = recording + QStringLiteral(".out");
    const QString textFile = base + QStringLiteral(".txt");
    // A text file left by an earlier failed run must not pass for this run's transcript
    // when whisper-cli ends without writing one.
    QFile::remove(textFile);

    const QStringList arguments =
        transcriberArguments(model, recording, recognition.language, base, recognition.prompt);
    const TranscriberExit exit = co_await runTranscriber(
        locateTranscriber(programFolder()), arguments, QFileInfo(recording).absolutePath(), m_run);
    if (m_cancelled) {
        QFile::remove(textFile);
        QFile::remove(recording);
        co_return TranscriptionResult{QString(), cancelledMessage};
    }

    // An exit code of 0 without a text file still counts as an engine failure.
    if (exit.exitCode != 0 || exit.crashed || !QFileInfo(textFile).isFile()) {
        QFile::remove(recording);
        co_return TranscriptionResult{QString(),
                                      engineErrorMessage(exit.standardError, exit.crashed)};
    }

    const QString raw = readUtf8File(textFile);
    QFile text(textFile);
    // If the file cannot be removed, this throws; the catch in transcribe() then deletes the
    // recording.
    if (!text.remove()) {
        throw TranscriberError(
            QStringLiteral("The speech engine's text file could not be removed (%1). Try again.")
                .arg(text.errorString())
                .toStdString());
    }
    // The languages read at the start are used again here, so one transcription never mixes
    // settings that changed while it ran.
    const text::ShapedTranscript shaped = text::shapeTranscript(raw, output, spoken, m_preferences);
    QFile::remove(recording);
    co_return TranscriptionResult{shaped.text, shaped.note};
}

} // namespace sorvani::dictation
