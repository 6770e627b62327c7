"""Synthesises the demo disc's sounds: a rising arpeggio for the opening, a falling one for
the closing, soft ticks for the mouse entering and leaving a button, and a click. Run with
/usr/bin/python3 (standard library only); the results are committed, so the demo needs
nothing of this. The output is the same on every run."""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.5  # of full scale; the ticks are quieter, as they come often
ATTACK = 0.005  # seconds; long enough not to click
FADE_OUT = 0.04  # seconds, so that every sound ends in silence

# Note frequencies in Hz.
G4, C5, E5, G5, C6 = 392.00, 523.25, 659.25, 783.99, 1046.50

# Mostly harmonic partials (ratio, level) sound like a soft bell or a mallet.
BELL = ((1.0, 1.0), (2.0, 0.30), (3.0, 0.10), (4.2, 0.04))
WOOD = ((1.0, 1.0), (2.7, 0.25))


def strike(t, start, frequency, decay, partials):
    """A struck note: a short rise, then an exponential fall (to 1/e in `decay` seconds)."""
    local = t - start
    if local < 0:
        return 0.0
    envelope = min(1.0, local / ATTACK) * math.exp(-local / decay)
    return envelope * sum(level * math.sin(2 * math.pi * frequency * ratio * local)
                          for ratio, level in partials)


def render(length, notes, peak=PEAK):
    """notes: (start, frequency, decay, partials); the sum, faded out and scaled to peak."""
    count = int(length * RATE)
    fade = FADE_OUT * RATE
    samples = []
    for i in range(count):
        t = i / RATE
        value = sum(strike(t, *note) for note in notes)
        samples.append(value * min(1.0, (count - 1 - i) / fade))
    loudest = max(abs(value) for value in samples)
    return [round(value / loudest * peak * 32767) for value in samples]


def arpeggio(frequencies, step, ring):
    return [(i * step, f, ring, BELL) for i, f in enumerate(frequencies)]


SOUNDS = {
    # the menu opens: C major rising to the octave, the last note left to ring
    "start.wav": render(1.0, arpeggio((C5, E5, G5, C6), 0.14, 0.28)),
    # the menu closes: the same chord falling, a little quicker and darker
    "end.wav": render(0.8, arpeggio((G5, E5, C5, G4), 0.12, 0.22)),
    # the mouse comes onto a button: a light, high tick
    "hover.wav": render(0.06, [(0.0, 2093.0, 0.012, WOOD)], peak=0.3),
    # the mouse leaves it: the same tick a fifth lower
    "leave.wav": render(0.06, [(0.0, 1396.9, 0.012, WOOD)], peak=0.3),
    # a button is pressed: a short knock with a little body under it
    "click.wav": render(0.12, [(0.0, 1567.98, 0.018, WOOD), (0.0, 196.0, 0.03, WOOD)],
                        peak=0.4),
}


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "examples", "demo", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(folder, name), samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
