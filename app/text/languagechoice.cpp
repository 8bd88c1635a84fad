#include "languagechoice.h"

#include "account/preferencesstore.h"
#include "languagesettings.h"

LanguageChoice::LanguageChoice(QObject* parent) : QObject(parent)
{
    refresh();
}

void LanguageChoice::refresh()
{
    const QString output = OutputLanguage::read();
    const QString spoken = SpokenLanguage::read();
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
    store([&] { ::pickOutputLanguage(output); });
}

void LanguageChoice::pickSpokenLanguage(const QString& spoken)
{
    store([&] { ::pickSpokenLanguage(spoken); });
}

template <typename Write> void LanguageChoice::store(Write write)
{
    // A failed write still leaves the value in the store's memory, so this run uses it; the
    // card says that it will not survive a restart.
    try {
        write();
        setSaveError({});
    } catch (const PreferencesError& error) {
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
