# Speech engine catalogue, model storage and download; paths relative to app/.
list(APPEND SORVANI_APP_SOURCES
    engines/downloadrules.cpp
    engines/enginedownload.cpp
    engines/engineselection.cpp
    engines/modelstorage.cpp
    engines/speechengine.cpp
)
