#pragma once

#include "corrections.h"

#include <QList>
#include <QRegularExpression>

namespace sorvani::text {

// A list of corrections made ready to apply: one whole-word, case-insensitive expression per
// pair, with the replacement kept as literal text.
class CompiledCorrections {
public:
    explicit CompiledCorrections(const QList<CorrectionPair>& pairs);

    // Each pair in list order, on the result of the one before.
    QString apply(const QString& text) const;

private:
    struct Compiled {
        QRegularExpression expression;
        QString to;
    };
    QList<Compiled> m_compiled;
};

// The compiled form of a stored sv_corrections value. Compiling dominates the cost of
// applying (about 35 µs per pair against a few µs to run it over a dictation), so the last
// stored value and its compiled form are kept per thread. The key is the whole stored text,
// so any edit of the list compiles afresh at the next call.
const CompiledCorrections& compiledStoredCorrections(const QString& stored);

} // namespace sorvani::text
