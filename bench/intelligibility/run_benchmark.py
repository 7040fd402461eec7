#!/usr/bin/env python3
"""Intelligibility benchmark: how well a recogniser understands each English voice.

Speaks every name of names.tsv with flite's four voices, Festival's HTS voice
and espeak-ng's English (America) (or other espeak-ng voices), all through
Quorvane's own engines in one process per voice (the voice_render program),
once as written and once after the pronunciation rules; recognises the WAV
files (brought to 16 kHz) with pocketsphinx, and prints the word error rate of
every voice on the common names and on the harder names with digits and
punctuation, and how many files each voice renders per second on one core.

Two language models: the names' own knows every word of the names, of what a
listener should hear, and of the usual misreadings, all equally likely (it
tests whether the words can be made out, not whether a sentence is guessed);
the generic one is pocketsphinx's general US English model.

It also times Festival's voice rendered in-process against starting
Festival's text2wave program once per name, as a tool outside would.

usage: bench/intelligibility/run_benchmark.py [--build build] [--rules examples/pronunciation.txt]
                                              [--work DIR] [--lm names|generic|both]
                                              [--espeak-voice gmw/en-US ...] [--jobs N]
"""

import argparse
import audioop  # Debian 12's Python 3.11 still has it; only used to resample espeak-ng's audio
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MODEL = "/usr/share/pocketsphinx/model/en-us"
RATE = 16000
FLITE_VOICES = [("flite", v) for v in ("rms", "slt", "awb", "kal16")]
FESTIVAL_VOICE = ("festival", "cmu_us_slt_arctic_hts")
TEXT2WAVE_NAMES = 30  # names text2wave speaks, one program start each

# Words a voice may say for text it misreads, so the recogniser can hear them.
MISREADINGS = """ampersand and hash number dash minus plus vol volume no number feat featuring ft
versus vs op opus pt part remastered remaster explicit deluxe edition anniversary bonus track
digital version single live twentieth th s z""".split()
NUMBER_WORDS = """zero one two three four five six seven eight nine ten eleven twelve thirteen
fourteen fifteen sixteen seventeen eighteen nineteen twenty thirty forty fifty sixty seventy
eighty ninety hundred thousand""".split()
LETTERS = list("abcdefghijklmnopqrstuvwxyz")


def fail(message):
    print(f"run_benchmark: {message}", file=sys.stderr)
    sys.exit(1)


def words_of(text):
    """Lower-case words of a text: letters and inner apostrophes only."""
    return re.findall(r"[a-z]+(?:'[a-z]+)*", text.lower())


def read_names(path):
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            group, name, reference = (line.split("\t") + ["", ""])[:3]
            if not reference:
                if re.search(r"\d", name):
                    fail(f"names.tsv: \"{name}\" has digits and needs a reference")
                reference = " ".join(words_of(name))
            names.append({"id": f"{group[0]}{len(names):03d}", "set": group, "name": name,
                          "reference": reference.split()})
    return names


def apply_rules(rules, names):
    lines = "".join(f"{n['id']}\t{n['name']}\n" for n in names)
    result = subprocess.run(["perl", os.path.join(HERE, "apply_rules.pl"), rules],
                            input=lines.encode("utf-8"), capture_output=True, check=True)
    texts = {}
    for line in result.stdout.decode("utf-8", "replace").splitlines():
        id_, text = line.split("\t", 1)
        texts[id_] = text
    return texts


def to_16k(path):
    """Brings a mono 16-bit WAV file to the recogniser's 16 kHz."""
    with wave.open(path, "rb") as w:
        width, channels, rate = w.getsampwidth(), w.getnchannels(), w.getframerate()
        frames = w.readframes(w.getnframes())
    if width != 2 or channels != 1:
        fail(f"{path}: {channels} channels of {8 * width} bits, not 16-bit mono")
    if rate == RATE:
        return
    frames, _ = audioop.ratecv(frames, 2, 1, rate, RATE, None)
    partial = path + ".part"
    with wave.open(partial, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(partial, path)


def render(voice_render, voice, texts, folder):
    """Renders every text with one voice; answers the seconds of synthesis."""
    engine, voice_id = voice
    lines = "".join(f"{id_}\t{text}\n" for id_, text in texts.items())
    result = subprocess.run([voice_render, engine, voice_id, folder], input=lines.encode("utf-8"),
                            capture_output=True, check=True)
    match = re.search(r"rendered (\d+) files in ([\d.e+-]+) seconds",
                      result.stderr.decode("utf-8", "replace"))
    if not match:
        fail(f"voice_render printed no timing for {engine} {voice_id}")
    for id_ in texts:
        to_16k(os.path.join(folder, id_ + ".wav"))
    return float(match.group(2))


def time_text2wave(texts, folder):
    """Seconds for text2wave, started once per text, to speak `texts`."""
    start = time.monotonic()
    for id_, text in texts.items():
        subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)",
                        "-o", os.path.join(folder, id_ + ".text2wave.wav")],
                       input=text.encode("utf-8"), check=True, capture_output=True)
    return time.monotonic() - start


