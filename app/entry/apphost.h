#pragma once

#include <QStringList>

class QQmlEngine;
class QQuickWindow;
struct NativeServices;

// What the program hands to the application library's entry. Everything here outlives the
// application: the program destroys it only after the event loop has ended.
struct AppHost {
    QQmlEngine& engine;
    QQuickWindow& window;
    NativeServices& services;
    QStringList arguments; // the command line after the program path, in order
};

// The library's entry, resolved by name. Returns true once a root screen is attached to the
// window; false when no screen could be created.
using AppEntry = bool (*)(AppHost&);
inline constexpr char AppEntryName[] = "sorvaniAppMain";
