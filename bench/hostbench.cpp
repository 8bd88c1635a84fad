// What showing the window only with its first frame costs at start-up: the offscreen render
// of the first frame that the X11 program makes before it maps its window, against the
// window's ordinary first frame on screen. The scene is the application's first screen
// (Material page with a busy indicator, as the root shows before a phase is chosen).
// Run under an X server (xvfb-run); see bench/README.md.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* const FirstScreen = "import QtQuick\nimport QtQuick.Controls\n"
                                "import QtQuick.Controls.Material\n"
                                "Page { anchors.fill: parent; Material.theme: Material.System;"
                                " BusyIndicator { anchors.centerIn: parent; running: true } }";

struct Scene {
    QQmlEngine engine;
    QQuickWindow window;

    Scene()
    {
        window.setGeometry(10, 10, 480, 860);
        window.create();
        QQmlComponent component(&engine);
        component.setData(FirstScreen, QUrl());
        auto* root = qobject_cast<QQuickItem*>(component.create());
        root->setParent(window.contentItem());
        root->setParentItem(window.contentItem());
        window.contentItem()->setSize(window.size());
    }
};

void offscreenFirstFrame(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        QImage frame = scene.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// From show to the first frame swapped into the window.
void onScreenFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        QEventLoop loop;
        QObject::connect(&scene->window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        scene->window.show();
        loop.exec();
        state.PauseTiming();
        scene.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(offscreenFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(onScreenFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
