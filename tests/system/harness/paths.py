"""Where the build, the sources, the program, the fixture programs and the screenshots are.
CTest passes the folders in the environment; the defaults suit a run from the source root."""
import os

BUILD_DIR = os.environ.get("SORVANI_BUILD_DIR", os.path.abspath("build/dev"))
SOURCE_DIR = os.environ.get("SORVANI_SOURCE_DIR", os.path.abspath("."))
SORVANI = os.path.join(BUILD_DIR, "bin", "sorvani")
SCREENSHOT_DIR = os.path.join(BUILD_DIR, "screenshots")
FIXTURES_DIR = os.environ.get("SORVANI_FIXTURES_DIR", os.path.join(BUILD_DIR, "fixtures"))


def fixture(name):
    return os.path.join(FIXTURES_DIR, name)

# The README's pictures as the last test run made them; scripts/refresh-screenshots.sh copies
# them into docs/, so that a test run never writes into the sources.
DOCS_SCREENSHOT_DIR = os.path.join(SCREENSHOT_DIR, "docs")
