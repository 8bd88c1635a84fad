# Values that name addresses outside the program. They are build configuration, not
# preferences; tests point the download addresses at loopback servers.
set(SORVANI_ENGLISH_MODEL_URL
    "https://huggingface.co/ggerganov/whisper.cpp/resolve/main/ggml-small.bin"
    CACHE STRING "Download address of the English speech engine (to be confirmed before a release)")
set(SORVANI_BANGLA_MODEL_URL
    "https://huggingface.co/SayedShaun/bengali-whisper-medium-ggml/resolve/main/ggml-model-q4_0.bin"
    CACHE STRING "Download address of the Bangla speech engine (to be confirmed before a release)")
set(SORVANI_MAKER_WEBSITE "https://www.velmora.example" CACHE STRING "The maker's web address")
set(SORVANI_PRIVACY_HOST "www.velmora.example" CACHE STRING "Host of the privacy page")
set(SORVANI_SUPPORT_EMAIL "support@velmora.example" CACHE STRING "Support e-mail address")
set(SORVANI_SUPPORT_PHONE "+880 1000-000000" CACHE STRING "Support phone number")

# Test builds only: lets the environment variables SORVANI_TEST_ENGLISH_MODEL_URL and
# SORVANI_TEST_BANGLA_MODEL_URL replace the two download addresses, so system tests can point
# the running program at a loopback server without a rebuild. Off by default and in the
# release preset: a program built without it reads no environment input of its own.
option(SORVANI_TEST_HOOKS "Compile in the download-address overrides that system tests use" OFF)
