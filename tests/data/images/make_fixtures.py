#!/usr/bin/env python3
"""Writes the small image fixtures of the graphics tests. Run once by hand; the build only
reads the files it made. Needs ffmpeg for the JPEG.

quadrants.jpg: 32 x 32, quadrants red, green, blue, white (top-left, top-right, bottom-left,
bottom-right).
quadrants.gif: 4 x 4, the same quadrants in its first frame; a second frame is all black.
"""
import os
import struct
import subprocess
import tempfile

RED, GREEN, BLUE, WHITE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)


def quadrant(x, y, side):
    half = side // 2
    return [[RED, GREEN], [BLUE, WHITE]][y >= half][x >= half]


def write_jpeg(path, side=32):
    with tempfile.TemporaryDirectory() as folder:
        ppm = os.path.join(folder, "quadrants.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (side, side))
            for y in range(side):
                for x in range(side):
                    f.write(bytes(quadrant(x, y, side)))
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", ppm, "-q:v", "1",
                        "-pix_fmt", "yuvj444p", "-map_metadata", "-1", "-bitexact", path],
                       check=True)


def lzw_stream(indices):
    """Codes of 3 bits (minimum code size 2): a clear code before every two pixels keeps the
    dictionary from growing, so the code width never changes."""
    clear, end = 4, 5
    codes = []
    for i in range(0, len(indices), 2):
        codes.append(clear)
        codes.extend(indices[i:i + 2])
    codes.append(end)
    value, bits, out = 0, 0, bytearray()
    for code in codes:
        value |= code << bits
        bits += 3
        while bits >= 8:
            out.append(value & 0xFF)
            value >>= 8
            bits -= 8
    if bits:
        out.append(value & 0xFF)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes([2]) + bytes(blocks) + b"\x00"


def write_gif(path, side=4):
    palette = [RED, GREEN, BLUE, WHITE, BLACK, BLACK, BLACK, BLACK]
    index = {colour: i for i, colour in enumerate(palette[:5])}
    first = [index[quadrant(x, y, side)] for y in range(side) for x in range(side)]
    second = [index[BLACK]] * (side * side)
    data = b"GIF89a" + struct.pack("<HHBBB", side, side, 0xF2, 0, 0)
    data += b"".join(bytes(c) for c in palette)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for frame in (first, second):
        data += b"\x21\xF9\x04\x04\x0A\x00\x00\x00"  # 100 ms, keep the frame
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, side, side, 0)
        data += lzw_stream(frame)
    data += b"\x3B"
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_jpeg(os.path.join(here, "quadrants.jpg"))
    write_gif(os.path.join(here, "quadrants.gif"))