def read_dictionary():
    entries = {}
    with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8", errors="replace") as f:
        for line in f:
            head, _, phones = line.strip().partition(" ")
            word = re.sub(r"\(\d+\)$", "", head)
            entries.setdefault(word, []).append((head, phones.strip()))
    return entries


def write_language_model(vocabulary, folder):
    """A dictionary of the vocabulary and a unigram model giving every word the same chance."""
    dictionary = read_dictionary()
    known = sorted(w for w in vocabulary if w in dictionary)
    unknown = sorted(w for w in vocabulary if w not in dictionary)
    dict_path = os.path.join(folder, "names.dict")
    with open(dict_path, "w", encoding="utf-8") as f:
        for word in known:
            for head, phones in dictionary[word]:
                f.write(f"{head} {phones}\n")
    lm_path = os.path.join(folder, "names.arpa")
    probability = math.log10(1.0 / (len(known) + 1))
    with open(lm_path, "w", encoding="utf-8") as f:
        f.write(f"\\data\\\nngram 1={len(known) + 2}\n\n\\1-grams:\n")
        f.write(f"{probability:.4f} </s>\n-99.0000 <s>\n")
        for word in known:
            f.write(f"{probability:.4f} {word}\n")
        f.write("\n\\end\\\n")
    return dict_path, lm_path, unknown


def link_files(folder, model_folder, ids):
    """One folder per recogniser, since each writes its own control and log files there."""
    os.makedirs(model_folder, exist_ok=True)
    for id_ in ids:
        target = os.path.join(model_folder, id_ + ".wav")
        if os.path.lexists(target):
            os.remove(target)
        os.symlink(os.path.join(folder, id_ + ".wav"), target)


def recognise(folder, ids, dict_path, lm_path):
    control = os.path.join(folder, "files.ctl")
    with open(control, "w") as f:
        f.writelines(f"{id_}\n" for id_ in ids)
    hypotheses = os.path.join(folder, "hypotheses.txt")
    subprocess.run(["pocketsphinx_batch", "-adcin", "yes", "-adchdr", "44", "-cepdir", folder,
                    "-cepext", ".wav", "-ctl", control, "-hyp", hypotheses,
                    "-hmm", os.path.join(MODEL, "en-us"), "-lm", lm_path, "-dict", dict_path,
                    "-logfn", os.path.join(folder, "pocketsphinx.log")], check=True)
    heard = {}
    with open(hypotheses, encoding="utf-8", errors="replace") as f:
        for line in f:
            match = re.match(r"^(.*)\((\S+)\s+-?\d+\)\s*$", line.rstrip("\n"))
            if match:
                words = [re.sub(r"\(\d+\)$", "", w) for w in match.group(1).split()]
                heard[match.group(2)] = [w for w in words if not w.startswith("<")]
    return heard


def edit_distance(reference, hypothesis):
    previous = list(range(len(hypothesis) + 1))
    for i, r in enumerate(reference, 1):
        current = [i]
        for j, h in enumerate(hypothesis, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (r != h)))
        previous = current
    return previous[-1]


