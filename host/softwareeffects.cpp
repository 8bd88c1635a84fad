/*
 * Redirects only the Material style's elevation-effect QML file to a bundled replacement; every
 * other URL or data type passes through unchanged.
 */
#include "softwareeffects.h"

namespace sorvani::host {

QUrl SoftwareEffects::intercept(const QUrl& url, DataType type)
{
    if (type == QmlFile &&
        url.path().endsWith(QLatin1String("/QtQuick/Controls/Material/impl/ElevationEffect.qml")))
        return QUrl(QStringLiteral("qrc:/sorvani/host/software/ElevationEffect.qml"));
    return url;
}

} // namespace sorvani::host
