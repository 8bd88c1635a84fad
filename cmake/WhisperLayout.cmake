# Run as a script (cmake -DFROM=<whisper build>/bin -DTO=<folder> -P WhisperLayout.cmake):
# copies whisper-cli and the shared libraries and CPU back-end modules beside it into TO.
# TO is emptied first, so back ends of an earlier flavour (portable or native) do not linger.
file(GLOB_RECURSE cli "${FROM}/whisper-cli" "${FROM}/whisper-cli.exe")
list(LENGTH cli found)
if(NOT found EQUAL 1)
    message(FATAL_ERROR "expected one whisper-cli under ${FROM}, found: ${cli}")
endif()
get_filename_component(dir "${cli}" DIRECTORY)

file(REMOVE_RECURSE "${TO}")
# Library links (libwhisper.so.1 -> libwhisper.so.1.9.1) are copied as links.
file(COPY "${dir}/" DESTINATION "${TO}" USE_SOURCE_PERMISSIONS
     FILES_MATCHING
     PATTERN "whisper-cli" PATTERN "whisper-cli.exe"
     PATTERN "*.so" PATTERN "*.so.*" PATTERN "*.dll" PATTERN "*.dylib")
# The unversioned names (libwhisper.so -> libwhisper.so.1) are only for linking against.
file(GLOB dev_links LIST_DIRECTORIES false "${TO}/*.so")
foreach(link ${dev_links})
    if(IS_SYMLINK "${link}")
        file(REMOVE "${link}")
    endif()
endforeach()
