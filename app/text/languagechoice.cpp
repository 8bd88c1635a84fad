/*
 * Keeps the card's copy of both language values in step with the preferences through the read()
 * override. Each pick is passed to the base class's save() as a lambda that writes through the
 * store-level pick functions.
 */
#include "languagechoice.h"

#include "languagesettings.h"
#include "preferencesstore.h"

namespace sorvani::text {

LanguageChoice::LanguageChoice(QObject* parent) : StoreBound(parent) {}

void LanguageChoice::read(settings::PreferencesStore& store)
{
    const QString output = OutputLanguage::read(store);
    const QString spoken = SpokenLanguage::read(store);
    // A signal fires only for a value that really changed, so a refresh that finds equal values
    // leaves QML bindings untouched.
    if (output != m_output) {
        m_output = output;
        emit outputLanguageChanged();
    }
    if (spoken != m_spoken) {
        m_spoken = spoken;
        emit spokenLanguageChanged();
    }
}

void LanguageChoice::pickOutputLanguage(const QString& output)
{
    save([&](settings::PreferencesStore& store) { text::pickOutputLanguage(store, output); });
}

void LanguageChoice::pickSpokenLanguage(const QString& spoken)
{
    save([&](settings::PreferencesStore& store) { text::pickSpokenLanguage(store, spoken); });
}

} // namespace sorvani::text
