// Every operation here is started from QML or from the shortcut's handler, where an escaping
// exception would end the program; so each catches at its top and reports in the status
// line. The converting flag is the one guard against overlapping presses: it is set before
// the first wait of a stop and cleared as soon as the transcript is back (or the
// transcription failed), before the paste, so a new recording can start during the paste.
#include "dictationcontroller.h"

#include "cueplayer.h"
#include "dictationstatus.h"
#include "pastetarget.h"
#include "transcriberrun.h"

#include "enginedownload.h"
#include "engineselection.h"
#include "modelstorage.h"
#include "speechengineerror.h"

#include <QFile>
#include <exception>

namespace sorvani::dictation {

namespace {

QString reasonOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

DictationController::DictationController(settings::PreferencesStore& preferences,
                                         services::AudioRecorderService& recorder,
                                         services::HotkeyService* hotkeys, PasteTarget& paste,
                                         QString transcriberFolder, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_hotkeys(hotkeys), m_paste(paste),
      m_recorder(recorder), m_transcriber(preferences, std::move(transcriberFolder)),
      m_status(DictationStatus::initial)
{
    connect(&m_recorder, &VoiceRecorder::recordingChanged, this, [this] {
        emit recordingChanged();
        updatePhase();
    });
    loadShortcutChoice();
}

DictationController::~DictationController() = default;

DictationController::Phase DictationController::phase() const
{
    if (m_converting)
        return Converting;
    return m_recorder.isRecording() ? Listening : Idle;
}

// The task is not kept: it runs on by itself and ends in the status line. It uses `this`
// until it ends, which is safe because the controller lives as long as the run, and
// AppContext calls shutdown() before destroying it: a conversion is cancelled there and its
// press finishes at once; a paste still waiting could only resume from the event loop, which
// has returned by then.
void DictationController::toggle()
{
    press();
}

QCoro::Task<> DictationController::press()
{
    try {
        co_await pressSteps();
    } catch (const std::exception& error) {
        setConverting(false);
        setStatus(DictationStatus::pressFailed(reasonOf(error)));
    } catch (...) {
        setConverting(false);
        setStatus(DictationStatus::pressFailed(QStringLiteral("unknown error")));
    }
}

QCoro::Task<> DictationController::pressSteps()
{
    if (m_converting)
        co_return;
    m_paste.ensureForegroundTracking();
    if (m_engineInstalled != true) {
        setStatus(DictationStatus::noEngine);
        co_return;
    }
    if (!m_recorder.isRecording()) {
        try {
            const std::optional<QString> message = m_recorder.startRecording();
            setStatus(
                message.value_or(DictationStatus::listeningFor(shortcutText(), m_holdToTalk)));
            // The recorder returns once samples are being captured, so the first word said
            // after the sound is in the recording.
            if (!message)
                playCue(SoundCue::Start);
        } catch (const std::exception& error) {
            setStatus(DictationStatus::recordingFailed(reasonOf(error)));
        }
        co_return;
    }
    co_await stopAndPaste();
}

QCoro::Task<> DictationController::stopAndPaste()
{
    setConverting(true);
    setStatus(DictationStatus::converting);
    TranscriptionResult result;
    try {
        const std::optional<QString> recording = finishRecording();
        if (recording)
            result = co_await m_transcriber.transcribe(*recording);
        else
            result = TranscriptionResult{QString(), noSoundMessage};
    } catch (const TranscriberError& error) {
        setConverting(false);
        setStatus(reasonOf(error));
        co_return;
    } catch (const std::exception& error) {
        setConverting(false);
        setStatus(DictationStatus::convertingFailed(reasonOf(error)));
        co_return;
    }
    setConverting(false);

    if (result.text.isEmpty()) {
        setStatus(result.message.value_or(DictationStatus::nothingHeard));
        co_return;
    }
    try {
        co_await m_paste.restoreTargetWindow();
        co_await m_paste.pasteText(result.text);
    } catch (const std::exception& error) {
        setStatus(DictationStatus::pasteFailed(reasonOf(error), result.text));
        co_return;
    }
    setStatus(result.message.value_or(DictationStatus::pasted) + DictationStatus::pastedTail);
}

// The stop cue follows the end of the capture, so the recording never holds it; it plays also
// when the recording could not be completed, since the microphone has stopped either way.
std::optional<QString> DictationController::finishRecording()
{
    std::optional<QString> recording;
    try {
        recording = m_recorder.finishRecording();
    } catch (...) {
        playCue(SoundCue::Stop);
        throw;
    }
    playCue(SoundCue::Stop);
    return recording;
}

void DictationController::playCue(SoundCue cue) noexcept
{
    if (!m_preferences.getBool(soundcues::PreferenceKey))
        return;
    try {
        if (!m_cues)
            m_cues = std::make_unique<CuePlayer>();
        m_cues->play(cue);
    } catch (const std::exception&) {
        // A cue is a courtesy; the dictation goes on without it.
    }
}

void DictationController::cancelConversion()
{
    m_transcriber.cancel();
}

void DictationController::shutdown()
{
    if (m_recorder.isRecording()) {
        try {
            if (const std::optional<QString> recording = m_recorder.finishRecording())
                QFile::remove(*recording);
        } catch (const std::exception&) {
            // Already deleted by finishRecording; nothing else can be done at quit.
        }
    }
    m_transcriber.cancel();
    // A download under way ends here too, its connection closed and its partial file removed:
    // nothing would resume it once the event loop has returned.
    cancelDownload();
}

void DictationController::refreshEngineInstalled()
{
    bool installed = false;
    try {
        installed = engines::isSelectedEngineInstalled(m_preferences);
    } catch (const std::exception&) {
        return; // no model folder: what was known stays
    }
    if (m_engineInstalled == installed)
        return;
    m_engineInstalled = installed;
    emit engineInstalledChanged();
}

// Not kept either, for the same reason as toggle(): the controller outlives the run's event
// loop, the only thing that can resume a waiting download (its network client lives in the
// task itself).
void DictationController::downloadEngine()
{
    download();
}

QCoro::Task<> DictationController::download()
{
    if (m_downloadProgress)
        co_return; // one download at a time; the card shows its progress meanwhile
    setDownloadProgress(0.0);
    m_downloadCancel = std::make_shared<engines::DownloadCancel>();
    try {
        const engines::SpeechEngine& engine = engines::selectedSpeechEngine(m_preferences);
        co_await engines::downloadEngine(
            engine, [this](double fraction) { setDownloadProgress(fraction); }, m_downloadCancel);
        setStatus(DictationStatus::engineReady);
    } catch (const engines::DownloadCancelled&) {
        setStatus(DictationStatus::downloadCancelled);
    } catch (const std::exception& error) {
        setStatus(DictationStatus::downloadFailed + reasonOf(error));
    } catch (...) {
        setStatus(DictationStatus::downloadFailed + QStringLiteral("unknown error"));
    }
    m_downloadCancel.reset();
    setDownloadProgress(std::nullopt);
    refreshEngineInstalled();
}

void DictationController::cancelDownload()
{
    // The download ends inside cancel() and lets go of its cancel then; hold on to it here.
    if (const std::shared_ptr<engines::DownloadCancel> cancel = m_downloadCancel)
        cancel->cancel();
}

void DictationController::setCompact(bool on)
{
    if (m_compact == on)
        return;
    m_compact = on;
    emit compactChanged();
}

void DictationController::reportWindowFailure(const QString& reason)
{
    setStatus(DictationStatus::windowFailed(reason));
}

void DictationController::reportMicrophoneFallback(const QString& notice)
{
    setStatus(notice);
}

void DictationController::setConverting(bool converting)
{
    if (m_converting == converting)
        return;
    m_converting = converting;
    emit convertingChanged();
    updatePhase();
}

void DictationController::setStatus(const QString& status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void DictationController::setDownloadProgress(std::optional<double> progress)
{
    if (m_downloadProgress == progress)
        return;
    m_downloadProgress = progress;
    emit downloadProgressChanged();
}

void DictationController::updatePhase()
{
    const Phase now = phase();
    if (now == m_phase)
        return;
    m_phase = now;
    emit phaseChanged();
}

} // namespace sorvani::dictation
