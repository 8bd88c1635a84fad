/*
 * Chooses between Qt Quick's default renderer and its software renderer from environment variables
 * and the X server's extension list. The rules are checked in a fixed order, and the first match
 * wins.
 */
#include "rendererchoice.h"

namespace sorvani::host {

namespace {

bool isSet(const QProcessEnvironment& environment, const QString& name)
{
    return !environment.value(name).isEmpty();
}

// Mesa reads LIBGL_ALWAYS_SOFTWARE as a boolean.
bool truthy(const QString& value)
{
    // Trimmed and lower-cased, so " False " and "OFF" both read false; empty is false, and any
    // other text, such as "1" or "yes", is true.
    const QString v = value.trimmed().toLower();
    return !v.isEmpty() && v != QLatin1String("0") && v != QLatin1String("false") &&
           v != QLatin1String("no") && v != QLatin1String("off");
}

bool namesSoftwareRasteriser(const QString& driver)
{
    const QString d = driver.trimmed().toLower();
    return d == QLatin1String("llvmpipe") || d == QLatin1String("softpipe") ||
           d == QLatin1String("swrast") || d == QLatin1String("lavapipe");
}

} // namespace

RendererChoice chooseQuickRenderer(const QProcessEnvironment& environment,
                                   const std::optional<QStringList>& x11Extensions)
{
    // Either variable being non-empty keeps the default, so a backend the user picked is never
    // overridden; this comes before every other rule.
    if (isSet(environment, QStringLiteral("QT_QUICK_BACKEND")) ||
        isSet(environment, QStringLiteral("QSG_RHI_BACKEND")))
        return {QuickRenderer::Default, "the user chose the Qt Quick backend"};
    // Without an extension list, Mesa's variables are not consulted either.
    if (!x11Extensions)
        return {QuickRenderer::Default, "not an X11 display"};
    if (truthy(environment.value(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"))))
        return {QuickRenderer::Software, "Mesa is told to render in software"};
    if (namesSoftwareRasteriser(environment.value(QStringLiteral("GALLIUM_DRIVER"))))
        return {QuickRenderer::Software, "Mesa's driver is a software rasteriser"};
    // Any one of these names is enough for the hardware path; QStringList::contains matches
    // exactly and case-sensitively here.
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"}) {
        if (x11Extensions->contains(QLatin1String(direct)))
            return {QuickRenderer::Default, "the X server offers direct rendering"};
    }
    return {QuickRenderer::Software, "the X server offers no direct rendering"};
}

bool drawsInSoftware(const QProcessEnvironment& environment, const RendererChoice& choice)
{
    const QString backend = environment.value(QStringLiteral("QT_QUICK_BACKEND")).trimmed();
    // Also true when the user named the software backend themselves, even though
    // chooseQuickRenderer returned Default for that.
    return choice.renderer == QuickRenderer::Software || backend == QLatin1String("software") ||
           backend == QLatin1String("softwarecontext");
}

} // namespace sorvani::host
