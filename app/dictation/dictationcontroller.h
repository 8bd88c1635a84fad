#pragma once

#include "soundcue.h"
#include "transcriber.h"
#include "voicerecorder.h"

#include "hotkeyservice.h"
#include "shortcutowner.h"

#include "audiorecorderservice.h"
#include "preferencesstore.h"
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace sorvani::engines {
class DownloadCancel;
}

namespace sorvani::dictation {

class CuePlayer;
class PasteTarget;

// The state behind a dictation and the one status line under the mic button. The mic button
// and Ctrl+Alt+K both run toggle(): the first press records, the next one transcribes and
// pastes into the window the user was typing in. One instance for the whole run.
class DictationController : public QObject, public ShortcutOwner {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Start-up creates the one dictation controller.")
    Q_PROPERTY(bool recording READ isRecording NOTIFY recordingChanged)
    Q_PROPERTY(bool converting READ isConverting NOTIFY convertingChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool compact READ isCompact NOTIFY compactChanged)
    // Whether the selected engine's model has been looked for yet; until then engineInstalled
    // says nothing.
    Q_PROPERTY(bool engineKnown READ isEngineKnown NOTIFY engineInstalledChanged)
    Q_PROPERTY(bool engineInstalled READ isEngineInstalled NOTIFY engineInstalledChanged)
    // Whether a download runs, and the fraction of it received (0..1; 0 while none runs).
    Q_PROPERTY(bool downloading READ isDownloading NOTIFY downloadProgressChanged)
    Q_PROPERTY(double downloadFraction READ downloadFraction NOTIFY downloadProgressChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    enum Phase { Idle, Listening, Converting };
    Q_ENUM(Phase)

    // hotkeys may be null where the platform has no global shortcuts. transcriberFolder is
    // where the shipped whisper-cli is looked for (empty: the running program's folder).
    DictationController(settings::PreferencesStore& preferences,
                        services::AudioRecorderService& recorder, services::HotkeyService* hotkeys,
                        PasteTarget& paste, QString transcriberFolder = {},
                        QObject* parent = nullptr);
    ~DictationController() override;

    bool isRecording() const { return m_recorder.isRecording(); }
    bool isConverting() const { return m_converting; }
    Phase phase() const;
    bool isCompact() const { return m_compact; }
    std::optional<bool> engineInstalled() const { return m_engineInstalled; }
    std::optional<double> downloadProgress() const { return m_downloadProgress; }
    bool isEngineKnown() const { return m_engineInstalled.has_value(); }
    bool isEngineInstalled() const { return m_engineInstalled.value_or(false); }
    bool isDownloading() const { return m_downloadProgress.has_value(); }
    double downloadFraction() const { return m_downloadProgress.value_or(0.0); }
    QString status() const { return m_status; }
    const std::optional<services::HotkeySpec>& registeredShortcut() const { return m_shortcut; }
    VoiceRecorder& recorder() { return m_recorder; }

    // A press of the mic button or the shortcut. Runs on by itself; errors end up in the
    // status line.
    Q_INVOKABLE void toggle();
    // The same press, for callers that wait until it is fully handled. Never throws.
    QCoro::Task<> press();

    // Ends a conversion under way: whisper-cli is killed, the recording deleted and the status
    // line says so. Nothing happens while none runs.
    Q_INVOKABLE void cancelConversion();

    // Re-reads whether the selected speech engine's model file exists; a failed check
    // leaves the flag as it was.
    Q_INVOKABLE void refreshEngineInstalled();

    // Fetches the selected speech engine; progress, then the outcome in the status line.
    Q_INVOKABLE void downloadEngine();
    QCoro::Task<> download(); // the same, awaitable; never throws
    // Stops the running download (a stalled server would hold it for good): the partial file
    // goes, the download button comes back and the status line says it was cancelled.
    Q_INVOKABLE void cancelDownload();

    // Switches between the full window and the small always-on-top one; the window chrome
    // follows compactChanged and resizes the window.
    Q_INVOKABLE void setCompact(bool on);
    // The window could not be resized for the mode; the flag stays as set.
    void reportWindowFailure(const QString& reason);
    // The chosen microphone went away and recordings take the default one.
    void reportMicrophoneFallback(const QString& notice);

    // Ends the run's dictation work before the objects it uses go away: a recording is
    // stopped and deleted, a running whisper-cli is killed and its files removed, a download
    // is cancelled.
    void shutdown();

    void registerShortcut() override;
    void releaseShortcut() override;

signals:
    void recordingChanged();
    void convertingChanged();
    void phaseChanged();
    void compactChanged();
    void engineInstalledChanged();
    void downloadProgressChanged();
    void statusChanged();

private:
    QCoro::Task<> pressSteps();
    QCoro::Task<> stopAndPaste();
    std::optional<QString> finishRecording();
    void playCue(SoundCue cue) noexcept;
    void setConverting(bool converting);
    void setStatus(const QString& status);
    void setDownloadProgress(std::optional<double> progress);
    void updatePhase();

    settings::PreferencesStore& m_preferences;
    services::HotkeyService* m_hotkeys;
    PasteTarget& m_paste;
    VoiceRecorder m_recorder;
    Transcriber m_transcriber;
    std::unique_ptr<CuePlayer> m_cues; // made at the first cue that is switched on

    bool m_converting = false;
    bool m_compact = false;
    std::optional<bool> m_engineInstalled;
    std::optional<double> m_downloadProgress;
    std::shared_ptr<engines::DownloadCancel> m_downloadCancel; // while a download runs
    QString m_status;
    std::optional<services::HotkeySpec> m_shortcut;
    Phase m_phase = Idle;
};

} // namespace sorvani::dictation
