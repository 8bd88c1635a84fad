# Files of the dictation pipeline (recorder, transcriber, controller), relative to app/.
list(APPEND SORVANI_APP_SOURCES
    dictation/recordingfolder.cpp dictation/recordingfolder.h
    dictation/voicerecorder.cpp dictation/voicerecorder.h
)
