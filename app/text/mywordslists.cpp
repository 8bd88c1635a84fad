/*
 * QML model of the My Words page's two lists. read() pulls both from the store and signals only
 * real changes. Each save writes to the store, then updates the shown list even when writing
 * failed, and returns the failure message.
 */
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

MyWordsLists::MyWordsLists(QObject* parent) : StoreBound(parent) {}

void MyWordsLists::read(settings::PreferencesStore& store)
{
    QStringList words = loadMyWords(store);
    // Corrections are converted to the same QVariantList form the page holds, so the comparison
    // below compares like with like.
    QVariantList corrections = MyWordsRules::toVariant(loadCorrections(store));
    if (words != m_words) {
        m_words = std::move(words);
        emit wordsChanged();
    }
    if (corrections != m_corrections) {
        m_corrections = std::move(corrections);
        emit correctionsChanged();
    }
}

QString MyWordsLists::saveWords(const QStringList& words)
{
    QString failure;
    try {
        // A missing store is raised as a PreferencesError, so it takes the same path and yields
        // "Not saved: no settings store".
        if (!store())
            throw settings::PreferencesError("no settings store");
        saveMyWords(*store(), words);
    } catch (const settings::PreferencesError& error) {
        failure = notSaved(error);
    }
    // The shown list changes even after a failed write, so the edit applies for this run while the
    // store may still hold the old list.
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
        if (!store())
            throw settings::PreferencesError("no settings store");
        text::saveCorrections(*store(), MyWordsRules::fromVariant(corrections));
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
    // promptWords keeps a leading run of the list, so the difference counts words left out from
    // the end. It is recomputed from m_words and notified by wordsChanged.
    return int(m_words.size() - promptWords(m_words).size());
}

} // namespace sorvani::text
