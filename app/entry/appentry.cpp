#include "apphost.h"
#include "shell/startup.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT bool sorvaniAppMain(AppHost& host) { return runStartup(host); }
