"""sphinx-whisper-cli, the test engine that hears real speech, on its own: festival's sentences
go in as 16 kHz WAVs, words come out through whisper-cli's command line and output file, and
the word error rate stays under a bound. Speech at the wrong rate must fail that bound, so a
recording that is not intelligible cannot pass a test that uses this engine. It also ends like
whisper-cli where Sorvani relies on it (exit codes, BASE.txt written or not).

Measured here (pocketsphinx 0.8+5prealpha, festvox-us-slt-hts 2010.10.25, Debian 12): overall
WER 0.042 on speech.SENTENCES (2 errors in 48 words: "a report", "and five"); the same speech
1.3 times too fast: 0.94. Festival and PocketSphinx are deterministic, so the bound's margin
is for other package versions, not for chance.
"""
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import speech  # noqa: E402

FIXTURES = os.environ.get("SORVANI_FIXTURES_DIR", os.path.abspath("build/dev/fixtures"))
ENGINE = os.path.join(FIXTURES, "sphinx-whisper-cli")
WER_BOUND = 0.25
WORKERS = 3

failures = []


def check(condition, message, detail=""):
    """Prints the outcome; `detail` (what the engine said) only when the check failed."""
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        if detail:
            print("     " + detail.strip().replace("\n", "\n     "), flush=True)
        failures.append(message)


def run_engine(folder, name, wav, language=("-l", "en"), prompt=(), model=None, extra=()):
    """Runs the engine with the argument list Sorvani builds. Returns (exit code, stderr,
    BASE.txt's text or None when it was not written)."""
    base = os.path.join(folder, name + ".out")
    model = model or os.path.join(folder, "model.bin")
    args = [ENGINE, "-m", model, "-f", wav, *language, "-nt", "-np", "-otxt", "-of", base,
            *prompt, *extra]
    done = subprocess.run(args, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                          timeout=300)
    text = None
    if os.path.exists(base + ".txt"):
        with open(base + ".txt", encoding="utf-8") as file:
            text = file.read()
    return done.returncode, done.stderr, text


def sox(*args):
    subprocess.run(["sox", *args], check=True, capture_output=True, timeout=120)


def heard_well(folder, name, wav, sentence, **options):
    """Runs the engine on a spoken sentence, checks it ended as whisper-cli does after a good
    run, and returns what it heard."""
    code, err, text = run_engine(folder, name, wav, **options)
    check(code == 0 and text is not None and text.count("\n") <= 1,
          f"{name}: exit 0 and one line in BASE.txt (exit {code}, text {text!r})", err)
    heard = text or ""
    print(f"     said  {sentence!r}\n     heard {heard.strip()!r}  "
          f"WER {speech.wer(sentence, heard):.3f}", flush=True)
    return heard


def main():
    missing = speech.missing_tools()
    check(not missing and os.access(ENGINE, os.X_OK),
          f"festival, sox and {ENGINE} are there (missing: {missing}; scripts/deps.sh test "
          f"installs them)")
    if failures:
        return 1

    with tempfile.TemporaryDirectory(prefix="sphinx-adapter-") as folder:
        # whisper-cli needs a model file; this engine only needs one to be there.
        with open(os.path.join(folder, "model.bin"), "wb") as file:
            file.write(b"not a whisper model")
        wavs = [os.path.join(folder, f"sentence{i}.wav") for i in range(len(speech.SENTENCES))]
        with ThreadPoolExecutor(WORKERS) as pool:
            seconds = list(pool.map(speech.render, speech.SENTENCES, wavs))
        print(f"     rendered {len(wavs)} sentences, {min(seconds):.1f}-{max(seconds):.1f} s",
              flush=True)

        # The sentences as Sorvani would record them: every word counts.
        with ThreadPoolExecutor(WORKERS) as pool:
            heard = list(pool.map(heard_well, [folder] * len(wavs),
                                  [f"sentence{i}" for i in range(len(wavs))], wavs,
                                  speech.SENTENCES))
        rate = speech.overall_wer(list(zip(speech.SENTENCES, heard)))
        check(rate <= WER_BOUND, f"overall WER {rate:.3f} <= {WER_BOUND}")

        # The same speech played 1.3 times too fast (a sample-rate fault in a recording) is
        # not intelligible to the engine; the bound above has to catch that.
        fast = []
        for i, wav in enumerate(wavs[:3]):
            fast.append(os.path.join(folder, f"fast{i}.wav"))
            sox(wav, fast[-1], "speed", "1.3", "rate", "16000")
        with ThreadPoolExecutor(WORKERS) as pool:
            heard_fast = list(pool.map(heard_well, [folder] * 3,
                                       [f"fast{i}" for i in range(3)], fast,
                                       speech.SENTENCES[:3]))
        rate = speech.overall_wer(list(zip(speech.SENTENCES[:3], heard_fast)))
        check(rate > WER_BOUND, f"speech at the wrong rate: overall WER {rate:.3f} > {WER_BOUND}")

        # Bangla settings hand it "-l bn -tr" and the user's words as a prompt; like an
        # English-only whisper model it warns, ignores them and still transcribes.
        code, err, text = run_engine(folder, "bangla", wavs[0], language=("-l", "bn", "-tr"),
                                     prompt=("--prompt", "Sorvani, Dhaka"))
        check(code == 0 and "not multilingual" in err and text is not None and
              speech.wer(speech.SENTENCES[0], text) <= WER_BOUND,
              f"-l bn -tr --prompt: warning and words (exit {code}, text {text!r})", err)

        # Where the run goes wrong, it ends the way whisper-cli does.
        silence = os.path.join(folder, "silence.wav")
        sox("-n", "-r", "16000", "-c", "1", "-b", "16", silence, "trim", "0", "2")
        cd_audio = os.path.join(folder, "cd.wav")
        sox(wavs[1], "-r", "44100", "-c", "2", cd_audio)
        not_audio = os.path.join(folder, "text.wav")
        with open(not_audio, "w") as file:
            file.write("RIFF? no, just text\n")
        missing_model = os.path.join(folder, "missing-model.bin")
        cases = [
            # name, run options, exit code, text on stderr, BASE.txt (None: not written)
            ("silence", dict(wav=silence), 0, "saving output", ""),
            ("model missing", dict(wav=wavs[1], model=missing_model), 3,
             "failed to initialize whisper context", None),
            ("WAV missing", dict(wav=os.path.join(folder, "gone.wav")), 2, "usage:", None),
            ("unknown language", dict(wav=wavs[1], language=("-l", "xx")), 0,
             "error: unknown language 'xx'", None),
            ("unknown argument", dict(wav=wavs[1], extra=("--beam-size", "5")), 0,
             "error: unknown argument: --beam-size", None),
            ("44.1 kHz stereo", dict(wav=cd_audio), 0, "error: failed to read audio file", None),
            ("not audio", dict(wav=not_audio), 0, "error: failed to read audio file", None),
        ]
        for name, options, code_wanted, err_wanted, text_wanted in cases:
            wav = options.pop("wav")
            code, err, text = run_engine(folder, name.replace(" ", "-"), wav, **options)
            check(code == code_wanted and err_wanted in err and text == text_wanted,
                  f"{name}: exit {code} (want {code_wanted}), text {text!r} (want "
                  f"{text_wanted!r}), {err_wanted!r} on stderr", err)

    print(f"{len(failures)} failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
