#!/usr/bin/env bash
# Makes the inputs of the picture and media fuzzers, written from scratch here rather than stored as large files. The
# picture fuzzer's seeds are small PNG files of every colour type and baseline and progressive JPEG files, grey and in
# colour; its regression inputs are pictures that once stalled or swelled the decoder: tiny files that claim 8192 x
# 8192, and a progressive JPEG of hundreds of valid scans. The media fuzzer's seeds are WAV and MP3 files and the test
# film, each after the byte that picks how it is read.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=fuzz/seeds/picture
regressions=fuzz/regressions/picture
media=fuzz/seeds/media
rm -rf "$seeds" "$regressions" "$media"
mkdir -p "$seeds" "$regressions" "$media"

python3 - "$seeds" "$regressions" "$media" <<'PYTHON'
import io, os, struct, sys, wave, zlib
seeds, regressions, media = sys.argv[1:]
def put(folder, name, data):
    with open(os.path.join(folder, name), "wb") as file:
        file.write(data)

# PNG
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
def png(width, height, depth, colour, rows, interlace=0, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))
def rows(width, height, bits, filters=(0, 1, 2, 3, 4)):
    size = (width * bits + 7) // 8
    return b"".join(bytes([filters[y % len(filters)]]) + bytes((x * 37 + y * 11) % 256 for x in range(size))
                    for y in range(height))
channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
for colour, depths in {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}.items():
    for depth in depths:
        extra = chunk(b"PLTE", bytes(range(48))) + chunk(b"tRNS", b"\x00\x80") if colour == 3 else b""
        put(seeds, f"colour{colour}-depth{depth}.png", png(5, 4, depth, colour, rows(5, 4, depth * channels[colour]),
                                                           extra=extra))
