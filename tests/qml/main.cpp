#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

// Makes the application's QML module importable in every test file.
class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

QUICK_TEST_MAIN_WITH_SETUP(sorvani, Setup)
#include "main.moc"
