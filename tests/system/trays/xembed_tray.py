#!/usr/bin/python3
"""A classic X11 system tray, as a panel without StatusNotifier support offers it: owns the
selection _NET_SYSTEM_TRAY_S0 with a window of its own, announces itself with the MANAGER
message, and embeds every icon that asks to dock: reparents it into a 24x24 slot of a small
panel window at the top right of the screen and maps it. Prints "ready" once it owns the
selection, and "dock WINDOW" for every dock request (WINDOW in hexadecimal).

Debian's interpreter on purpose: python3-xlib is installed for it."""
import sys

from Xlib import X, display
from Xlib.protocol import event

SLOT = 24
REQUEST_DOCK = 0


def main():
    disp = display.Display()
    screen = disp.screen()
    root = screen.root
    panel = root.create_window(screen.width_in_pixels - 200, 0, 200, 32, 0, screen.root_depth,
                               X.InputOutput, X.CopyFromParent,
                               background_pixel=screen.white_pixel, override_redirect=True,
                               event_mask=X.SubstructureNotifyMask)
    panel.set_wm_name("tray panel")
    panel.map()
    selection = disp.intern_atom(f"_NET_SYSTEM_TRAY_S{disp.get_default_screen()}")
    opcode = disp.intern_atom("_NET_SYSTEM_TRAY_OPCODE")
    manager = disp.intern_atom("MANAGER")
    panel.set_selection_owner(selection, X.CurrentTime)
    disp.sync()
    if disp.get_selection_owner(selection) != panel:
        print("not the selection owner", flush=True)
        return 1
    root.send_event(event.ClientMessage(window=root, client_type=manager,
                                        data=(32, [X.CurrentTime, selection, panel.id, 0, 0])),
                    event_mask=X.StructureNotifyMask)
    disp.flush()
    print("ready", flush=True)

    docked = 0
    while True:
        message = disp.next_event()
        if message.type != X.ClientMessage or message.client_type != opcode:
            continue
        values = message.data[1]
        if values[1] != REQUEST_DOCK:
            continue
        icon = disp.create_resource_object("window", values[2])
        print(f"dock 0x{values[2]:x}", flush=True)
        # As real trays do: should the tray end, the server hands the icon back to the root.
        icon.change_save_set(X.SetModeInsert)
        icon.reparent(panel, 4 + docked * (SLOT + 4), 4)
        icon.configure(width=SLOT, height=SLOT)
        icon.map()
        disp.flush()
        docked += 1


if __name__ == "__main__":
    sys.exit(main())
