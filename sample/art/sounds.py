"""Synthesises the sounds. A sound is a list of samples, and pitches are semitones above middle C."""

import struct
import wave
from functools import lru_cache
from math import exp, pi, sin
from random import Random

RATE = 22050
BEAT = 0.3

# One bar to a line: the chord's root, whether it is minor, and six beats of melody with None for a rest.
THEME = [
    (0, False, [16, None, 19, 21, None, 19]),
    (-3, True, [16, None, 14, 12, None, None]),
    (-7, False, [9, None, 12, 14, None, 16]),
    (-5, False, [14, None, None, 7, None, None]),
    (0, False, [16, None, 19, 24, None, 21]),
    (-3, True, [19, None, 16, 21, None, None]),
    (-7, False, [21, 19, 16, 14, None, 12]),
    (-5, False, [14, None, 11, 12, None, None]),
]


def hertz(pitch):
    return 261.63 * 2 ** (pitch / 12)


def envelope(index, count, decay):
    """Rises and ends quickly but not at once, which would click."""
    return min(index / 90, (count - index) / 400, 1) * exp(-decay * index / count)


@lru_cache(maxsize=None)
def chime(pitch, seconds, brightness=0.3):
    count, step = int(seconds * RATE), 2 * pi * hertz(pitch) / RATE
    return [(sin(step * index) + brightness * exp(-8 * index / count) * sin(3 * step * index)) *
            envelope(index, count, 4.5) for index in range(count)]


def glide(start, end, seconds, decay=2):
    count, phase, samples = int(seconds * RATE), 0, []
    for index in range(count):
        phase += 2 * pi * hertz(start + (end - start) * index / count) / RATE
        samples.append(sin(phase) * envelope(index, count, decay))
    return samples


def rush(seconds, start, end, decay):
    """Noise whose brightness, from 0 to 1, goes from `start` to `end`. It swells when `decay` is negative."""
    dice, count, level, samples = Random(3), int(seconds * RATE), 0, []
    for index in range(count):
        level += (dice.uniform(-1, 1) - level) * (start + (end - start) * index / count)
        samples.append(level * envelope(index, count, decay))
    return samples


def mixed(parts):
    """Adds up (start in seconds, volume, sound) triples."""
    samples = [0] * max(int(start * RATE) + len(sound) for start, _, sound in parts)
    for start, volume, sound in parts:
        span = slice(int(start * RATE), int(start * RATE) + len(sound))
        samples[span] = [old + new * volume for old, new in zip(samples[span], sound)]
    return samples


def theme():
    parts = []
    for bar, (root, is_minor, melody) in enumerate(THEME):
        third = 3 if is_minor else 4
        parts.append((bar * 6 * BEAT, 0.55, chime(root - 12, 2.2, 0.15)))
        for beat, (note, harmony) in enumerate(zip(melody, (0, 7, 12, 12 + third, 12, 7))):
            start = (bar * 6 + beat) * BEAT
            parts.append((start, 0.2, chime(root + harmony - 12 * (root == 0), 0.9, 0.15)))
            if note is not None:
                parts.append((start, 0.5, chime(note, 1.4)))
    # What rings on after the last bar goes under the first, so that the loop has no seam.
    samples, length = mixed(parts), round(len(THEME) * 6 * BEAT * RATE)
    return mixed([(0, 1, samples[:length]), (0, 1, samples[length:])])


def arpeggio(start, gap, volume, pitches):
    return [(start + gap * index, volume, chime(pitch, 0.6)) for index, pitch in enumerate(pitches)]


def save(path, samples, peak):
    gain = peak * 32767 / max(map(abs, samples))
    with wave.open(str(path), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(struct.pack(f"<{len(samples)}h", *(round(sample * gain) for sample in samples)))


def generate(folder):
    bubbles = [(0.08 + 0.07 * index, 0.15, glide(pitch, pitch + 9, 0.07))
               for index, pitch in enumerate((9, 16, 12, 19, 14))]
    sounds = {
        "click": (0.35, glide(22, 15, 0.06, 4)),
        "jump": (0.4, glide(-3, 14, 0.2)),
        "hit": (0.5, mixed([(0, 1, glide(-3, -24, 0.16, 3)), (0, 0.8, rush(0.09, 0.7, 0.2, 4))])),
        "splash": (0.5, mixed([(0, 1, rush(0.7, 0.6, 0.08, 4))] + bubbles)),
        "gate": (0.5, mixed([(0, 0.4, glide(-5, 19, 0.6))] + arpeggio(0, 0.07, 0.4, (7, 12, 16, 19, 24, 28)))),
        "skill": (0.7, mixed([(0, 0.15, rush(0.3, 0.04, 0.4, -2)), (0.29, 1, glide(-8, -28, 0.4, 3))] +
                             arpeggio(0.3, 0.05, 0.3, (12, 19, 24, 28, 31)))),
        "valley_theme": (0.45, theme()),
    }
    for name, (peak, samples) in sounds.items():
        save(folder / f"{name}.wav", samples, peak)
