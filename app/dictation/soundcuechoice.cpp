/*
 * Keeps the cue switch in step with the preferences. setEnabled() only writes to the store, and
 * m_enabled changes only in read(), which signals only when the stored value differs.
 */
#include "soundcuechoice.h"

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
    save([on](settings::PreferencesStore& store) { store.setBool(soundcues::PreferenceKey, on); });
}

} // namespace sorvani::dictation
