#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

namespace sorvani::host {

// Sorvani's shortcut, window tracking and pasting speak X11. In a Wayland session the
// program runs through XWayland when it can and says what that means; without any X display
// it cannot run, and says so instead of failing silently.
struct DisplaySessionCheck {
    QByteArray platform; // the Qt platform to ask for; empty: leave Qt's choice alone
    QString notice;      // one line for standard error; empty: nothing to say
    bool fatal = false;  // no usable display: the program ends with exit code 1
};

DisplaySessionCheck checkDisplaySession(const QProcessEnvironment& environment);

} // namespace sorvani::host
