#include "languagechoice.h"

#include "languagesettings.h"
#include "preferencesstore.h"

namespace sorvani::text {

LanguageChoice::LanguageChoice(QObject* parent) : QObject(parent) {}

void LanguageChoice::setStore(settings::PreferencesStore* store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
    refresh();
}

void LanguageChoice::refresh()
{
    if (!m_store)
        return;
    const QString output = OutputLanguage::read(*m_store);
    const QString spoken = SpokenLanguage::read(*m_store);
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
    store([&] { text::pickOutputLanguage(*m_store, output); });
}

void LanguageChoice::pickSpokenLanguage(const QString& spoken)
{
    store([&] { text::pickSpokenLanguage(*m_store, spoken); });
}

template <typename Write> void LanguageChoice::store(Write write)
{
    // A failed write still leaves the value in the store's memory, so this run uses it; the
    // card says that it will not survive a restart.
    if (!m_store)
        return;
    try {
        write();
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