def word_error_rate(names, heard, group):
    errors = words = 0
    for n in names:
        if group != "all" and n["set"] != group:
            continue
        errors += edit_distance(n["reference"], heard.get(n["id"], []))
        words += len(n["reference"])
    return 100.0 * errors / max(words, 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--rules", default=os.path.join(ROOT, "examples", "pronunciation.txt"))
    parser.add_argument("--names", default=os.path.join(HERE, "names.tsv"))
    parser.add_argument("--work", help="keep the WAV files and hypotheses in this folder")
    parser.add_argument("--espeak-voice", action="append",
                        help="an espeak-ng voice of the speech layer to compare (default "
                             "gmw/en-US); may be given more than once")
    parser.add_argument("--lm", choices=("names", "generic", "both"), default="both",
                        help="the recogniser's language model: the names' own, pocketsphinx's "
                             "general US English one, or both (default)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="recognisers run at once (default: one per core)")
    args = parser.parse_args()

    voice_render = os.path.join(args.build, "bench", "intelligibility", "voice_render")
    if not os.access(voice_render, os.X_OK):
        fail(f"{voice_render} not found: build the project first")
    for program in ("pocketsphinx_batch", "perl", "text2wave"):
        if shutil.which(program) is None:
            fail(f"{program} not found: run bench/intelligibility/setup.sh")
    if not os.path.isdir(os.path.join(MODEL, "en-us")):
        fail(f"no pocketsphinx model in {MODEL}: run bench/intelligibility/setup.sh")

    espeak_voices = [("espeak-ng", v) for v in (args.espeak_voice or ["gmw/en-US"])]
    voices = FLITE_VOICES + [FESTIVAL_VOICE] + espeak_voices
    names = read_names(args.names)
    variants = {"as written": {n["id"]: n["name"] for n in names},
                "with rules": apply_rules(args.rules, names)}

    work = args.work or tempfile.mkdtemp(prefix="quorvane-intelligibility-")
    os.makedirs(work, exist_ok=True)
    vocabulary = set(MISREADINGS + NUMBER_WORDS + LETTERS)
    for n in names:
        vocabulary.update(n["reference"])
    for texts in variants.values():
        for text in texts.values():
            vocabulary.update(words_of(text))
    models = {}
    if args.lm in ("names", "both"):
        dict_path, lm_path, unknown = write_language_model(vocabulary, work)
        missing = sorted({w for n in names for w in n["reference"]} & set(unknown))
        if missing:
            print(f"reference words the names' model does not know (always errors): "
                  f"{' '.join(missing)}")
        models["names"] = (dict_path, lm_path)
    if args.lm in ("generic", "both"):
        models["generic"] = (os.path.join(MODEL, "cmudict-en-us.dict"),
                             os.path.join(MODEL, "en-us.lm.bin"))

    # Every voice is rendered before any recogniser starts, so that no
    # recogniser competes with a voice whose files per second are measured.
    busy = {}
    folders = {}
    for variant, texts in variants.items():
        for voice in voices:
            label = " ".join(voice)
            folder = os.path.join(work, variant.replace(" ", "-"),
                                  re.sub(r"[^A-Za-z0-9.-]", "-", label))
            os.makedirs(folder, exist_ok=True)
            print(f"rendering: {label}, {variant}", file=sys.stderr)
            busy[voice] = busy.get(voice, 0.0) + render(voice_render, voice, texts, folder)
            folders[(variant, voice)] = folder

    print(f"recognising {len(folders) * len(models)} sets of files, {args.jobs} at a time",
          file=sys.stderr)
    ids = [n["id"] for n in names]
    recognitions = {}
    with ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as recognisers:
        for (variant, voice), folder in folders.items():
            for model, (dict_path, lm_path) in models.items():
                model_folder = os.path.join(folder, model)
                link_files(folder, model_folder, ids)
                recognitions[(model, variant, voice)] = recognisers.submit(
                    recognise, model_folder, ids, dict_path, lm_path)
    results = {key: recognition.result() for key, recognition in recognitions.items()}

    with open(os.path.join(work, "heard.tsv"), "w", encoding="utf-8") as f:
        f.write("model\tvariant\tvoice\tname\ttext spoken\treference\theard\n")
        for (model, variant, voice), heard in results.items():
            for n in names:
                f.write(f"{model}\t{variant}\t{' '.join(voice)}\t{n['name']}\t"
                        f"{variants[variant][n['id']]}\t{' '.join(n['reference'])}\t"
                        f"{' '.join(heard.get(n['id'], []))}\n")

    counts = {g: sum(1 for n in names if n["set"] == g) for g in ("common", "hard")}
    for model in models:
        print(f"Word error rate in %, pocketsphinx {'general' if model == 'generic' else 'names'}"
              f" language model; {counts['common']} common names, {counts['hard']} harder names")
        header = f"{'voice':34}" + "".join(f"{g + ' ' + v:>22}" for g in ("common", "hard", "all")
                                           for v in ("as written", "with rules"))
        print(header)
        for voice in voices:
            row = f"{' '.join(voice):34}"
            for group in ("common", "hard", "all"):
                for variant in variants:
                    row += f"{word_error_rate(names, results[(model, variant, voice)], group):22.1f}"
            print(row)
        print()

    rendered = len(names) * len(variants)
    print(f"Files per second on one core, synthesis in-process ({rendered} files per voice)")
    for voice in voices:
        print(f"{' '.join(voice):34}{rendered / busy[voice]:10.1f}")
    sample = dict(list(variants["as written"].items())[:TEXT2WAVE_NAMES])
    text2wave_folder = os.path.join(work, "text2wave")
    os.makedirs(text2wave_folder, exist_ok=True)
    in_process = render(voice_render, FESTIVAL_VOICE, sample, text2wave_folder)
    per_name = time_text2wave(sample, text2wave_folder)
    print(f"\nFestival's voice, {len(sample)} names: in-process {len(sample) / in_process:.1f} "
          f"files/s (Festival's start included), text2wave once per name "
          f"{len(sample) / per_name:.1f} files/s: {per_name / in_process:.1f} times faster "
          f"in-process")
    print(f"files and what was heard: {work}")


if __name__ == "__main__":
    main()
