#pragma once

#include <QUrl>

namespace sorvani::services {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // True when the system accepted the address; callers may ignore it.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace sorvani::services
