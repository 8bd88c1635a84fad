/*
 * Maps the dictation phase, the home-screen flag and the floating-mic flag to the tray's picture,
 * tooltip and menu. It reads nothing but its argument, so equal situations always give equal
 * views.
 */
#include "trayview.h"

namespace sorvani::shell {

TrayView trayView(const TraySituation& situation)
{
    using Phase = dictation::DictationController::Phase;
    TrayView view;
    switch (situation.phase) {
    case Phase::Idle:
        view.look = TrayLook::Idle;
        view.toolTip = QStringLiteral("Sorvani: ready to dictate");
        break;
    case Phase::Listening:
        view.look = TrayLook::Listening;
        view.toolTip = QStringLiteral(u"Sorvani: listening…");
        break;
    case Phase::Converting:
        view.look = TrayLook::Converting;
        view.toolTip = QStringLiteral(u"Sorvani: converting…");
        break;
    }
    const bool listening = situation.phase == Phase::Listening;
    // The dictation entry is enabled only at home and outside Converting. At home while Listening
    // it reads "Stop dictation" and can be chosen; while Converting it reads "Start dictation" but
    // stays disabled.
    view.menu = {
        {TrayChoice::Dictation,
         listening ? QStringLiteral("Stop dictation") : QStringLiteral("Start dictation"),
         situation.atHome && situation.phase != Phase::Converting},
        {TrayChoice::FloatingMic, QStringLiteral("Floating mic"), situation.atHome, true,
         situation.floatingMic},
        {TrayChoice::ShowWindow, QStringLiteral("Show Sorvani")},
        {TrayChoice::Quit, QStringLiteral("Quit")},
    };
    return view;
}

} // namespace sorvani::shell
