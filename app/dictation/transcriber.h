#pragma once

#include "preferencesstore.h"
#include "transcriberrun.h"
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

namespace sorvani::dictation {

// What a transcription gives the dictation controller: the text to paste (empty: nothing to
// paste) and a message for the status line, if any.
struct TranscriptionResult {
    QString text;
    std::optional<QString> message;
};

inline const QString noSoundMessage = QStringLiteral("No sound was recorded.");
inline const QString cancelledMessage = QStringLiteral("Cancelled. Nothing was pasted.");

// What of whisper-cli's standard error goes into the message: its last lines that report an
// error or a failure (at most two), else its last line, cut to a length that fits the status
// line.
QString engineErrorDetails(const QString& standardError);
// The message for a failed run of whisper-cli, carrying what it said about the failure.
QString engineErrorMessage(const QString& standardError, bool crashed);

// whisper-cli's full argument list, in its fixed order: model, recording, the recognition
// arguments of the language settings, plain-text output into outputBase + ".txt", and the
// user's words as prompt last.
QStringList transcriberArguments(const QString& modelFile, const QString& recording,
                                 const QStringList& languageArguments, const QString& outputBase,
                                 const QStringList& promptArguments);

// Turns a finished recording into text with whisper-cli and the selected speech engine,
// reading the language settings and the user's words from the store at each call.
class Transcriber {
public:
    // programFolder: where the shipped copy of whisper-cli is looked for (in its "whisper"
    // subfolder); empty means the folder of the running program.
    explicit Transcriber(settings::PreferencesStore& preferences, QString programFolder = {});

    // Transcribes the recording and deletes it after every run. Expected failures come back as
    // a message; an unexpected one (whisper-cli cannot be started, its text file cannot be
    // read) is thrown as TranscriberError or the error of its source, after the recording has
    // been deleted.
    QCoro::Task<TranscriptionResult> transcribe(QString recording);

    // Kills a running whisper-cli and lets its transcription finish before returning, with
    // the cancelled message and its files removed. Nothing happens when none runs.
    void cancel();

    QString programFolder() const;

private:
    QCoro::Task<TranscriptionResult> transcribeFile(QString recording);

    settings::PreferencesStore& m_preferences;
    QString m_programFolder;
    RunningTranscriber m_run;
    bool m_cancelled = false;
};

} // namespace sorvani::dictation
