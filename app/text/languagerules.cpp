/*
 * Thin QML wrappers over the free rule functions of languagesettings.
 */
#include "languagerules.h"

#include "languagesettings.h"

namespace sorvani::text {

bool LanguageRules::warns(const QString& output, const QString& spoken) const
{
    return isEnglishSpeechForBanglaOutput(output, spoken);
}

QString LanguageRules::spokenAfterOutputPick(const QString& output, const QString& spoken) const
{
    // QML has no optional, so "leave it" becomes an empty string.
    return spokenLanguageAfterOutputPick(output, spoken).value_or(QString());
}

} // namespace sorvani::text
