#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace sorvani {

namespace services {
struct NativeServices;
}

// What the program hands to the application library's entry. The engine, the window and the
// services outlive the application; `run` is the application's own, filled in by the entry,
// and the program destroys it before the services.
struct AppHost {
    QQmlEngine& engine;
    QQuickWindow& window;
    services::NativeServices& services;
    QStringList arguments; // the command line after the program path, in order
    std::unique_ptr<QObject> run;
    // Filled in by the entry, may stay empty: puts the application back into its full window
    // (out of the floating mic). The program calls it when a second start asks this one to
    // come forward, besides restoring the window from minimised.
    std::function<void()> restoreFullWindow;
};

// The library's entry, resolved by name. Returns true once a root screen is attached to the
// window; false when no screen could be created.
using AppEntry = bool (*)(AppHost&);
inline constexpr char AppEntryName[] = "sorvaniAppMain";

} // namespace sorvani
