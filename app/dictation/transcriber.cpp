#include "transcriber.h"

#include "transcriberprogram.h"
#include "transcriberrun.h"
#include "voicerecorder.h"

#include "account/preferencesstore.h"
#include "engines/engineselection.h"
#include "engines/modelstorage.h"
#include "text/languagesettings.h"
#include "text/mywords.h"
#include "text/shapetranscript.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        throw TranscriberError("The speech engine's text could not be read: it is not valid "
                               "UTF-8. Try again.");
    }
    return text;
}

} // namespace

QString engineErrorMessage(const QString& standardError, bool crashed)
{
    QString details = standardError.trimmed();
    if (crashed) {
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
    QStringList arguments{QStringLiteral("-m"), modelFile, QStringLiteral("-f"), recording};
    arguments += languageArguments;
    arguments += {QStringLiteral("-nt"), QStringLiteral("-np"), QStringLiteral("-otxt"),
                  QStringLiteral("-of"), outputBase};
    arguments += promptArguments;
    return arguments;
}

Transcriber::Transcriber(PreferencesStore& preferences, QString programFolder)
    : m_preferences(preferences), m_programFolder(std::move(programFolder))
{
}

QString Transcriber::programFolder() const
{
    return m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
}

QCoro::Task<TranscriptionResult> Transcriber::transcribe(VoiceRecorder& recorder)
{
    recorder.setRecording(false);
    std::optional<QString> recording;
    try {
        recording = recorder.stopRecording();
    } catch (...) {
        // A recording that could not be completed is of no use; do not leave it behind.
        if (recorder.lastPath())
            QFile::remove(*recorder.lastPath());
        throw;
    }
    if (!recording)
        recording = recorder.lastPath();
    if (!recording || !QFileInfo(*recording).isFile())
        co_return TranscriptionResult{QString(), noSoundMessage};

    try {
        co_return co_await transcribeFile(*recording);
    } catch (...) {
        QFile::remove(*recording);
        throw;
    }
}

QCoro::Task<TranscriptionResult> Transcriber::transcribeFile(QString recording)
{
    const QString output = OutputLanguage::read(m_preferences);
    const QString spoken = SpokenLanguage::read(m_preferences);
    // The engine follows from the two values just read, so the model and "-tr" agree with
    // the languages this transcription uses.
    const SpeechEngine& engine = speechEngineFor(spoken, output);
    const QString model = modelFile(engine);
    const RecognitionArguments recognition = recognitionArguments(
        spoken, output, &engine == &SpeechEngine::english(), loadMyWords(m_preferences));

    const QString base = recording + QStringLiteral(".out");
    const QString textFile = base + QStringLiteral(".txt");
    // A text file left by an earlier failed run must not pass for this run's transcript
    // when whisper-cli ends without writing one.
    QFile::remove(textFile);

    const QStringList arguments =
        transcriberArguments(model, recording, recognition.language, base, recognition.prompt);
    const TranscriberExit exit =
        co_await runTranscriber(locateTranscriber(programFolder()), arguments);

    if (exit.exitCode != 0 || exit.crashed || !QFileInfo(textFile).isFile()) {
        QFile::remove(recording);
        co_return TranscriptionResult{QString(),
                                      engineErrorMessage(exit.standardError, exit.crashed)};
    }

    const QString raw = readUtf8File(textFile);
    QFile text(textFile);
    if (!text.remove()) {
        throw TranscriberError(
            QStringLiteral("The speech engine's text file could not be removed (%1). Try again.")
                .arg(text.errorString())
                .toStdString());
    }
    const ShapedTranscript shaped = shapeTranscript(raw, output, spoken, m_preferences);
    QFile::remove(recording);
    co_return TranscriptionResult{shaped.text, shaped.note};
}
