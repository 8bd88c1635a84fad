#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <optional>

namespace sorvani::host {

// Qt Quick through OpenGL on a machine without a GPU means Mesa's software rasteriser
// (llvmpipe): a full GL start at launch, tens of megabytes of driver state, and every frame
// rasterised by the CPU through a GL pipeline. Qt Quick's own software renderer draws the
// same scene in a fraction of that. The choice has to be made before the first window
// exists, so it rests on signals that cost no GL start:
// - the user's own choice of Qt Quick backend is kept;
// - Mesa told to rasterise in software (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER) means software;
// - an X server that offers no direct rendering (no DRI3, DRI2 or NVIDIA's GLX) leaves
//   GLX only Mesa's software path: Xvfb, Xvnc, a forwarded display, a VM without 3D;
// - anything else (Windows' Direct3D, an X server with a GPU driver) keeps the hardware path.
enum class QuickRenderer { Default, Software };

struct RendererChoice {
    QuickRenderer renderer = QuickRenderer::Default;
    const char* reason = "";
};

// x11Extensions: the X server's extension names; nothing when the program does not run on
// X11 (then only the user's choice counts).
RendererChoice chooseQuickRenderer(const QProcessEnvironment& environment,
                                   const std::optional<QStringList>& x11Extensions);

// Whether Qt Quick will draw in software: by this choice, or by the user's own
// QT_QUICK_BACKEND (which Qt reads itself, later).
bool drawsInSoftware(const QProcessEnvironment& environment, const RendererChoice& choice);

} // namespace sorvani::host
