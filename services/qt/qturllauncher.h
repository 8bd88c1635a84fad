/*
 * Declares the URL launcher that opens addresses through Qt's desktop services.
 */
#pragma once

#include "../urllauncher.h"

namespace sorvani::services {

class QtUrlLauncher final : public UrlLauncher {
public:
    bool open(const QUrl& url) override;
};

} // namespace sorvani::services
