/*
 * Lists the X server's extension names over Qt's own xcb connection, or nothing when not on X11.
 */
#include "x11extensions.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace sorvani::host {

std::optional<QStringList> x11ServerExtensions()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    xcb_list_extensions_reply_t* reply =
        xcb_list_extensions_reply(c, xcb_list_extensions(c), nullptr);
    QStringList names;
    // A failed request still gives an empty list, because the program does run on X11.
    if (!reply)
        return names;
    for (auto it = xcb_list_extensions_names_iterator(reply); it.rem; xcb_str_next(&it))
        names.append(QString::fromLatin1(xcb_str_name(it.data), xcb_str_name_length(it.data)));
    // The caller frees xcb replies with free; each name was copied into a QString first.
    std::free(reply);
    return names;
}

} // namespace sorvani::host
