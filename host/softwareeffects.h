#pragma once

#include <QQmlAbstractUrlInterceptor>

namespace sorvani::host {

// Under Qt Quick's software renderer, loads the program's own stand-ins for the Material
// style's effects that only a graphics API can draw (see software/ElevationEffect.qml).
class SoftwareEffects final : public QQmlAbstractUrlInterceptor {
public:
    QUrl intercept(const QUrl& url, DataType type) override;
};

} // namespace sorvani::host
