#pragma once

#include "soundcue.h"
#include "transcriber.h"
#include "voicerecorder.h"

#include "hotkeyservice.h"
#include "shortcutcombination.h"
#include "shortcutowner.h"

#include "audiorecorderservice.h"
#include "preferencesstore.h"
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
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
// and the global shortcut (Ctrl+Alt+K unless the user chose another) both run toggle(): the
// first press records, the next one transcribes and pastes into the window the user was
// typing in; with hold to talk, letting go of the shortcut is the second press. One instance
// for the whole run.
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
    // The global shortcut as the texts name it ("Ctrl + Alt + K"), and whether another program
    // held it when the home screen asked for it.
    Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY shortcutChanged)
    Q_PROPERTY(bool shortcutTaken READ isShortcutTaken NOTIFY shortcutChanged)
    // Recording runs while the shortcut is held, instead of from one press to the next.
    Q_PROPERTY(bool holdToTalk READ holdToTalk NOTIFY holdToTalkChanged)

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

    QString shortcutText() const;
    bool isShortcutTaken() const { return m_shortcutTaken; }
    bool holdToTalk() const { return m_holdToTalk; }
    // A key press recorded for a new shortcut (Qt's key and modifiers): {waiting} while only
    // modifiers are down, else {shortcut: "Ctrl+Alt+J"} or {error: why it cannot be one}.
    Q_INVOKABLE QVariantMap readShortcutKeys(int key, int modifiers) const;
    // Takes the combination ("Ctrl+Alt+J") as the shortcut from now on: registered first,
    // then stored, so a combination another program holds is refused and the old one stays.
    // Returns why it failed; empty on success.
    Q_INVOKABLE QString changeShortcut(const QString& combination);
    Q_INVOKABLE QString resetShortcut();
    // Stores the choice; returns why it could not be stored (it holds for this run anyway).
    Q_INVOKABLE QString setHoldToTalk(bool on);

signals:
    void recordingChanged();
    void convertingChanged();
    void phaseChanged();
    void compactChanged();
    void engineInstalledChanged();
    void downloadProgressChanged();
    void statusChanged();
    void shortcutChanged();
    void holdToTalkChanged();

private:
    QCoro::Task<> pressSteps();
    QCoro::Task<> stopAndPaste();
    std::optional<QString> finishRecording();
    void playCue(SoundCue cue) noexcept;
    void setConverting(bool converting);
    void setStatus(const QString& status);
    void setDownloadProgress(std::optional<double> progress);
    void updatePhase();
    void loadShortcutChoice();
    void onShortcutDown();
    void onShortcutUp();
    void registerSpec(const services::HotkeySpec& spec);
    void setShortcutTexts(const QString& oldShortcut, bool oldHold);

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
    ShortcutCombination m_combination;
    bool m_shortcutTaken = false;
    bool m_holdToTalk = false;
    bool m_heldStart = false; // the recording under way began with the shortcut's press
    Phase m_phase = Idle;
};

} // namespace sorvani::dictation
