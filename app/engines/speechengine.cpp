#include "speechengine.h"

#include "buildconfig.h"

namespace sorvani::engines {

const SpeechEngine& SpeechEngine::english()
{
    static const SpeechEngine engine("ggml-small.bin", BuildConfig::englishModelUrl,
                                     "SORVANI_TEST_ENGLISH_MODEL_URL", "English speech engine",
                                     466);
    return engine;
}

const SpeechEngine& SpeechEngine::bangla()
{
    // Stored under a name of our own: the repository's "ggml-model-q4_0.bin" says nothing
    // about the language, and both engines share one folder.
    static const SpeechEngine engine("bn-whisper-medium-q4_0.bin", BuildConfig::banglaModelUrl,
                                     "SORVANI_TEST_BANGLA_MODEL_URL", "Bangla speech engine", 424);
    return engine;
}

SpeechEngine::SpeechEngine(const char* fileName, const char* buildUrl, const char* testUrlVariable,
                           const char* displayName, int sizeMb)
    : m_fileName(fileName), m_buildUrl(buildUrl), m_testUrlVariable(testUrlVariable),
      m_displayName(displayName), m_sizeMb(sizeMb)
{
}

QUrl SpeechEngine::downloadUrl() const
{
#if SORVANI_TEST_HOOKS
    // Test builds only (CMake option SORVANI_TEST_HOOKS, on in the dev and asan-ubsan
    // presets): system tests point the running program at a loopback server without a
    // rebuild. Release builds are compiled without this, so the program reads no
    // environment variable of its own there.
    const QString override = qEnvironmentVariable(m_testUrlVariable);
    if (!override.isEmpty())
        return QUrl(override);
#else
    (void)m_testUrlVariable;
#endif
    return QUrl(QString::fromUtf8(m_buildUrl));
}

} // namespace sorvani::engines
