# Sound cues: the press-to-recording time with the start cue off and on (Linux, PulseAudio).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(CUE_BENCH_PULSE REQUIRED IMPORTED_TARGET libpulse)
    add_executable(bench_cues cuebench.cpp)
    target_link_libraries(bench_cues PRIVATE sorvani_dictation services PkgConfig::CUE_BENCH_PULSE)
    target_include_directories(bench_cues PRIVATE ${PROJECT_SOURCE_DIR}/tests
                                                  ${PROJECT_SOURCE_DIR}/tests/unit)
    target_compile_definitions(bench_cues PRIVATE
        SORVANI_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures")
    if(TARGET whisper-cli)
        add_dependencies(bench_cues whisper-cli)
    endif()
    sorvani_warnings(bench_cues)
endif()
