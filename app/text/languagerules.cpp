#include "languagerules.h"

#include "languagesettings.h"

bool LanguageRules::warns(const QString& output, const QString& spoken) const
{
    return isEnglishSpeechForBanglaOutput(output, spoken);
}

QString LanguageRules::spokenAfterOutputPick(const QString& output, const QString& spoken) const
{
    return spokenLanguageAfterOutputPick(output, spoken).value_or(QString());
}
