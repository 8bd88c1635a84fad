#include "soundcuechoice.h"

#include "preferencesbackend.h"
#include "soundcue.h"

namespace sorvani::dictation {

SoundCueChoice::SoundCueChoice(QObject* parent) : QObject(parent) {}

void SoundCueChoice::setStore(settings::PreferencesStore* store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
    refresh();
}

void SoundCueChoice::refresh()
{
    if (!m_store)
        return;
    const bool enabled = m_store->getBool(soundcues::PreferenceKey);
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void SoundCueChoice::setEnabled(bool on)
{
    if (!m_store)
        return;
    // A failed write still leaves the value in the store's memory, so this run follows it; the
    // card says that it will not survive a restart.
    try {
        m_store->setBool(soundcues::PreferenceKey, on);
        setSaveError({});
    } catch (const settings::PreferencesError& error) {
        setSaveError(QStringLiteral("Not saved: ") + QString::fromStdString(error.what()));
    }
    refresh();
}

void SoundCueChoice::setSaveError(const QString& text)
{
    if (text == m_saveError)
        return;
    m_saveError = text;
    emit saveErrorChanged();
}

} // namespace sorvani::dictation
