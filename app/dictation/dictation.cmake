# Files of the dictation pipeline (recorder, transcriber, controller), relative to app/.
list(APPEND SORVANI_APP_SOURCES
    dictation/recordingfolder.cpp dictation/recordingfolder.h
    dictation/transcriberprogram.cpp dictation/transcriberprogram.h
    dictation/transcriberrun.cpp dictation/transcriberrun.h
    dictation/voicerecorder.cpp dictation/voicerecorder.h
)
list(APPEND SORVANI_APP_SOURCES
    dictation/dictationcontroller.cpp dictation/dictationcontroller.h
    dictation/dictationstatus.cpp dictation/dictationstatus.h
    dictation/transcriber.cpp dictation/transcriber.h
)
# The QML type registration includes each QML_ELEMENT header by its bare name.
target_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/dictation)
