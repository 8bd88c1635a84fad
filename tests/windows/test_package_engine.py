"""The Windows package's own programs under Wine, without the window: whisper-cli.exe as
shipped, with generated models and a 16 kHz recording (the arguments Sorvani passes); what
the package's programs and DLLs load (only Windows' own DLLs beyond what the package holds,
and none of mingw's run time for the engine); and sorvani-text.exe of the same cross build,
whose UTF-8 input and output must match the Linux build's."""
import array
import glob
import os
import subprocess
import sys
import wave

from harness import BUILD_DIR, SOURCE_DIR, Desktop, check, main
from wineprogram import (MINGW_RUNTIME, WinePrefix, imported_dlls, is_system_dll, run_windows,
                         skip_without_package)

MAKE_MODEL = os.path.join(SOURCE_DIR, "tests", "fixtures", "make_model.py")
WORDS = "আমি বাংলা বলি hello"
RUN_TIMEOUT = 300

# (model kind, make_model arguments, exit code wanted (None: any but 0), BASE.txt wanted)
CASES = [
    ("weightless", ["--kind", "weightless"], 0, ""),
    ("words", ["--kind", "words", "--words", WORDS], 0, WORDS),
    ("damaged", ["--kind", "damaged"], None, None),
]


def write_recording(path, seconds=1.5):
    """What Sorvani records: 16 kHz mono 16-bit, here a quiet tone."""
    samples = array.array("h", (int(300 * ((i // 40) % 2 * 2 - 1)) for i in
                                range(int(16000 * seconds))))
    with wave.open(path, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(16000)
        wav.writeframes(samples.tobytes())


def check_imports(prefix):
    package = prefix.program_dir
    shipped = {name.lower() for name in os.listdir(package)}
    for program in ("sorvani.exe", os.path.join("data", "app.dll")):
        missing = {dll for dll in imported_dlls(os.path.join(package, program))
                   if not is_system_dll(dll) and dll not in shipped}
        check(not missing, f"{program} loads DLLs the package lacks: {missing}")
    engine = os.path.join(package, "whisper")
    engine_files = glob.glob(os.path.join(engine, "*.exe")) + glob.glob(os.path.join(engine, "*.dll"))
    own = {os.path.basename(path).lower() for path in engine_files}
    check("whisper-cli.exe" in own, f"no whisper\\whisper-cli.exe in the package: {own}")
    for path in engine_files:
        loaded = imported_dlls(path)
        check(not loaded & MINGW_RUNTIME,
              f"{os.path.basename(path)} needs mingw's run-time DLLs: {loaded & MINGW_RUNTIME}")
        foreign = {dll for dll in loaded if not is_system_dll(dll) and dll not in own}
        check(not foreign, f"{os.path.basename(path)} loads DLLs from elsewhere: {foreign}")


def check_engine(desk, prefix):
    work = os.path.join(desk.root, "engine")
    os.makedirs(work)
    recording = os.path.join(work, "16k.wav")
    write_recording(recording)
    cli = os.path.join(prefix.program_dir, "whisper", "whisper-cli.exe")
    for kind, model_args, code_wanted, text_wanted in CASES:
        model = os.path.join(work, f"{kind}.bin")
        subprocess.run([sys.executable, MAKE_MODEL, *model_args, model], check=True)
        base = os.path.join(work, kind)
        # The folder of the files is the working directory, on Wine's drive for / (Z:).
        run = run_windows([cli, "-m", f"{kind}.bin", "-f", "16k.wav", "-l", "en", "-nt",
                           "-otxt", "-of", kind], base + ".exit", cwd=work, env=desk.env,
                          capture_output=True, text=True, timeout=RUN_TIMEOUT)
        if code_wanted is None:
            check(run.returncode != 0, f"{kind}: whisper-cli.exe exited 0 on a bad model")
            continue
        check(run.returncode == code_wanted,
              f"{kind}: exit code {run.returncode}; stderr: {run.stderr[-2000:]}")
        check(os.path.exists(base + ".txt"), f"{kind}: no {kind}.txt written")
        with open(base + ".txt", encoding="utf-8") as file:
            text = file.read()
        check(text.strip() == text_wanted if text_wanted else text == "",
              f"{kind}: {kind}.txt holds {text!r}")
        print(f"{kind}: exit {run.returncode}, {kind}.txt {text.strip()!r}")


def check_text_tool(desk, prefix):
    """sorvani-text.exe next to the package's Qt DLLs, against the Linux build's own."""
    # Qt puts a Windows build's programs in the top build folder.
    build = os.path.join(BUILD_DIR, "windows", "build")
    found = [path for path in (os.path.join(build, "sorvani-text.exe"),
                               os.path.join(build, "tools", "sorvani-text.exe"))
             if os.path.isfile(path)]
    check(found, f"no sorvani-text.exe in {build}")
    tool = found[0]
    native = os.path.join(BUILD_DIR, "tools", "sorvani-text")
    if not os.path.isfile(native):
        print(f"no Linux build at {native}: sorvani-text.exe compared with nothing")
        return
    beside = os.path.join(prefix.program_dir, "sorvani-text.exe")
    with open(tool, "rb") as source, open(beside, "wb") as copy:
        copy.write(source.read())
    lines = "আমি ভাত খাই\nকেমন আছো?\nhello world\n"
    got = run_windows([beside, "banglish"], os.path.join(desk.root, "sorvani-text.exit"),
                      input=lines.encode("utf-8"), env=desk.env, capture_output=True,
                      timeout=RUN_TIMEOUT)
    wanted = subprocess.run([native, "banglish"], input=lines.encode("utf-8"),
                            capture_output=True, timeout=RUN_TIMEOUT)
    check(got.returncode == 0, f"sorvani-text.exe exited {got.returncode}: {got.stderr!r}")
    check(got.stdout.replace(b"\r\n", b"\n") == wanted.stdout,
          f"sorvani-text.exe wrote {got.stdout!r}, the Linux build {wanted.stdout!r}")
    print(f"sorvani-text.exe banglish: {got.stdout.decode('utf-8').splitlines()}")


def test():
    with Desktop(width=1024, height=768) as desk, WinePrefix(desk) as prefix:
        check_imports(prefix)
        check_engine(desk, prefix)
        check_text_tool(desk, prefix)


skip_without_package()
main(test)
