/*
 * Decides from environment variables alone whether the program can reach an X display, and whether
 * Qt should be steered to xcb under Wayland.
 */
#include "displaysession.h"

namespace sorvani::host {

DisplaySessionCheck checkDisplaySession(const QProcessEnvironment& environment)
{
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // Either the session type or a Wayland socket name counts as a Wayland session; only a
    // non-empty DISPLAY counts as an X display.
    const bool wayland =
        environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland") ||
        !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    const bool display = !environment.value(QStringLiteral("DISPLAY")).isEmpty();

    DisplaySessionCheck check;
    // An explicit Wayland platform request is checked first. It gives a warning but is never
    // fatal, even without DISPLAY.
    if (platform.startsWith(QLatin1String("wayland"))) {
        check.notice = QStringLiteral(
            "Sorvani: Wayland sessions are not supported yet. QT_QPA_PLATFORM asks for Wayland, "
            "so the Ctrl+Alt+K shortcut and pasting into other programs will not work.");
        return check;
    }
    // Another platform chosen on purpose (offscreen, vnc, ...): nothing to say.
    if (!platform.isEmpty() && platform != QLatin1String("xcb"))
        return check;

    // Without DISPLAY neither plain X11 nor XWayland can work, so this is the only fatal case.
    if (!display) {
        check.fatal = true;
        check.notice = wayland ? QStringLiteral("Sorvani: Wayland sessions are not supported yet, "
                                                "and there is no X display (DISPLAY is not set) "
                                                "to run through XWayland.")
                               : QStringLiteral("Sorvani: there is no X display (DISPLAY is not "
                                                "set).");
        return check;
    }
    if (wayland) {
        // Forced to xcb only when the user set no platform; an explicit "xcb" already asks for it.
        if (platform.isEmpty())
            check.platform = "xcb";
        check.notice = QStringLiteral(
            "Sorvani: Wayland sessions are not supported yet; running through XWayland. The "
            "Ctrl+Alt+K shortcut and pasting work only with programs that also run through "
            "XWayland.");
    }
    return check;
}

} // namespace sorvani::host
