# The whole program's report (bench/perf-report.py): its baseline window and its key sender.
add_executable(bench_plainwindow plainwindow.cpp)
target_link_libraries(bench_plainwindow PRIVATE Qt6::Gui Qt6::Qml Qt6::Quick)
sorvani_warnings(bench_plainwindow)

find_package(X11 REQUIRED)
add_executable(bench_keysender keysender.cpp)
target_link_libraries(bench_keysender PRIVATE X11::X11 X11::Xtst)
sorvani_warnings(bench_keysender)
