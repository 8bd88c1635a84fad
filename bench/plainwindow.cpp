// The baseline of bench/perf-report.py: the smallest Qt Quick window, started and measured the
// same way as Sorvani in the same run.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 480; height: 760; visible: true; "
                    "title: \"plain\"; Text { anchors.centerIn: parent; text: \"Hello\" } }");
    return QGuiApplication::exec();
}
