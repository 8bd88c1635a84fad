#pragma once
// Qt-free: the Windows checks compile this with mingw-w64 alone.
#include "../autostart.h"

#include <string>

namespace sorvani::services {

// The value "Sorvani" under the per-user Run key, whose command line starts this program
// minimised.
class Win32Autostart final : public Autostart {
public:
    // program is this program's absolute path (Windows separators).
    explicit Win32Autostart(std::wstring program);

    bool isEnabled() const override;
    void setEnabled(bool on) override;

private:
    bool startsThisProgram() const;

    std::wstring m_program;
};

} // namespace sorvani::services
