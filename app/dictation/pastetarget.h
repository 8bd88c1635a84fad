#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace sorvani::dictation {

// Where a finished dictation goes: the window the user was typing in before Sorvani took the
// focus. The dictation controller talks to the platform's paste through this.
class PasteTarget {
public:
    virtual ~PasteTarget() = default;
    // Starts remembering the last foreground window of another program (idempotent).
    virtual void ensureForegroundTracking() = 0;
    // Brings the remembered window back to the front (no-op when none is remembered).
    virtual QCoro::Task<> restoreTargetWindow() = 0;
    // Puts text plus one space on the clipboard and types Ctrl+V into the front window.
    virtual QCoro::Task<> pasteText(QString text) = 0;
};

} // namespace sorvani::dictation
