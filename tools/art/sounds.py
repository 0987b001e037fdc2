"""Short generated sounds: 11025 Hz, 16-bit mono, 50 to 400 ms each.

Every sound is a sum of enveloped partials and filtered noise from a fixed generator, so
the samples are the same on every run.
"""

import io
import math
import wave

RATE = 11025


class Noise:
    """A 32-bit linear congruential generator giving values in -1..1."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / float(1 << 23) - 1.0


def samples(ms):
    """Samples in ms milliseconds, rounded up so a sound is never shorter than asked."""
    return math.ceil(RATE * ms / 1000 - 1e-9)


def envelope(i, attack_ms, decay_ms):
    """Linear attack, then exponential decay with the given time constant."""
    t = i / RATE * 1000.0
    if t < attack_ms:
        return t / attack_ms
    return math.exp(-(t - attack_ms) / decay_ms)


def tone(ms, freq, amp=1.0, attack_ms=2.0, decay_ms=80.0, partials=((1.0, 1.0),), sweep_to=None):
    """A tone of the given partials (multiple of freq, relative level); sweep_to glides
    the base frequency exponentially to that value over the length of the tone."""
    n = samples(ms)
    out = [0.0] * n
    phase = [0.0] * len(partials)
    for i in range(n):
        f = freq
        if sweep_to is not None:
            f = freq * (sweep_to / freq) ** (i / max(1, n - 1))
        e = amp * envelope(i, attack_ms, decay_ms)
        v = 0.0
        for k, (mult, level) in enumerate(partials):
            fk = f * mult
            if fk < RATE / 2 - 200:
                phase[k] += 2 * math.pi * fk / RATE
                v += level * math.sin(phase[k])
        out[i] = e * v
    return out


def noise_burst(ms, seed, amp=1.0, attack_ms=0.5, decay_ms=10.0, lowpass=1.0, highpass=0.0):
    """Noise through a one-pole low-pass (coefficient 0..1, 1 = open) and an optional
    one-pole high-pass (0 = off)."""
    gen = Noise(seed)
    n = samples(ms)
    out = [0.0] * n
    low = 0.0
    prev_in = 0.0
    prev_out = 0.0
    for i in range(n):
        low += lowpass * (gen.next() - low)
        v = low
        if highpass:
            hp = highpass * (prev_out + v - prev_in)
            prev_in = v
            prev_out = hp
            v = hp
        out[i] = amp * envelope(i, attack_ms, decay_ms) * v
    return out


def mix_at(parts, total_ms):
    """Sums (offset ms, samples) parts into one buffer of total_ms."""
    out = [0.0] * samples(total_ms)
    for offset, data in parts:
        start = samples(offset)
        for i, v in enumerate(data):
            if start + i < len(out):
                out[start + i] += v
    return out


def finish(data, peak):
    """Scales to the given peak (0..1) and fades the last 4 ms out so nothing clicks."""
    top = max(abs(v) for v in data) or 1.0
    fade = samples(4)
    out = []
    for i, v in enumerate(data):
        g = peak / top
        left = len(data) - 1 - i
        if left < fade:
            g *= left / fade
        out.append(int(round(max(-1.0, min(1.0, v * g)) * 32767)))
    return out


BELL = ((1.0, 1.0), (2.0, 0.35), (3.01, 0.12))
SOFT = ((1.0, 1.0), (3.0, 0.11), (5.0, 0.04))


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def chips_land():
    clinks = []
    for k, (offset, base) in enumerate(((0, 2350), (38, 2620), (80, 2200))):
        clinks.append((offset, tone(70, base, 1.0 - 0.2 * k, 0.3, 14.0,
                                    ((1.0, 1.0), (1.47, 0.6), (1.93, 0.35)))))
        clinks.append((offset, noise_burst(12, 11 + k, 0.5, 0.2, 3.0, 1.0, 0.9)))
    return finish(mix_at(clinks, 170), 0.55)


def prompt_opens():
    return finish(mix_at([(0, tone(170, midi(79), 1.0, 3, 90, BELL)),
                          (120, tone(200, midi(84), 1.0, 3, 110, BELL))], 320), 0.5)


def own_turn():
    return finish(mix_at([(0, tone(350, midi(76), 1.0, 2, 120, BELL)),
                          (70, tone(280, midi(81), 0.9, 2, 110, BELL))], 350), 0.55)


def click(freq, seed):
    return finish(mix_at([(0, tone(50, freq, 1.0, 0.3, 6.0)),
                          (0, noise_burst(20, seed, 0.6, 0.2, 2.5, 1.0, 0.8))], 50), 0.45)


def tick(freq):
    return finish(tone(55, freq, 1.0, 1.0, 12.0, ((1.0, 1.0), (2.0, 0.25))), 0.35)


PENTATONIC = [72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96]
REVEAL_NOTES = [1, 2, 2, 3, 3, 3, 4, 4, 5]


def reveal(category):
    """Showdown sound of hand category 1..9: a rising arpeggio that starts higher and
    holds more notes the better the hand."""
    count = REVEAL_NOTES[category - 1]
    start = category - 1 if category < 9 else 5
    step = 55
    ring = 160
    parts = []
    for k in range(count):
        last = k == count - 1
        parts.append((k * step, tone(ring if last else 100, midi(PENTATONIC[min(start + k, 10)]),
                                     1.0, 3, 85 if last else 40, SOFT)))
    return finish(mix_at(parts, (count - 1) * step + ring), 0.5)


def chat_text():
    return finish(mix_at([(0, tone(55, 1180, 1.0, 3, 25, SOFT)),
                          (65, tone(65, 1490, 1.0, 3, 28, SOFT))], 130), 0.4)


def fold():
    return finish(mix_at([(0, tone(220, 140, 1.0, 2, 70, ((1.0, 1.0), (2.0, 0.2)), sweep_to=55)),
                          (0, noise_burst(60, 17, 0.8, 1, 14, 0.08))], 220), 0.65)


def deal():
    return finish(mix_at([(0, noise_burst(75, 23, 1.0, 3, 16, 0.55, 0.7)),
                          (4, tone(45, 2800, 0.25, 1, 10, sweep_to=1500))], 75), 0.5)


def seat_chime():
    return finish(mix_at([(0, tone(260, midi(84), 1.0, 2, 100, BELL)),
                          (40, tone(220, midi(88), 0.8, 2, 90, BELL))], 260), 0.5)


def table_sounds():
    """Item number -> (file name, samples) for the table's sound list."""
    items = {
        0: ('chips_land', chips_land()),
        2: ('prompt_opens', prompt_opens()),
        3: ('own_turn', own_turn()),
        4: ('click', click(1800, 5)),
        15: ('chat_text', chat_text()),
        16: ('menu_step', tick(2100)),
        17: ('fold', fold()),
        18: ('deal', deal()),
    }
    for category in range(1, 10):
        items[4 + category] = ('reveal_%d' % category, reveal(category))
    return items


def lobby_sounds():
    """Item number -> (file name, samples) for the lobby's sound list."""
    return {
        0: ('focus_switch', tick(1600)),
        1: ('click', click(1350, 9)),
        2: ('seat_chime', seat_chime()),
    }


def wav_bytes(data):
    buf = io.BytesIO()
    with wave.open(buf, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(int(v).to_bytes(2, 'little', signed=True) for v in data))
    return buf.getvalue()
