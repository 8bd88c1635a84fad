"""The Windows package as a user meets it: the ZIP unpacked into a fresh Wine prefix on a
harness desktop (Xvfb with openbox). Wine 8 cannot compile Qt's Direct3D 11 shaders, so the
program draws with OpenGL here (QSG_RHI_BACKEND=opengl) on the main thread
(QSG_RENDER_LOOP=basic, see below); what a real Windows draws with is not checked."""
import glob
import os
import subprocess
import sys
import zipfile

from harness import BUILD_DIR, check, wait_until

PACKAGE = os.environ.get("SORVANI_WINDOWS_PACKAGE",
                         os.path.join(BUILD_DIR, "windows", "sorvani-windows.zip"))
WINE = os.environ.get("SORVANI_WINE", "wine")
EXIT_REPORT = os.path.join(BUILD_DIR, "tests", "windows", "win-exit-report.exe")
# DLLs every Windows has; anything else a program loads must come in the package.
SYSTEM_DLL_PREFIXES = ("api-ms-win-",)
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comdlg32.dll", "crypt32.dll", "d3d11.dll",
    "d3d12.dll", "d3d9.dll", "d3dcompiler_47.dll", "dnsapi.dll", "dwmapi.dll", "dwrite.dll",
    "dxgi.dll", "gdi32.dll", "imm32.dll", "iphlpapi.dll", "kernel32.dll", "mf.dll",
    "mfplat.dll", "mfreadwrite.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll", "ntdll.dll",
    "ole32.dll", "oleaut32.dll", "opengl32.dll", "secur32.dll", "setupapi.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "strmiids.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll", "ksuser.dll", "mfuuid.dll",
    "propsys.dll", "avrt.dll", "wmcodecdspuuid.dll", "ncrypt.dll", "normaliz.dll",
    "wldap32.dll", "credui.dll", "dbghelp.dll", "psapi.dll", "comctl32.dll", "winspool.drv",
    "mfcore.dll", "evr.dll", "msdmo.dll", "dmoguids.dll", "wininet.dll", "winhttp.dll",
    "ucrtbase.dll", "powrprof.dll", "cfgmgr32.dll", "hid.dll", "dinput8.dll", "xinput1_4.dll",
}
MINGW_RUNTIME = {"libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll"}


def windows_path(path):
    """A path of this machine as Windows programs under Wine name it (drive Z: is /)."""
    return "Z:" + path.replace("/", "\\")


def reported(argv, report):
    """argv (a Windows program and its arguments) started through win-exit-report.exe, which
    writes the exit code Windows saw to report: the wine command's own status can be -9 on a
    loaded machine, as Wine kills a process whose Unix side is slow to go after its exit. A
    report left from an earlier run is removed first."""
    if os.path.exists(report):
        os.remove(report)
    return [WINE, EXIT_REPORT, windows_path(report), windows_path(argv[0]), *argv[1:]]


def exit_code(report, unix_status):
    """The program's Windows exit code once the command has ended; without a report (the
    starter never saw it end) the command's own status."""
    try:
        with open(report, encoding="ascii") as file:
            return int(file.read())
    except (FileNotFoundError, ValueError):
        return unix_status


def run_windows(argv, report, **kwargs):
    """subprocess.run of a Windows program under Wine; returncode is its Windows exit code."""
    result = subprocess.run(reported(argv, report), **kwargs)
    result.returncode = exit_code(report, result.returncode)
    return result


def skip_without_package():
    if not os.path.isfile(PACKAGE):
        print(f"SKIP: no Windows package at {PACKAGE} (built only where the Windows SDK is)")
        sys.exit(77)


def imported_dlls(path):
    """The DLL names a Windows program or DLL imports, lower-cased."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True,
                          text=True, check=True).stdout
    return {line.split("DLL Name:")[1].strip().lower() for line in dump.splitlines()
            if "DLL Name:" in line}


def is_system_dll(name):
    return name in SYSTEM_DLLS or name.startswith(SYSTEM_DLL_PREFIXES)


class WinePrefix:
    """A fresh Wine prefix under the desktop's folder with the package unpacked into it;
    desk.env is pointed at it. Ends its wineserver when left."""

    def __init__(self, desk):
        self.desk = desk
        self.path = os.path.join(desk.root, "prefix")

    def __enter__(self):
        self.desk.env.update({
            "WINEPREFIX": self.path,
            "WINEDEBUG": "-all",
            # No .NET or HTML engine installers popping up in a fresh prefix.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "QSG_RHI_BACKEND": "opengl",
            # With Qt Quick's threaded render loop, a mingw-built Qt Quick program under Wine
            # (Sorvani or a bare window alike) never ends: after main returns, libstdc++'s
            # process-detach call waits forever for winpthreads' key-table lock (see the
            # README's Windows section). With the render loop on the main thread it exits at
            # once. How a real Windows ends with the threaded loop is not checked here.
            "QSG_RENDER_LOOP": "basic",
        })
        # A fresh prefix takes minutes on a busy machine: a bound well above that.
        subprocess.run([WINE, "wineboot", "-i"], env=self.desk.env, check=True,
                       capture_output=True, timeout=600)
        subprocess.run(["wineserver", "-w"], env=self.desk.env, timeout=600)
        self.drive_c = os.path.join(self.path, "drive_c")
        unpacked = os.path.join(self.drive_c, "Sorvani")
        with zipfile.ZipFile(PACKAGE) as archive:
            archive.extractall(unpacked)
        found = glob.glob(os.path.join(unpacked, "**", "sorvani.exe"), recursive=True)
        check(len(found) == 1, f"the ZIP holds {len(found)} sorvani.exe")
        self.program_dir = os.path.dirname(found[0])
        self.program = found[0]
        return self

    def __exit__(self, *exc):
        subprocess.run(["wineserver", "-k"], env=self.desk.env, capture_output=True)
        return False

    @property
    def app_data_dir(self):
        """%APPDATA%\\Velmora\\Sorvani of the prefix's user."""
        users = [u for u in glob.glob(os.path.join(self.drive_c, "users", "*"))
                 if os.path.basename(u) != "Public"]
        check(len(users) == 1, f"users in the prefix: {users}")
        return os.path.join(users[0], "AppData", "Roaming", "Velmora", "Sorvani")

    def start(self, program=None, args=()):
        """The program (sorvani.exe by default) started; wait_exit() gives its exit code."""
        report = os.path.join(self.desk.root, "exit-code")
        process = self.desk.spawn(reported([program or self.program, *args], report))
        process.report = report
        return process

    @staticmethod
    def wait_exit(process, timeout):
        """The Windows exit code of a program from start(), once it has ended."""
        wait_until(lambda: process.poll() is not None, timeout=timeout, what="the program to end")
        return exit_code(process.report, process.returncode)