def interlaced(width, height, bits):
    """The seven passes, each of rows of its own width."""
    data = b""
    for x0, y0, dx, dy in ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)):
        across, down = max(0, (width - x0 + dx - 1) // dx), max(0, (height - y0 + dy - 1) // dy)
        if across and down: data += rows(across, down, bits)
    return data
put(seeds, "interlaced.png", png(9, 9, 8, 6, interlaced(9, 9, 32), interlace=1))
put(seeds, "gamma.png", png(3, 2, 8, 2, rows(3, 2, 24), extra=chunk(b"gAMA", struct.pack(">I", 45455))
                                                        + chunk(b"tRNS", b"\x00\x01\x00\x02\x00\x03")))

# JPEG: Huffman tables of codes of one length, enough to write any coefficients.
def marker(code, data=b""):
    return b"\xff" + bytes([code]) + (struct.pack(">H", len(data) + 2) + data if code not in (0xD8, 0xD9) else b"")
class Bits:
    def __init__(self): self.out, self.value, self.count = bytearray(), 0, 0
    def put(self, value, count):
        for bit in range(count - 1, -1, -1):
            self.value, self.count = self.value << 1 | (value >> bit & 1), self.count + 1
            if self.count == 8:
                self.out.append(self.value)
                if self.value == 0xFF: self.out.append(0)
                self.value, self.count = 0, 0
    def end(self):
        while self.count: self.put(1, 1)
        return bytes(self.out)
class Table:
    """Every symbol gets a code of the same length, in order."""
    def __init__(self, kind, number, symbols, length):
        self.codes = {symbol: (code, length) for code, symbol in enumerate(symbols)}
        counts = [0] * 16
        counts[length - 1] = len(symbols)
        self.segment = marker(0xC4, bytes([kind << 4 | number]) + bytes(counts) + bytes(symbols))
    def put(self, bits, symbol):
        bits.put(*self.codes[symbol])
def category(value):
    return abs(value).bit_length()
def magnitude(value):
    return value if value >= 0 else value + (1 << category(value)) - 1
def block(bits, dc_table, ac_table, coefficients, previous):
    difference = coefficients[0] - previous
    dc_table.put(bits, category(difference))
    bits.put(magnitude(difference), category(difference))
    run = 0
    last = max([i for i in range(1, 64) if coefficients[i]], default=0)
    for i in range(1, last + 1):
        if coefficients[i] == 0:
            run += 1
            continue
        while run > 15:
            ac_table.put(bits, 0xF0)
            run -= 16
        ac_table.put(bits, run << 4 | category(coefficients[i]))
        bits.put(magnitude(coefficients[i]), category(coefficients[i]))
        run = 0
    if last < 63: ac_table.put(bits, 0x00)
dc_symbols = list(range(12))
ac_symbols = [0x00, 0xF0] + [run << 4 | size for run in range(16) for size in range(1, 11)]
quantisation = marker(0xDB, b"\x00" + bytes(range(1, 65)))
def frame(kind, width, height, components):
    return marker(kind, struct.pack(">BHHB", 8, height, width, len(components))
                  + b"".join(bytes([number, sampling, 0]) for number, sampling in components))
def scan(components, start=0, end=63, high=0, low=0):
    return marker(0xDA, bytes([len(components)]) + b"".join(bytes([number, tables]) for number, tables in components)
                  + bytes([start, end, high << 4 | low]))
def coefficients(seed):
    values = [0] * 64
    values[0] = (seed * 7) % 40 - 20
    for i in (1, 2, 5, 9, 20, 40 + seed % 20):
        values[i] = (seed * 13 + i) % 9 - 4
    return values

def baseline(width, height, restart=0):
    dc, ac = Table(0, 0, dc_symbols, 4), Table(1, 0, ac_symbols, 8)
    bits, out, previous = Bits(), bytearray(), 0
    count = ((width + 7) // 8) * ((height + 7) // 8)
    for number in range(count):
        if restart and number and number % restart == 0:
            out += bits.end() + bytes([0xFF, 0xD0 + (number // restart - 1) % 8])
            bits, previous = Bits(), 0
        values = coefficients(number)
        block(bits, dc, ac, values, previous)
        previous = values[0]
    header = marker(0xDD, struct.pack(">H", restart)) if restart else b""
    return (marker(0xD8) + marker(0xE0, b"JFIF\0\1\1\0\0\1\0\1\0\0") + quantisation + frame(0xC0, width, height, [(1, 0x11)])
            + dc.segment + ac.segment + header + scan([(1, 0x00)]) + bytes(out) + bits.end() + marker(0xD9))
put(seeds, "grey.jpg", baseline(24, 16))
put(seeds, "restarts.jpg", baseline(32, 8, restart=1))

def colour(width, height):
    """Y at twice the rate of Cb and Cr, in one interleaved scan."""
    dc, ac = Table(0, 0, dc_symbols, 4), Table(1, 0, ac_symbols, 8)
    bits, previous = Bits(), [0, 0, 0]
    for unit in range(((width + 15) // 16) * ((height + 15) // 16)):
        for component, blocks in ((0, 4), (1, 1), (2, 1)):
            for number in range(blocks):
                values = coefficients(unit * 6 + component * 4 + number)
                block(bits, dc, ac, values, previous[component])
                previous[component] = values[0]
    return (marker(0xD8) + quantisation + frame(0xC0, width, height, [(1, 0x22), (2, 0x11), (3, 0x11)]) + dc.segment
            + ac.segment + scan([(1, 0x00), (2, 0x00), (3, 0x00)]) + bits.end() + marker(0xD9))
put(seeds, "colour.jpg", colour(20, 18))

# Progressive, grey: a first scan of the DC coefficients at one bit for each block, then first and refining scans of
# bands of AC coefficients that hold only runs of empty blocks. Each is valid, and each costs a pass over every block.
def progressive(width, height, bands, refinements, data=True):
    dc, ac = Table(0, 0, [0], 1), Table(1, 0, [0xE0] + [r << 4 for r in range(14)], 4)
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    def empty_run():
        bits, left = Bits(), blocks
        while left:
            run = min(left, 32767)
            r = run.bit_length() - 1
            ac.put(bits, r << 4)
            bits.put(run - (1 << r), r)
            left -= run
        return bits.end()
    out = (marker(0xD8) + quantisation + frame(0xC2, width, height, [(1, 0x11)]) + dc.segment + ac.segment
           + scan([(1, 0x00)], 0, 0) + (bytes(blocks // 8) if data else b""))
    if data and blocks % 8: out += bytes(1)
    run = empty_run() if data else b""
    for start, end in bands:
        out += scan([(1, 0x00)], start, end, 0, refinements) + run
        for low in range(refinements - 1, -1, -1):
            out += scan([(1, 0x00)], start, end, low + 1, low) + run
    return out + marker(0xD9)
put(seeds, "progressive.jpg", progressive(16, 16, [(1, 5), (6, 63)], 1))
bands = [(k, k) for k in range(1, 64)]
# Hundreds of valid scans: the file holds the bit of every block, yet cost the decoder a pass over the picture at every
# scan. Small, so that the fuzzer's runs over it stay quick.
put(regressions, "many-scans.jpg", progressive(512, 512, bands, 9))
# 8192 x 8192 in hundreds of scans that hold no bits at all: the decoder made up every block at every scan.
put(regressions, "tiny-many-scans.jpg", progressive(8192, 8192, bands, 9, data=False))
# A PNG of 68 bytes that claims 8192 x 8192.
tiny = png(8192, 8192, 8, 6, b"\0" * 16)
put(regressions, "tiny.png", tiny)

# Media: the first byte picks the containers (0 sound, 1 MP3 alone, 2 MP4) and, with 4, the track of pictures.
for channels, width in ((1, 2), (2, 1)):
    sound = io.BytesIO()
    with wave.open(sound, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(width)
        out.setframerate(8000)
        out.writeframes(bytes((i * 7) % 256 for i in range(400 * channels * width)))
    put(media, f"tone{channels}x{width * 8}.wav", b"\0" + sound.getvalue())
def mp3_frame(seed):
    # MPEG-1 layer III, 128 kbit/s at 44100 Hz, one channel: 417 bytes. Zero side information is silence; the rest
    # gives the decoder bits to read.
    body = bytearray(413)
    if seed:
        body[4:6] = struct.pack(">H", 0x0FA0)
        for i in range(17, 413): body[i] = (i * seed * 29) % 256
    return b"\xff\xfb\x90\xc0" + bytes(body)
frames = b"".join(mp3_frame(seed) for seed in range(4))
id3 = b"ID3\x03\x00\x00" + bytes([0, 0, 0, 19]) + b"TIT2" + struct.pack(">I", 9) + b"\0\0\0a title\0"
put(media, "frames.mp3", b"\0" + id3 + frames)
put(media, "stranger.mp3", b"\1" + frames[:417 * 2])
film = open("tests/story/content/story_intro.mp4", "rb").read()
put(media, "film.mp4", b"\6" + film)
PYTHON
echo "Made: $(find "$seeds" "$regressions" "$media" -type f | wc -l) files, $(du -sk "$seeds" "$regressions" "$media" | awk '{s += $1} END {print s}') KB"
