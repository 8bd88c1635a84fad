# Text shaping and language settings (logic), relative to app/.
list(APPEND SORVANI_APP_SOURCES
    text/banglish.cpp
    text/compiledcorrections.cpp
    text/corrections.cpp
    text/languagesettings.cpp
    text/mywords.cpp
    text/shapetranscript.cpp
    text/whitespace.cpp
)
