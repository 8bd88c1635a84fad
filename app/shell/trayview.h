#pragma once

#include "dictationcontroller.h"

#include "trayicon.h"
#include <QList>
#include <QString>

namespace sorvani::shell {

// What the tray icon's picture says.
enum class TrayLook { Idle, Listening, Converting };

// The menu entries' identifiers, which a choice reports back.
namespace TrayChoice {
inline const QString Dictation = QStringLiteral("dictation");
inline const QString FloatingMic = QStringLiteral("floating-mic");
inline const QString ShowWindow = QStringLiteral("show");
inline const QString Quit = QStringLiteral("quit");
} // namespace TrayChoice

// What the tray looks at: the dictation's phase, whether the home screen (where dictation and
// the floating mic live) is open, and whether the floating mic is.
struct TraySituation {
    dictation::DictationController::Phase phase = dictation::DictationController::Idle;
    bool atHome = false;
    bool floatingMic = false;
};

struct TrayView {
    TrayLook look = TrayLook::Idle;
    QString toolTip;
    QList<services::TrayMenuEntry> menu;
};

// The icon, tooltip and menu for a situation. Dictation and the floating mic are offered
// only where the window offers them (the home screen); a conversion cannot be interrupted
// by another press, so the dictation entry waits until it has finished.
TrayView trayView(const TraySituation& situation);

} // namespace sorvani::shell
