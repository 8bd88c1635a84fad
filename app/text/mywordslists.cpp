#include "mywordslists.h"

#include "corrections.h"
#include "mywords.h"
#include "mywordsrules.h"
#include "preferencesstore.h"

namespace sorvani::text {

namespace {

QString notSaved(const std::exception& error)
{
    return QStringLiteral("Not saved: ") + QString::fromStdString(error.what());
}

} // namespace

MyWordsLists::MyWordsLists(QObject* parent) : QObject(parent) {}

void MyWordsLists::setStore(settings::PreferencesStore* store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
    if (!m_store)
        return;
    m_words = loadMyWords(*m_store);
    m_corrections = MyWordsRules::toVariant(loadCorrections(*m_store));
    emit wordsChanged();
    emit correctionsChanged();
}

QString MyWordsLists::saveWords(const QStringList& words)
{
    QString failure;
    try {
        if (!m_store)
            throw settings::PreferencesError("no settings store");
        saveMyWords(*m_store, words);
    } catch (const settings::PreferencesError& error) {
        failure = notSaved(error);
    }
    if (m_words != words) {
        m_words = words;
        emit wordsChanged();
    }
    return failure;
}

QString MyWordsLists::saveCorrections(const QVariantList& corrections)
{
    QString failure;
    try {
        if (!m_store)
            throw settings::PreferencesError("no settings store");
        text::saveCorrections(*m_store, MyWordsRules::fromVariant(corrections));
    } catch (const settings::PreferencesError& error) {
        failure = notSaved(error);
    }
    if (m_corrections != corrections) {
        m_corrections = corrections;
        emit correctionsChanged();
    }
    return failure;
}

int MyWordsLists::wordsLeftOutOfPrompt() const
{
    return int(m_words.size() - promptWords(m_words).size());
}

} // namespace sorvani::text
