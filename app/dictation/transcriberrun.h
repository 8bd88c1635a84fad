#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace sorvani::dictation {

// An unexpected failure of a transcription: whisper-cli could not be started, or what it
// wrote could not be read. what() is a sentence for the status line.
class TranscriberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How one run of whisper-cli ended.
struct TranscriberExit {
    int exitCode = 0;
    bool crashed = false;  // ended by a signal (or on Windows, an unhandled exception)
    QString standardError; // decoded as UTF-8
};

// The run under way, for whoever must end it early: its process and the object through which
// the run hears of the process's end. Both are null while nothing runs.
struct RunningTranscriber {
    QPointer<QProcess> process;
    QPointer<QObject> end;
};

// Runs the program with the arguments as a child process (no shell, no time limit, the
// inherited environment) and waits for it without blocking the thread.
// Its standard output is discarded: whisper-cli repeats the transcript there, and the
// transcriber reads the text file instead. Throws TranscriberError when it cannot start.
// It runs in `workingFolder`: ggml looks for its CPU back ends in the working folder too, so
// that must be a folder of ours, never wherever the program was started from. `running`
// names the run while it goes on.
QCoro::Task<TranscriberExit> runTranscriber(QString program, QStringList arguments,
                                            QString workingFolder, RunningTranscriber& running);

} // namespace sorvani::dictation
