#include "shapetranscript.h"

#include "banglish.h"
#include "corrections.h"
#include "languagesettings.h"
#include "nonspeech.h"
#include "preferencesstore.h"
#include "whitespace.h"

namespace sorvani::text {

ShapedTranscript shapeTranscript(const QString& raw, const QString& output, const QString& spoken,
                                 const settings::PreferencesStore& store)
{
    // Line feeds are white space, so collapsing also puts a space where each one was. The
    // noise annotations go first, so the space they leave is collapsed with the rest.
    QString text = trimWhiteSpace(collapseWhiteSpace(removeNonSpeechTags(raw)));
    text = applyCorrections(text, store);

    std::optional<QString> note;
    if (output == OutputLanguage::banglish && isMostlyBengali(text))
        text = toBanglish(text);
    else if (isEnglishSpeechForBanglaOutput(output, spoken))
        note = englishToBanglaNote;

    // The second pass lets Latin-letter corrections act on the Banglish, and makes a chain of
    // pairs (A to B, B to C) work whatever their order.
    text = applyCorrections(text, store);
    return {text, note};
}

} // namespace sorvani::text
