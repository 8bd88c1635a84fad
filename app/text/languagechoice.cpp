#include "languagechoice.h"

#include "languagesettings.h"
#include "preferencesstore.h"

namespace sorvani::text {

LanguageChoice::LanguageChoice(QObject* parent) : StoreBound(parent) {}

void LanguageChoice::read(settings::PreferencesStore& store)
{
    const QString output = OutputLanguage::read(store);
    const QString spoken = SpokenLanguage::read(store);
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

template <typename Write> void LanguageChoice::save(Write write)
{
    // A failed write still leaves the value in the store's memory, so this run uses it; the
    // card says that it will not survive a restart.
    if (!store())
        return;
    try {
        write(*store());
        setSaveError({});
    } catch (const settings::PreferencesError& error) {
        setSaveError(QStringLiteral("Not saved: ") + QString::fromStdString(error.what()));
    }
    refresh();
}

void LanguageChoice::setSaveError(const QString& text)
{
    if (text == m_saveError)
        return;
    m_saveError = text;
    emit saveErrorChanged();
}

} // namespace sorvani::text
