#include "mywordslists.h"

#include "account/preferencesstore.h"
#include "corrections.h"
#include "mywords.h"
#include "mywordsrules.h"

namespace {

QString notSaved(const std::exception& error)
{
    return QStringLiteral("Not saved: ") + QString::fromStdString(error.what());
}

} // namespace

MyWordsLists::MyWordsLists(QObject* parent)
    : QObject(parent), m_words(loadMyWords()),
      m_corrections(MyWordsRules::toVariant(loadCorrections()))
{
}

QString MyWordsLists::saveWords(const QStringList& words)
{
    QString failure;
    try {
        saveMyWords(words);
    } catch (const PreferencesError& error) {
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
        ::saveCorrections(MyWordsRules::fromVariant(corrections));
    } catch (const PreferencesError& error) {
        failure = notSaved(error);
    }
    if (m_corrections != corrections) {
        m_corrections = corrections;
        emit correctionsChanged();
    }
    return failure;
}
