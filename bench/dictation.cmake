# Dictation: the controller's own time from the second press to the pasted status.
add_executable(bench_dictation dictationbench.cpp)
target_link_libraries(bench_dictation PRIVATE sorvani_dictation services benchmark::benchmark)
target_include_directories(bench_dictation PRIVATE ${PROJECT_SOURCE_DIR}/tests
                                                   ${PROJECT_SOURCE_DIR}/tests/unit)
target_compile_definitions(bench_dictation PRIVATE
    SORVANI_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures")
if(TARGET whisper-cli)
    add_dependencies(bench_dictation whisper-cli)
endif()
sorvani_warnings(bench_dictation)
