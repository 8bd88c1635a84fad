/*
 * Reads and writes the two language preferences with their defaults, applies the coupling rule
 * between them, and builds whisper-cli's language and prompt arguments. Every function reads the
 * store anew and keeps no state.
 */
#include "languagesettings.h"

#include "mywords.h"
#include "preferencesstore.h"

namespace sorvani::text {

QString OutputLanguage::read(const settings::PreferencesStore& store)
{
    // The default applies only when no value is stored. A stored empty string comes back as is
    // and, not being "en", counts as Bangla output.
    return store.getString(key).value_or(english);
}

QString SpokenLanguage::read(const settings::PreferencesStore& store)
{
    return store.getString(key).value_or(bangla);
}

bool isEnglishSpeechForBanglaOutput(const QString& output, const QString& spoken)
{
    // Example: output "banglish" with spoken "en-US" gives true. Output "en" gives false whatever
    // is spoken.
    return !OutputLanguage::isEnglish(output) && SpokenLanguage::isEnglish(spoken);
}

std::optional<QString> spokenLanguageAfterOutputPick(const QString& pickedOutput,
                                                     const QString& spoken)
{
    if (isEnglishSpeechForBanglaOutput(pickedOutput, spoken))
        return SpokenLanguage::bangla;
    return std::nullopt;
}

void pickOutputLanguage(settings::PreferencesStore& store, const QString& output)
{
    // The output value is written before the spoken one. If the second write throws, the new
    // output stays stored.
    store.setString(OutputLanguage::key, output);
    // The spoken value is read back after the output write, so the rule sees what the store holds
    // now.
    if (const auto spoken = spokenLanguageAfterOutputPick(output, SpokenLanguage::read(store)))
        store.setString(SpokenLanguage::key, *spoken);
}

void pickSpokenLanguage(settings::PreferencesStore& store, const QString& spoken)
{
    store.setString(SpokenLanguage::key, spoken);
}

RecognitionArguments recognitionArguments(const QString& spoken, const QString& output,
                                          bool englishEngineSelected, const QStringList& myWords)
{
    RecognitionArguments arguments;
    // Anything but exactly "en-US", including an empty value, counts as Bangla speech and gives
    // "-l bn".
    const bool banglaSpeech = !SpokenLanguage::isEnglish(spoken);
    arguments.language << QStringLiteral("-l")
                       << (banglaSpeech ? QStringLiteral("bn") : QStringLiteral("en"));
    // Example: spoken "bn-BD", output "en" and the English engine give "-l bn -tr". The same with
    // output "bn", or with the other engine, gives only "-l bn".
    if (banglaSpeech && OutputLanguage::isEnglish(output) && englishEngineSelected)
        arguments.language << QStringLiteral("-tr");
    const QStringList words = promptWords(myWords);
    // When not even the first word fits the limit, no "--prompt" argument is passed at all.
    if (!words.isEmpty())
        arguments.prompt << QStringLiteral("--prompt") << words.join(QStringLiteral(", "));
    return arguments;
}

RecognitionArguments recognitionArguments(const settings::PreferencesStore& store,
                                          bool englishEngineSelected)
{
    return recognitionArguments(SpokenLanguage::read(store), OutputLanguage::read(store),
                                englishEngineSelected, loadMyWords(store));
}

} // namespace sorvani::text
