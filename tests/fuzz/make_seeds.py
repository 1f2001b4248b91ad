#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpus: valid files taken from the
game's resources and damaged ones made from them, each showing one way a
file can be wrong. Run once from anywhere; the fuzzer's own finds are added
beside them by scripts/fuzz."""
import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "resources")


def read(*parts):
    with open(os.path.join(RES, *parts), "rb") as f:
        return f.read()


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def record(name, place, score, length=None, tail=b""):
    chars = (name + tail)[:20].ljust(20, b"\0")
    return struct.pack("<B20sBi", len(name) if length is None else length, chars, place, score)


def score_seeds():
    default = b"".join(record(b"Kuzya Shurupkin", n, n * 100) for n in range(1, 11))
    put("score_file", "default", default)
    ranked = b"".join(record(b"Kuzya Shurupkin", 11 - n, n * 100) for n in range(10, 0, -1))
    put("score_file", "ranked", ranked)
    put("score_file", "empty", b"")
    put("score_file", "one_record", default[:26])
    put("score_file", "short_259", default[:259])
    put("score_file", "long_300", default + b"\xff" * 40)
    cyrillic = "Кузя Шурупкин".encode("cp1251")
    odd = [record(cyrillic, 1, 5000), record(b"x" * 20, 2, 4000),
           record(b"long", 3, 3000, length=255, tail=b"\x98\x98\x98"),
           record(b"", 0, 0), record(b"neg", 200, -1),
           record(b"min", 7, -2**31), record(b"max", 7, 2**31 - 1),
           record(b"\x98\xad\xff", 9, 1), record(b"tie", 1, 1), record(b"tie", 1, 1)]
    put("score_file", "odd_records", b"".join(odd))


def bmp_header(data, **fields):
    """A copy of a bitmap with some header fields replaced."""
    offsets = {"offset": (10, "<I"), "info": (14, "<I"), "width": (18, "<i"),
               "height": (22, "<i"), "planes": (26, "<H"), "bits": (28, "<H"),
               "compression": (30, "<I")}
    out = bytearray(data)
    for key, value in fields.items():
        at, fmt = offsets[key]
        struct.pack_into(fmt, out, at, value)
    return bytes(out)


def bitmap_seeds():
    small = read("bitmaps", "BITMAP_1.bmp")
    tile = read("bitmaps", "BITMAP_4.bmp")
    put("bitmap_reader", "BITMAP_1", small)
    put("bitmap_reader", "BITMAP_4", tile)
    put("bitmap_reader", "glyph_14", read("glyphs", "TForm1.Exit1.bmp"))
    put("bitmap_reader", "top_down", bmp_header(tile, height=-4))
    put("bitmap_reader", "truncated", small[:300])
    put("bitmap_reader", "headers_only", small[:54])
    put("bitmap_reader", "bits_32", bmp_header(tile, bits=32))
    put("bitmap_reader", "compressed", bmp_header(tile, compression=1))
    put("bitmap_reader", "zero_width", bmp_header(tile, width=0))
    put("bitmap_reader", "huge", bmp_header(tile, width=0x7FFFFFFF, height=-0x80000000))
    put("bitmap_reader", "overlap", bmp_header(tile, offset=20))
    put("bitmap_reader", "far_offset", bmp_header(tile, offset=0xFFFFFFF0))
    put("bitmap_reader", "info_124", bmp_header(tile, info=124, offset=138) + b"\0" * 84)


def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def ani(chunks):
    body = b"ACON" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def anih(frames, steps, rate=10, flags=3):
    return chunk(b"anih", struct.pack("<9I", 36, frames, steps, 0, 0, 0, 0, rate, flags))


def ani_seeds():
    cursor = read("cursor", "ANICURSOR_1.ani")
    put("ani_file", "ANICURSOR_1", cursor)
    put("ani_file", "truncated", cursor[:1500])
    icon = read("icon", "MAINICON.ico")
    cur = bytearray(icon)
    struct.pack_into("<HHH", cur, 2, 2, 1, 0)  # as a cursor with its hot spot
    struct.pack_into("<HH", cur, 10, 5, 7)
    frames = chunk(b"LIST", b"fram" + chunk(b"icon", icon) + chunk(b"icon", bytes(cur)))
    put("ani_file", "two_frames_no_seq", ani([anih(2, 2), frames]))
    put("ani_file", "rate_and_seq", ani([anih(2, 3), chunk(b"rate", struct.pack("<3I", 5, 0, 9)),
                                         chunk(b"seq ", struct.pack("<3I", 1, 0, 1)), frames]))
    put("ani_file", "seq_out_of_range", ani([anih(2, 2), chunk(b"seq ", struct.pack("<2I", 0, 2)), frames]))
    put("ani_file", "short_rate", ani([anih(2, 2), chunk(b"rate", b"\1\0"), frames]))
    put("ani_file", "frame_count_mismatch", ani([anih(3, 3), frames]))
    put("ani_file", "raw_frames", ani([anih(2, 2, flags=2), frames]))
    put("ani_file", "odd_chunk", ani([chunk(b"INFO", b"abc"), anih(1, 1), chunk(b"LIST", b"fram" + chunk(b"icon", icon))]))
    put("ani_file", "not_an_icon", ani([anih(1, 1), chunk(b"LIST", b"fram" + chunk(b"icon", b"\0\0\1\0\1\0garbage-garbage-garbage"))]))
    riff_long = bytearray(ani([anih(1, 1)]))
    struct.pack_into("<I", riff_long, 4, 0xFFFFFFFF)
    put("ani_file", "riff_size_too_big", bytes(riff_long))


def cjpeg(ppm, *args):
    return subprocess.run(["cjpeg", *args], input=ppm, capture_output=True, check=True).stdout


def jpeg_seeds():
    width, height = 16, 12
    pixels = bytes(v for y in range(height) for x in range(width)
                   for v in (x * 16 % 256, y * 20 % 256, x * y % 256))
    ppm = b"P6 %d %d 255\n" % (width, height) + pixels
    gray = b"P5 %d %d 255\n" % (width, height) + bytes((x + y) * 9 % 256 for y in range(height) for x in range(width))
    baseline = cjpeg(ppm, "-quality", "80")
    put("jpeg_decoder", "baseline", baseline)
    put("jpeg_decoder", "progressive", cjpeg(ppm, "-progressive", "-sample", "1x1"))
    put("jpeg_decoder", "subsampled_restart", cjpeg(ppm, "-sample", "2x2", "-restart", "1B"))
    put("jpeg_decoder", "gray", cjpeg(gray, "-grayscale"))
    put("jpeg_decoder", "arithmetic", cjpeg(ppm, "-arithmetic"))
    put("jpeg_decoder", "thumbnail", read("pictures", "RCDATA_1.jpg"))
    put("jpeg_decoder", "cut_short", baseline[: len(baseline) // 2])
    put("jpeg_decoder", "not_jpeg", b"no picture here")
    sof = baseline.find(b"\xff\xc0")
    huge = bytearray(baseline)
    struct.pack_into(">HH", huge, sof + 5, 65500, 65500)
    put("jpeg_decoder", "huge_header", bytes(huge))


def wave(tag=1, channels=1, rate=8000, bits=8, data=b"\x80" * 64, data_length=None,
         extra=b"", riff_excess=0):
    """A wave file whose format and chunk lengths may say what they like."""
    block = channels * max(1, bits // 8)
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    length = len(data) if data_length is None else data_length
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt +
            b"data" + struct.pack("<I", length) + data + extra)
    return b"RIFF" + struct.pack("<I", len(body) + riff_excess) + body


def midi(tracks=1, track=None, track_length=None):
    """A one-note MIDI file, or one whose track length says what it likes."""
    if track is None:
        track = bytes([0, 0xC0, 0, 0, 0x90, 60, 110, 0x83, 0x60, 0x80, 60, 0, 0, 0xFF, 0x2F, 0])
    length = len(track) if track_length is None else track_length
    return (b"MThd" + struct.pack(">IHHH", 6, 0, tracks, 480) +
            b"MTrk" + struct.pack(">I", length) + track)


def sound_seeds():
    put("sound_check", "wave_8bit", wave())
    put("sound_check", "wave_16bit_stereo", wave(channels=2, rate=44100, bits=16, data=bytes(128)))
    put("sound_check", "wave_float", wave(tag=3, rate=48000, bits=32, data=bytes(64)))
    put("sound_check", "wave_odd_unpadded", wave(data=b"\x80" * 63))
    put("sound_check", "wave_list_after_data", wave(extra=b"LIST" + struct.pack("<I", 4) + b"INFO"))
    put("sound_check", "data_claims_4gib", wave(data_length=0xFFFFFFFF))
    put("sound_check", "data_past_end", wave(data_length=65))
    put("sound_check", "chunk_after_data_past_end", wave(extra=b"LIST" + struct.pack("<I", 999) + b"INFO"))
    put("sound_check", "riff_past_end", wave(riff_excess=1000))
    zero = bytearray(wave())
    struct.pack_into("<I", zero, 4, 0)
    put("sound_check", "riff_zero", bytes(zero))
    streamed = bytearray(wave())
    struct.pack_into("<I", streamed, 4, 0xFFFFFFFF)
    struct.pack_into("<I", streamed, 40, 0xFFFFFFFF)
    put("sound_check", "streamed_lengths", bytes(streamed))
    put("sound_check", "data_length_zero", wave(data_length=0))
    put("sound_check", "rate_1hz", wave(rate=1))
    put("sound_check", "channels_9", wave(channels=9))
    put("sound_check", "bits_7", wave(bits=7))
    put("sound_check", "no_data", wave()[:36])
    put("sound_check", "midi_note", midi())
    put("sound_check", "midi_no_tracks", midi(tracks=0))
    put("sound_check", "midi_track_past_end", midi(track_length=5000))
    put("sound_check", "text", b"not a sound at all")


if __name__ == "__main__":
    score_seeds()
    bitmap_seeds()
    ani_seeds()
    jpeg_seeds()
    sound_seeds()
