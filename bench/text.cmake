# Text shaping: Banglish throughput and transcript shaping with many corrections.
add_executable(bench_text textbench.cpp textcorpus.cpp textcorpus.h)
target_link_libraries(bench_text PRIVATE sorvani_text sorvani_text_support benchmark::benchmark)
sorvani_warnings(bench_text)
