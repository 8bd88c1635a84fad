// The application library's one exported symbol. The QML modules of the subsystems are
// static plug-ins linked into this library; importing them here registers them with Qt
// when the program loads the library.
#include "apphost.h"
#include "startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sorvani_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Sorvani_UiPlugin)
Q_IMPORT_QML_PLUGIN(Sorvani_TextPlugin)
Q_IMPORT_QML_PLUGIN(Sorvani_EnginesPlugin)
Q_IMPORT_QML_PLUGIN(Sorvani_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Sorvani_DictationPlugin)
Q_IMPORT_QML_PLUGIN(Sorvani_PagesPlugin)
Q_IMPORT_QML_PLUGIN(Sorvani_ShellPlugin)

extern "C" Q_DECL_EXPORT bool sorvaniAppMain(sorvani::AppHost& host)
{
    return sorvani::shell::runStartup(host);
}
