# Engine download against curl over loopback; see "Engine download" in README.md.
add_executable(bench_enginedownload ${CMAKE_CURRENT_LIST_DIR}/enginedownload_bench.cpp)
target_link_libraries(bench_enginedownload PRIVATE sorvani_engines benchmark::benchmark)
target_compile_definitions(bench_enginedownload PRIVATE
    MODEL_SERVER="${PROJECT_SOURCE_DIR}/tests/fixtures/modelserver.py")
sorvani_warnings(bench_enginedownload)
