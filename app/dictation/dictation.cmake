# Files of the dictation pipeline (recorder, transcriber, controller), relative to app/.
list(APPEND SORVANI_APP_SOURCES
    dictation/recordingfolder.cpp dictation/recordingfolder.h
    dictation/transcriberprogram.cpp dictation/transcriberprogram.h
    dictation/transcriberrun.cpp dictation/transcriberrun.h
    dictation/voicerecorder.cpp dictation/voicerecorder.h
)
