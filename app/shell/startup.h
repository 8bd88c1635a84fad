#pragma once

struct AppHost;

// The application's start: settings, window, hotkeys, then the root screen. Returns false
// when no screen could be attached to the window.
bool runStartup(AppHost& host);
