// keysender: sends Ctrl+Alt+K through XTest each time a line arrives on standard input and
// answers "sent" once the X server has handled the events. Started once before a measurement,
// so that the time of a press holds no process start (as a new xdotool per press would).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("keysender: no X display\n", stderr);
        return 1;
    }
    const KeyCode keys[] = {XKeysymToKeycode(display, XK_Control_L),
                            XKeysymToKeycode(display, XK_Alt_L), XKeysymToKeycode(display, XK_k)};
    std::puts("ready");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        for (const KeyCode key : keys)
            XTestFakeKeyEvent(display, key, True, CurrentTime);
        for (int i = 2; i >= 0; --i)
            XTestFakeKeyEvent(display, keys[i], False, CurrentTime);
        XSync(display, False);
        std::puts("sent");
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
