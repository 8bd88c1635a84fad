#pragma once

#include "corrections.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace sorvani::text {

// The My Words page's edits for QML. Corrections travel as lists of { from, to } objects.
// Results are { words } or { corrections } to store, or { error } to show under the field.
class MyWordsRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QVariantMap addWords(const QStringList& current, const QString& typed) const;
    Q_INVOKABLE QStringList removeWord(const QStringList& current, const QString& word) const;
    Q_INVOKABLE QVariantMap addCorrection(const QVariantList& current, const QString& from,
                                          const QString& to) const;
    Q_INVOKABLE QVariantList removeCorrection(const QVariantList& current,
                                              const QString& from) const;

    static QVariantList toVariant(const QList<CorrectionPair>& pairs);
    static QList<CorrectionPair> fromVariant(const QVariantList& pairs);
};

} // namespace sorvani::text
