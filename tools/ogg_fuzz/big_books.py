#!/usr/bin/env python3
"""Writes a valid OGG Vorbis file whose setup header holds extra codebooks that no
mode uses.

  big_books.py IN.ogg N OUT.ogg
    N books, each of 256 entries of dimension 32767 (about 20 bytes in the file, a
    table of 8 million values once built).
  big_books.py IN.ogg books=TOTAL OUT.ogg
    books of 2 entries of dimension 1 until the header holds TOTAL books.
  big_books.py IN.ogg entries=TOTAL OUT.ogg
    one book of dimension 1 without values that brings the entries of all books to
    TOTAL.
  big_books.py IN.ogg values=TOTAL OUT.ogg
    a book of 256 entries and, for the rest, one of dimension 1, both with values,
    that bring the entries x dimension of all books to TOTAL.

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


def lookup1_values(entries, dim):
    values = 1
    while (values + 1) ** dim <= entries:
        values += 1
    return values


def skip_book(bits):
    """Reads past a codebook; its (entries, dimension)."""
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
        values = lookup1_values(entries, dim) if maptype == 1 else entries * dim
        bits.read(values * quant)
    return entries, dim


def write_book(out, entries, dim, values):
    """A book of 2 or more entries whose code lengths make a full tree: the first
    ones of length L, the rest of L + 1 (lengths in runs); with values, map type 1
    with one one-bit value per step, minimum and step 0."""
    short = entries.bit_length() - 1
    runs = [entries] if entries == 1 << short else [(2 << short) - entries, 2 * entries - (2 << short)]
    out.write(0x564342, 24)
    out.write(dim, 16)
    out.write(entries, 24)
    out.write(1, 1)
    out.write(short - 1, 5)
    done = 0
    for run in runs:
        out.write(run, ilog(entries - done))
        done += run
    if not values:
        out.write(0, 4)
        return
    out.write(1, 4)
    out.write(0, 32)
    out.write(0, 32)
    out.write(0, 4)
    out.write(0, 1)
    out.write(0, lookup1_values(entries, dim))


def shapes(arg, books, entries, values):
    """The (entries, dimension, with values) of the books to add for the argument,
    given the books, entries and entries x dimension already in the header."""
    if '=' not in arg:
        return [(256, 32767, True)] * int(arg)
    kind, total = arg.split('=')
    total = int(total)
    if kind == 'books' and total > books:
        return [(2, 1, False)] * (total - books)
    if kind == 'entries' and total >= entries + 2:
        return [(total - entries, 1, False)]
    if kind == 'values' and total >= values + 2 * 256:
        dim, rest = divmod(total - values, 256)
        if rest == 1:
            dim, rest = dim - 1, 257
        return [(256, dim, True)] + ([(rest, 1, True)] if rest else [])
    sys.exit('cannot make %s from %d books, %d entries, %d values' % (arg, books, entries, values))


def add_books(setup, arg):
    bits = Bits(setup)
    bits.at = 7 * 8
    books = bits.read(8) + 1
    entries = values = 0
    for _ in range(books):
        book_entries, dim = skip_book(bits)
        entries += book_entries
        values += book_entries * dim
    added = shapes(arg, books, entries, values)
    count = len(added)
    if books + count > 256:
        sys.exit('a setup header holds at most 256 books')
    rest = bits.at
    out = Bits()
    for byte in setup[:7]:
        out.write(byte, 8)
    out.write(books + count - 1, 8)
    copy = Bits(setup)
    copy.at = 7 * 8 + 8
    while copy.at < rest:
        out.write(copy.read(1), 1)
    for shape in added:
        write_book(out, *shape)
    while copy.at < len(setup) * 8:
        out.write(copy.read(1), 1)
    return out.bytes()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    pgs = pages(open(sys.argv[1], 'rb').read())
    head, lacing, body = pgs[1]
    comment_len = 0
    for length in lacing:
        comment_len += length
        if length < 255:
            break
    comment, setup = body[:comment_len], add_books(body[comment_len:], sys.argv[2])
    out = page(pgs[0][0], 0, pgs[0][1], pgs[0][2])
    out += page(head, 1, lacing_of(comment), comment)
    out += page(head, 2, lacing_of(setup), setup)
    for number, (audio_head, audio_lacing, audio_body) in enumerate(pgs[2:], 3):
        out += page(audio_head, number, audio_lacing, audio_body)
    open(sys.argv[3], 'wb').write(out)


main()
