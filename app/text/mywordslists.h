#pragma once

#include "storebound.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace sorvani::text {

// The two lists of the My Words page, read from the preferences when the page sets the store
// and stored at once on every change. Corrections are { from, to } objects for QML.
class MyWordsLists : public settings::StoreBound {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList words READ words NOTIFY wordsChanged)
    // How many words, from the end of the list, do not fit into the speech engine's prompt.
    Q_PROPERTY(int wordsLeftOutOfPrompt READ wordsLeftOutOfPrompt NOTIFY wordsChanged)
    Q_PROPERTY(QVariantList corrections READ corrections NOTIFY correctionsChanged)

public:
    explicit MyWordsLists(QObject* parent = nullptr);

    QStringList words() const { return m_words; }
    int wordsLeftOutOfPrompt() const;
    QVariantList corrections() const { return m_corrections; }

    // Store the new list and show it. Returns the text to show when the settings file could
    // not be written (the list still applies to this run), otherwise an empty text.
    Q_INVOKABLE QString saveWords(const QStringList& words);
    Q_INVOKABLE QString saveCorrections(const QVariantList& corrections);

signals:
    void wordsChanged();
    void correctionsChanged();

private:
    void read(settings::PreferencesStore& store) override;
    QStringList m_words;
    QVariantList m_corrections;
};

} // namespace sorvani::text
