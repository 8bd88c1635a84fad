#pragma once

#include <QString>
#include <QUrl>

namespace sorvani::engines {

// One speech engine: a GGML model file that whisper-cli loads. There are exactly two
// instances, english() and bangla(), for the whole process; compare them by address
// (`&engine == &SpeechEngine::english()`), never by value, so nothing can make a third.
class SpeechEngine {
public:
    static const SpeechEngine& english();
    static const SpeechEngine& bangla();

    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // Name of the model file inside the model directory; the partial download is this + ".part".
    QString fileName() const { return QString::fromLatin1(m_fileName); }
    // The build's download address. Builds with SORVANI_TEST_HOOKS let the environment
    // (SORVANI_TEST_ENGLISH_MODEL_URL / SORVANI_TEST_BANGLA_MODEL_URL) point it elsewhere.
    QUrl downloadUrl() const;
    // Shown inside sentences and on the download button, e.g. "English speech engine".
    QString displayName() const { return QString::fromLatin1(m_displayName); }
    // Approximate download size in MiB; also the expected length when a server states none.
    int sizeMb() const { return m_sizeMb; }

private:
    SpeechEngine(const char* fileName, const char* buildUrl, const char* testUrlVariable,
                 const char* displayName, int sizeMb);

    const char* m_fileName;
    const char* m_buildUrl;
    const char* m_testUrlVariable;
    const char* m_displayName;
    int m_sizeMb;
};

} // namespace sorvani::engines
