#pragma once
// What the dictation tests share: a microphone stand-in that writes a real WAV at stop, a
// private folder tree (runtime, application data, program folder with the whisper-cli test
// double in its "whisper" subfolder), the double's control file and its run log, and a
// preferences store in memory.

#include "audiorecorderservice.h"
#include "modelstorage.h"
#include "preferencesstore.h"
#include "qt/wavformat.h"
#include "speechengine.h"

#include <QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

using namespace sorvani::engines;
using namespace sorvani::services;
using namespace sorvani::settings;

// Runs the task to its end in a nested event loop and hands back its result or its error
// (QCoro::waitFor would never return from a task that throws).
namespace testbed {
template <typename T>
QCoro::Task<> settle(QCoro::Task<T>& task, std::optional<T>& result, std::exception_ptr& error,
                     bool& done, QEventLoop& loop)
{
    try {
        result = co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
} // namespace testbed

template <typename T> T await(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto settling = testbed::settle(task, result, error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

// A 440 Hz tone as a complete WAV file's bytes.
inline QByteArray toneWav(double seconds)
{
    const int frames = int(seconds * WavFormat::SampleRate);
    QByteArray samples(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        const auto value = qint16(8000 * std::sin(2 * M_PI * 440 * i / WavFormat::SampleRate));
        qToLittleEndian(value, samples.data() + 2 * i);
    }
    return WavFormat::header(quint32(samples.size())) + samples;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test recording");
}

class FakeRecorderService final : public AudioRecorderService {
public:
    bool permission = true;
    QString startError;            // thrown by start when set
    bool pathAtStop = true;        // false: stop completes the file but gives no path
    bool fileAtStop = true;        // false: nothing is written (no sound reached the file)
    QByteArray wav = toneWav(1.0); // what the microphone heard
    int permissionAsks = 0;
    int starts = 0;
    int stops = 0;
    QString path;

    bool hasPermission() override
    {
        ++permissionAsks;
        return permission;
    }
    void start(const QString& wavPath) override
    {
        ++starts;
        if (!startError.isEmpty())
            throw std::runtime_error(startError.toStdString());
        path = wavPath;
        m_recording = true;
    }
    QString stop() override
    {
        ++stops;
        if (!m_recording)
            return {};
        m_recording = false;
        if (fileAtStop)
            writeFile(path, wav);
        return pathAtStop ? path : QString();
    }
    bool isRecording() const override { return m_recording; }

private:
    bool m_recording = false;
};

class MemoryPreferences final : public PreferencesBackend {
public:
    QVariantMap stored;
    QVariantMap readAll() const override { return stored; }
    void writeAll(const QVariantMap& entries) override { stored = entries; }
};

class DictationTestBed {
public:
    QTemporaryDir root;
    std::unique_ptr<PreferencesStore> preferences =
        std::make_unique<PreferencesStore>(std::make_unique<MemoryPreferences>());

    DictationTestBed()
    {
        QDir(root.path()).mkpath(QStringLiteral("program/whisper"));
        QDir(root.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("runtime")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        qputenv("SORVANI_WHISPER_CONTROL", QFile::encodeName(path("control")));
        installDouble(path("program/whisper/whisper-cli"));
        control({});
    }
    QString path(const QString& relative) const { return root.filePath(relative); }
    QString programFolder() const { return path("program"); }

    static void installDouble(const QString& target)
    {
        QFile::remove(target);
        if (!QFile::copy(QStringLiteral(SORVANI_FIXTURES_DIR "/whisper-cli"), target))
            throw std::runtime_error("cannot copy the whisper-cli test double");
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Tells the test double how its next runs behave (keys as in tests/fixtures/whispercli.cpp).
    void control(QMap<QString, QByteArray> entries)
    {
        entries.insert(QStringLiteral("log"), QFile::encodeName(path("runs.jsonl")));
        QFile file(path("control"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the control file");
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            QByteArray value = it.value();
            value.replace("\\", "\\\\").replace("\n", "\\n");
            file.write(it.key().toUtf8() + '=' + value + '\n');
        }
    }

    // One object per run of the double, oldest first.
    QList<QJsonObject> runs() const
    {
        QList<QJsonObject> list;
        QFile file(path("runs.jsonl"));
        if (!file.open(QIODevice::ReadOnly))
            return list;
        while (!file.atEnd())
            list.append(QJsonDocument::fromJson(file.readLine()).object());
        return list;
    }
    static QStringList arguments(const QJsonObject& run)
    {
        QStringList list;
        for (const QJsonValue& value : run.value(QStringLiteral("args")).toArray())
            list.append(value.toString());
        return list;
    }

    void installModel(const SpeechEngine& engine)
    {
        QFile model(modelFile(engine));
        if (!model.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create the model file");
    }
    void setLanguages(const QString& spoken, const QString& output)
    {
        if (!spoken.isEmpty())
            preferences->setString(QStringLiteral("sv_speak_lang"), spoken);
        if (!output.isEmpty())
            preferences->setString(QStringLiteral("sv_language"), output);
    }
};
