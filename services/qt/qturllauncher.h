#pragma once

#include "../urllauncher.h"

class QtUrlLauncher final : public UrlLauncher {
public:
    bool open(const QUrl& url) override;
};
