# The program's start: the cost of drawing the first frame offscreen before the window is mapped.
add_executable(bench_host hostbench.cpp)
target_link_libraries(bench_host PRIVATE Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2
                      benchmark::benchmark)
sorvani_warnings(bench_host)
