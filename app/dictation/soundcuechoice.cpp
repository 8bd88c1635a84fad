#include "soundcuechoice.h"

#include "preferencesbackend.h"
#include "soundcue.h"

namespace sorvani::dictation {

SoundCueChoice::SoundCueChoice(QObject* parent) : StoreBound(parent) {}

void SoundCueChoice::read(settings::PreferencesStore& store)
{
    const bool enabled = store.getBool(soundcues::PreferenceKey);
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void SoundCueChoice::setEnabled(bool on)
{
    if (!store())
        return;
    // A failed write still leaves the value in the store's memory, so this run follows it; the
    // card says that it will not survive a restart.
    try {
        store()->setBool(soundcues::PreferenceKey, on);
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
