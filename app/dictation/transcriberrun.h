#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <stdexcept>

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

// Runs the program with the arguments as a child process (no shell, no time limit, the
// inherited environment and working folder) and waits for it without blocking the thread.
// Its standard output is discarded: whisper-cli repeats the transcript there, and the
// transcriber reads the text file instead. Throws TranscriberError when it cannot start.
QCoro::Task<TranscriberExit> runTranscriber(QString program, QStringList arguments);
