#pragma once

#include <QUrl>

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // True when the system accepted the address; callers may ignore it.
    virtual bool open(const QUrl& url) = 0;
};
