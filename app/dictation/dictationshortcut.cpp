// The dictation's global shortcut: which combination (the user's choice, Ctrl+Alt+K when none
// is stored), holding it while the home screen is in use, changing it, and hold to talk.
// A new combination is registered before the old one is let go, so a refused one (another
// program holds it) leaves the user with the shortcut they had. It is stored only once it is
// held; a stored text that is not a usable combination counts as none.
#include "dictationcontroller.h"

#include "dictationstatus.h"
#include "pastetarget.h"

#include <QUuid>
#include <exception>
#include <utility>

namespace sorvani::dictation {

namespace {

const QString ShortcutKey = QStringLiteral("sv_shortcut");
const QString HoldToTalkKey = QStringLiteral("sv_hold_to_talk");

QString newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString notKept(const std::exception& error)
{
    return QString::fromUtf8(error.what()) +
           QStringLiteral(" Changes to settings are not kept after Sorvani closes.");
}

} // namespace

void DictationController::loadShortcutChoice()
{
    m_combination = shortcutcombination::defaultCombination();
    if (const std::optional<QString> stored = m_preferences.getString(ShortcutKey)) {
        if (const auto chosen = shortcutcombination::parse(*stored))
            m_combination = *chosen;
    }
    m_holdToTalk = m_preferences.getBool(HoldToTalkKey);
    m_status = DictationStatus::initialFor(shortcutText(), m_holdToTalk);
}

QString DictationController::shortcutText() const
{
    return shortcutcombination::displayText(m_combination);
}

void DictationController::registerSpec(const services::HotkeySpec& spec)
{
    m_hotkeys->registerHotkey(
        spec, [this](const services::HotkeySpec&) { onShortcutDown(); },
        [this](const services::HotkeySpec&) { onShortcutUp(); });
}

void DictationController::registerShortcut()
{
    m_paste.ensureForegroundTracking();
    if (m_shortcut)
        return;
    m_shortcut = shortcutcombination::hotkeySpec(m_combination, newIdentifier());
    if (!m_hotkeys) {
        setStatus(DictationStatus::noShortcuts);
    } else {
        try {
            registerSpec(*m_shortcut);
            // A conflict reported at an earlier visit is stale once the shortcut is ours.
            if (m_status == DictationStatus::shortcutTakenFor(shortcutText()))
                setStatus(DictationStatus::initialFor(shortcutText(), m_holdToTalk));
            if (std::exchange(m_shortcutTaken, false))
                emit shortcutChanged();
        } catch (const std::exception&) {
            setStatus(DictationStatus::shortcutTakenFor(shortcutText()));
            if (!std::exchange(m_shortcutTaken, true))
                emit shortcutChanged();
        }
    }
    refreshEngineInstalled();
}

void DictationController::releaseShortcut()
{
    if (!m_shortcut)
        return;
    if (m_hotkeys)
        m_hotkeys->unregisterHotkey(*m_shortcut);
    m_shortcut.reset();
    m_heldStart = false;
}

void DictationController::onShortcutDown()
{
    const bool wasRecording = m_recorder.isRecording();
    toggle();
    // The recording starts synchronously inside toggle(); a stop waits for the transcriber.
    m_heldStart = m_holdToTalk && !wasRecording && m_recorder.isRecording();
}

void DictationController::onShortcutUp()
{
    // Only the release of the press that started the recording stops it: a recording begun
    // with the mic, or a press that stopped one, has nothing to end on release.
    if (std::exchange(m_heldStart, false) && m_recorder.isRecording() && !m_converting)
        toggle();
}

QVariantMap DictationController::readShortcutKeys(int key, int modifiers) const
{
    const RecordedShortcut recorded = shortcutcombination::fromKeyPress(key, modifiers);
    if (recorded.waiting())
        return {{QStringLiteral("waiting"), true}};
    if (!recorded.combination)
        return {{QStringLiteral("error"), recorded.error}};
    return {{QStringLiteral("shortcut"), shortcutcombination::storedText(*recorded.combination)}};
}

QString DictationController::changeShortcut(const QString& text)
{
    const std::optional<ShortcutCombination> combination = shortcutcombination::parse(text);
    if (!combination)
        return QStringLiteral("\u201C%1\u201D cannot be a shortcut.").arg(text);
    const bool held = m_shortcut && m_hotkeys;
    // Choosing the combination already held changes nothing; the one refused earlier is tried
    // again (the other program may have let go of it).
    if (*combination == m_combination && !(held && m_shortcutTaken))
        return {};

    std::optional<services::HotkeySpec> fresh;
    if (held) {
        fresh = shortcutcombination::hotkeySpec(*combination, newIdentifier());
        try {
            registerSpec(*fresh);
        } catch (const std::exception&) {
            return DictationStatus::shortcutRefused(shortcutcombination::displayText(*combination));
        }
        try {
            m_hotkeys->unregisterHotkey(*m_shortcut);
        } catch (const std::exception& error) {
            try {
                m_hotkeys->unregisterHotkey(*fresh);
            } catch (const std::exception&) {
                // Both stay registered until the program ends; the old one answers.
            }
            return QStringLiteral("The shortcut could not be changed: ") +
                   QString::fromUtf8(error.what());
        }
    }

    const QString oldShortcut = shortcutText();
    m_combination = *combination;
    if (fresh) {
        m_shortcut = fresh;
        m_shortcutTaken = false;
        m_heldStart = false;
    }
    QString failure;
    try {
        if (m_combination == shortcutcombination::defaultCombination())
            m_preferences.remove(ShortcutKey);
        else
            m_preferences.setString(ShortcutKey, shortcutcombination::storedText(m_combination));
    } catch (const std::exception& error) {
        failure = notKept(error);
    }
    setShortcutTexts(oldShortcut, m_holdToTalk);
    emit shortcutChanged();
    return failure;
}

QString DictationController::resetShortcut()
{
    return changeShortcut(
        shortcutcombination::storedText(shortcutcombination::defaultCombination()));
}

QString DictationController::setHoldToTalk(bool on)
{
    QString failure;
    try {
        m_preferences.setBool(HoldToTalkKey, on);
    } catch (const std::exception& error) {
        failure = notKept(error);
    }
    if (m_holdToTalk == on)
        return failure;
    m_holdToTalk = on;
    m_heldStart = false;
    setShortcutTexts(shortcutText(), !on);
    emit holdToTalkChanged();
    return failure;
}

// The status line names the shortcut; a text of the old choice is replaced by the same text of
// the new one. Other texts (a result, an error) stay until the next press.
void DictationController::setShortcutTexts(const QString& oldShortcut, bool oldHold)
{
    const QString shortcut = shortcutText();
    if (m_status == DictationStatus::initialFor(oldShortcut, oldHold) ||
        m_status == DictationStatus::shortcutTakenFor(oldShortcut))
        setStatus(m_shortcutTaken ? DictationStatus::shortcutTakenFor(shortcut)
                                  : DictationStatus::initialFor(shortcut, m_holdToTalk));
    else if (m_status == DictationStatus::listeningFor(oldShortcut, oldHold))
        setStatus(DictationStatus::listeningFor(shortcut, m_holdToTalk));
}

} // namespace sorvani::dictation
