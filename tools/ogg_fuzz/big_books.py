#!/usr/bin/env python3
"""Writes a valid OGG Vorbis file whose setup header holds N extra codebooks that no
mode uses, each of 256 entries of dimension 32767 (about 20 bytes in the file, a
table of 8 million values once built).

  big_books.py IN.ogg N OUT.ogg

IN is a one-link file whose headers take two pages (tests/audio/data/ogg/mono8k.ogg);
in OUT the comment and setup headers take a page each and the audio pages follow,
renumbered."""
import struct
import sys


def pages(data):
    """(head, lacing values, body) of each page."""
    at, out = 0, []
    while at < len(data):
        if data[at:at + 4] != b'OggS':
            sys.exit('not an Ogg page at %d' % at)
        lacing = data[at + 27:at + 27 + data[at + 26]]
        body = at + 27 + len(lacing)
        out.append((bytearray(data[at:at + 27]), lacing, data[body:body + sum(lacing)]))
        at = body + sum(lacing)
    return out


def crc(data):
    value = 0
    for byte in data:
        value ^= byte << 24
        for _ in range(8):
            value = (value << 1) ^ 0x04C11DB7 if value & 0x80000000 else value << 1
        value &= 0xFFFFFFFF
    return value


def page(head, number, lacing, body):
    """The page with its sequence number, lacing values and body, its check sum made."""
    head = bytearray(head)
    head[18:22] = struct.pack('<I', number)
    head[22:26] = b'\0\0\0\0'
    head[26] = len(lacing)
    data = bytes(head) + bytes(lacing) + body
    return data[:22] + struct.pack('<I', crc(data)) + data[26:]


def lacing_of(packet):
    lacing = [255] * (len(packet) // 255) + [len(packet) % 255]
    if len(lacing) > 255:
        sys.exit('packet too long for a page')
    return lacing


class Bits:
    """Vorbis's bit order: the lowest bit of each byte first."""
    def __init__(self, data=b''):
        self.data, self.at = data, 0
        self.out = []

    def read(self, n):
        value = 0
        for k in range(n):
            value |= ((self.data[self.at >> 3] >> (self.at & 7)) & 1) << k
            self.at += 1
        return value

    def write(self, value, n):
        self.out.extend((value >> k) & 1 for k in range(n))

    def bytes(self):
        bits = self.out + [0] * (-len(self.out) % 8)
        return bytes(sum(bits[i + k] << k for k in range(8)) for i in range(0, len(bits), 8))


def ilog(value):
    return value.bit_length()


def skip_book(bits):
    if bits.read(24) != 0x564342:
        sys.exit('codebook sync not found')
    dim, entries = bits.read(16), bits.read(24)
    if bits.read(1):  # lengths in runs
        bits.read(5)
        done = 0
        while done < entries:
            done += bits.read(ilog(entries - done))
    else:
        sparse = bits.read(1)
        for _ in range(entries):
            if not sparse or bits.read(1):
                bits.read(5)
    maptype = bits.read(4)
    if maptype in (1, 2):
        bits.read(64)
        quant = bits.read(4) + 1
        bits.read(1)
        values = 1
        if maptype == 1:
            while (values + 1) ** dim <= entries:
                values += 1
        else:
            values = entries * dim
        bits.read(values * quant)


def add_books(setup, count):
    bits = Bits(setup)
    bits.at = 7 * 8
    books = bits.read(8) + 1
    if books + count > 256:
        sys.exit('a setup header holds at most 256 books')
    for _ in range(books):
        skip_book(bits)
    rest = bits.at
    out = Bits()
    for byte in setup[:7]:
        out.write(byte, 8)
    out.write(books + count - 1, 8)
    copy = Bits(setup)
    copy.at = 7 * 8 + 8
    while copy.at < rest:
        out.write(copy.read(1), 1)
    for _ in range(count):
        out.write(0x564342, 24)
        out.write(32767, 16)
        out.write(256, 24)
        out.write(1, 1)     # lengths in runs: all 256 of length 8
        out.write(7, 5)
        out.write(256, 9)
        out.write(1, 4)     # map type 1, minimum and step 0, one one-bit value
        out.write(0, 32)
        out.write(0, 32)
        out.write(0, 4)
        out.write(0, 1)
        out.write(0, 1)
    while copy.at < len(setup) * 8:
        out.write(copy.read(1), 1)
    return out.bytes()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    pgs = pages(open(sys.argv[1], 'rb').read())
    count = int(sys.argv[2])
    head, lacing, body = pgs[1]
    comment_len = 0
    for length in lacing:
        comment_len += length
        if length < 255:
            break
    comment, setup = body[:comment_len], add_books(body[comment_len:], count)
    out = page(pgs[0][0], 0, pgs[0][1], pgs[0][2])
    out += page(head, 1, lacing_of(comment), comment)
    out += page(head, 2, lacing_of(setup), setup)
    for number, (audio_head, audio_lacing, audio_body) in enumerate(pgs[2:], 3):
        out += page(audio_head, number, audio_lacing, audio_body)
    open(sys.argv[3], 'wb').write(out)


main()
