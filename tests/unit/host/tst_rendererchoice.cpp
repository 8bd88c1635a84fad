// Which renderer Qt Quick gets: the software one where OpenGL could only be Mesa's software
// rasteriser, the default (hardware) path where a GPU driver can be reached, and always the
// user's own choice.
#include "rendererchoice.h"

#include <QTest>

using namespace sorvani::host;

// The optional list must be registered as a meta-type to serve as a QTest column.
Q_DECLARE_METATYPE(std::optional<QStringList>)

class TestRendererChoice : public QObject {
    Q_OBJECT

private slots:
    // The extension list stands for what the X server reports; an empty optional means there is no
    // X11 display to ask.
    void decides_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<std::optional<QStringList>>("extensions");
        QTest::addColumn<bool>("software");

        // What xdpyinfo lists, cut down to the names that matter and some around them.
        const QStringList xvfb{"BIG-REQUESTS", "GLX", "MIT-SHM", "RANDR", "RENDER", "XTEST"};
        const QStringList intel{"BIG-REQUESTS", "DRI2", "DRI3", "GLX", "Present", "XTEST"};
        const QStringList oldDri2{"DRI2", "GLX", "RENDER"};
        const QStringList nvidia{"GLX", "NV-CONTROL", "NV-GLX", "RENDER"};
        const QStringList noGlx{"BIG-REQUESTS", "RENDER", "XTEST"};
        using Ext = std::optional<QStringList>;

        // Lists with DRI2, DRI3 or NV-GLX expect the hardware path. The xvfb list has GLX but none
        // of these three, and expects software.
        QTest::newRow("xvfb: software") << QStringList{} << Ext(xvfb) << true;
        QTest::newRow("no GLX at all: software") << QStringList{} << Ext(noGlx) << true;
        QTest::newRow("dri3 gpu: hardware") << QStringList{} << Ext(intel) << false;
        QTest::newRow("dri2 gpu: hardware") << QStringList{} << Ext(oldDri2) << false;
        QTest::newRow("nvidia driver: hardware") << QStringList{} << Ext(nvidia) << false;
        QTest::newRow("gpu, mesa forced to software")
            << QStringList{"LIBGL_ALWAYS_SOFTWARE=1"} << Ext(intel) << true;
        // Only a true-looking value forces software: "0" and "false" leave the hardware path in
        // place.
        QTest::newRow("gpu, LIBGL_ALWAYS_SOFTWARE=0")
            << QStringList{"LIBGL_ALWAYS_SOFTWARE=0"} << Ext(intel) << false;
        QTest::newRow("gpu, LIBGL_ALWAYS_SOFTWARE=false")
            << QStringList{"LIBGL_ALWAYS_SOFTWARE=false"} << Ext(intel) << false;
        // llvmpipe and softpipe force software, while zink does not.
        QTest::newRow("gpu, gallium llvmpipe")
            << QStringList{"GALLIUM_DRIVER=llvmpipe"} << Ext(intel) << true;
        QTest::newRow("gpu, gallium softpipe")
            << QStringList{"GALLIUM_DRIVER=softpipe"} << Ext(intel) << true;
        QTest::newRow("gpu, gallium zink")
            << QStringList{"GALLIUM_DRIVER=zink"} << Ext(intel) << false;
        // A backend the user set through QT_QUICK_BACKEND or QSG_RHI_BACKEND overrides the
        // software choice, even on xvfb.
        QTest::newRow("xvfb, user asks for opengl")
            << QStringList{"QT_QUICK_BACKEND=opengl"} << Ext(xvfb) << false;
        QTest::newRow("xvfb, user picks the rhi backend")
            << QStringList{"QSG_RHI_BACKEND=opengl"} << Ext(xvfb) << false;
        // The user's software request leaves the choice at Default because Qt applies the variable
        // itself; drawsInSoftware still reports it.
        QTest::newRow("gpu, user asks for software: Qt reads it itself")
            << QStringList{"QT_QUICK_BACKEND=software"} << Ext(intel) << false;
        QTest::newRow("not x11 (windows): default") << QStringList{} << Ext() << false;
        // Without X11 the Mesa variables are ignored.
        QTest::newRow("not x11, LIBGL_ALWAYS_SOFTWARE means nothing")
            << QStringList{"LIBGL_ALWAYS_SOFTWARE=1"} << Ext() << false;
    }

    void decides()
    {
        QFETCH(QStringList, variables);
        QFETCH(std::optional<QStringList>, extensions);
        QFETCH(bool, software);

        QProcessEnvironment environment;
        for (const QString& variable : variables) {
            // The split is at the first '=' only, so a value may contain '='.
            const qsizetype equals = variable.indexOf(QLatin1Char('='));
            environment.insert(variable.left(equals), variable.mid(equals + 1));
        }
        const RendererChoice choice = chooseQuickRenderer(environment, extensions);
        QCOMPARE(choice.renderer == QuickRenderer::Software, software);
        // reason is a C string and must be non-null and non-empty in every row.
        QVERIFY(choice.reason && *choice.reason);
    }

    // The Material stand-ins are needed whenever the software renderer draws, also when the
    // user picked it.
    void drawsInSoftware_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("chosenSoftware");
        QTest::addColumn<bool>("expected");
        QTest::newRow("chosen here") << QString() << true << true;
        QTest::newRow("hardware path") << QString() << false << false;
        QTest::newRow("user: software") << QStringLiteral("software") << false << true;
        // Both the current name and the older softwarecontext count as the user choosing software.
        QTest::newRow("user: old name") << QStringLiteral("softwarecontext") << false << true;
        QTest::newRow("user: opengl") << QStringLiteral("opengl") << false << false;
    }

    void drawsInSoftware()
    {
        QFETCH(QString, backend);
        QFETCH(bool, chosenSoftware);
        QFETCH(bool, expected);
        QProcessEnvironment environment;
        if (!backend.isEmpty())
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
        // The choice is built directly with a literal reason, so only drawsInSoftware's reading of
        // the environment and the choice is under test.
        const RendererChoice choice{
            chosenSoftware ? QuickRenderer::Software : QuickRenderer::Default, "test"};
        QCOMPARE(sorvani::host::drawsInSoftware(environment, choice), expected);
    }
};

QTEST_GUILESS_MAIN(TestRendererChoice)
#include "tst_rendererchoice.moc"
