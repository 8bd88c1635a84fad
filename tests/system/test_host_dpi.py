"""The hidden window is created at (10, 10) with 480 x 860 logical pixels, scaled for the
display's DPI with each figure truncated: 96 DPI gives (10, 10) 480 x 860, 120 DPI (12, 12)
600 x 1075 (12.5 truncated, where Qt alone would round to 13), 144 DPI (15, 15) 720 x 1290.
The DPI is the desktop's Xft.dpi setting; the stand-in application library leaves the window
where the program put it, and mapwatch reads its place when it is first mapped."""
import os

from harness import FIXTURES_DIR, Desktop, MapWatch, check, main, program_copy

CASES = [(96, (10, 10, 480, 860)), (120, (12, 12, 600, 1075)), (144, (15, 15, 720, 1290))]


def test():
    for dpi, expected in CASES:
        with Desktop(width=1920, height=1600) as desk:
            desk.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n")
            program = program_copy(os.path.join(desk.root, "probe"),
                                   library=os.path.join(FIXTURES_DIR, "app-probe.so"))
            watch = MapWatch(desk, program)
            seen = watch.first_view()
            check(seen, f"{dpi} DPI: the window never became viewable")
            got = (seen["x"], seen["y"], seen["width"], seen["height"])
            print(f"{dpi} DPI: window at {got[:2]}, {got[2]} x {got[3]}")
            check(got == expected, f"{dpi} DPI: window {got}, expected {expected}")


main(test)
