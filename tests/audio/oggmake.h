// Valid OGG Vorbis files of costly shapes, made from a small one-link file or a
// minimal link: a setup header with an unused book added or residues added that
// classify with one book, a comment header of many comments, a huge audio
// packet, streams of other kinds begun before the link's own, links chained
// one after another, each with a serial number of its own, as joining tools
// write them, and a long stream of one link whose audio page comes again and again.
#pragma once
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

namespace oggmake {

struct PAGE {
  std::string strHead;  // the 27 bytes before the lacing values
  std::string strLacing;
  std::string strBody;
};

inline uint32_t Crc(const std::string& str) {
  static const std::vector<uint32_t> kTable = [] {
    std::vector<uint32_t> v(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t n = i << 24;
      for (int k = 0; k < 8; ++k) n = n & 0x80000000u ? (n << 1) ^ 0x04C11DB7u : n << 1;
      v[i] = n;
    }
    return v;
  }();
  uint32_t n = 0;
  for (unsigned char c : str) n = (n << 8) ^ kTable[(n >> 24) ^ c];
  return n;
}

inline void PutLE(std::string* lpStr, size_t nAt, uint64_t n, int nBytes) {
  for (int k = 0; k < nBytes; ++k) (*lpStr)[nAt + k] = (char)(n >> (8 * k));
}

// The pages of a file; empty when it is not made of whole pages.
inline std::vector<PAGE> Pages(const std::string& str) {
  std::vector<PAGE> v;
  size_t at = 0;
  while (at < str.size()) {
    if (str.size() - at < 27 || str.compare(at, 4, "OggS") != 0) return {};
    size_t nSegs = (unsigned char)str[at + 26];
    if (str.size() - at - 27 < nSegs) return {};
    PAGE page{str.substr(at, 27), str.substr(at + 27, nSegs), ""};
    size_t nBody = 0;
    for (unsigned char c : page.strLacing) nBody += c;
    if (str.size() - at - 27 - nSegs < nBody) return {};
    page.strBody = str.substr(at + 27 + nSegs, nBody);
    at += 27 + nSegs + nBody;
    v.push_back(page);
  }
  return v;
}

// The page's bytes with its serial and sequence numbers, its check sum made.
inline std::string PageBytes(const PAGE& page, uint32_t nSerial, uint32_t nSequence) {
  std::string str = page.strHead;
  str[26] = (char)page.strLacing.size();
  PutLE(&str, 14, nSerial, 4);
  PutLE(&str, 18, nSequence, 4);
  PutLE(&str, 22, 0, 4);
  str += page.strLacing + page.strBody;
  PutLE(&str, 22, Crc(str), 4);
  return str;
}

// A one-link file split into its three header packets and its audio pages.
struct LINK {
  std::string strId, strComment, strSetup;
  std::vector<PAGE> vAudio;
  std::string strHead;  // a header page's head, for the pages made anew
  size_t nOtherStreams = 0;  // streams of one short packet begun before the link's own
  size_t nBigPacket = 0;     // bytes of an audio packet of zeros before the link's audio
};

// The link of a one-link file whose header packets end with their pages; false
// for another shape.
inline bool Split(const std::string& strFile, LINK* lpLink) {
  std::vector<PAGE> v = Pages(strFile);
  std::vector<std::string> vPackets(1);
  size_t p = 0;
  for (; p < v.size() && vPackets.size() <= 3; ++p) {
    size_t nAt = 0;
    for (unsigned char c : v[p].strLacing) {
      vPackets.back() += v[p].strBody.substr(nAt, c);
      nAt += c;
      if (c < 255) vPackets.emplace_back();
    }
  }
  if (vPackets.size() != 4 || !vPackets[3].empty() || p >= v.size()) return false;
  lpLink->strId = vPackets[0];
  lpLink->strComment = vPackets[1];
  lpLink->strSetup = vPackets[2];
  lpLink->strHead = v[1].strHead;
  lpLink->vAudio.assign(v.begin() + (long)p, v.end());
  return true;
}

// The link's bytes under a serial number: each header packet from a page of its
// own (more pages for a long one), then the audio pages.
inline std::string LinkBytes(const LINK& link, uint32_t nSerial) {
  std::string strOut;
  for (size_t k = 0; k < link.nOtherStreams; ++k) {
    PAGE page{link.strHead, "\x01", "x"};
    page.strHead[5] = 2;
    PutLE(&page.strHead, 6, 0, 8);
    strOut += PageBytes(page, 0x20000000u + (uint32_t)k, 0);
  }
  uint32_t nSequence = 0;
  // The packet from a page of its own, more pages for a long one.
  auto AddPacket = [&](const std::string& strPacket, bool bFirst) {
    size_t nSegs = strPacket.size() / 255 + 1, nDone = 0;  // the last lacing value is under 255
    for (size_t nSeg = 0; nSeg < nSegs; nSeg += 255) {
      PAGE page{link.strHead, "", ""};
      size_t nHere = nSegs - nSeg < 255 ? nSegs - nSeg : 255;
      for (size_t s = 0; s < nHere; ++s) {
        size_t nLen = nSeg + s + 1 == nSegs ? strPacket.size() % 255 : 255;
        page.strLacing += (char)nLen;
        page.strBody += strPacket.substr(nDone, nLen);
        nDone += nLen;
      }
      bool bEnds = nSeg + nHere == nSegs;
      page.strHead[5] = (char)((bFirst ? 2 : 0) | (nSeg ? 1 : 0));  // first of the stream, continued
      PutLE(&page.strHead, 6, bEnds ? 0 : ~0ull, 8);
      strOut += PageBytes(page, nSerial, nSequence++);
    }
  };
  AddPacket(link.strId, true);
  AddPacket(link.strComment, false);
  AddPacket(link.strSetup, false);
  if (link.nBigPacket) AddPacket(std::string(link.nBigPacket, '\0'), false);
  for (const PAGE& page : link.vAudio) strOut += PageBytes(page, nSerial, nSequence++);
  return strOut;
}

// A long plain stream of the link: its headers, then its first audio page nCopies
// times, copy k ending at frame nFirst + k * nEach, the last one the stream's last
// page. The bytes go to put as they are made, so that a file larger than memory
// need not be held.
template <class PUT>
void LongStream(const LINK& link, uint32_t nSerial, size_t nCopies, uint64_t nFirst, uint64_t nEach, PUT put) {
  LINK head = link;
  head.vAudio.clear();
  std::string strHead = LinkBytes(head, nSerial);
  uint32_t nSequence = (uint32_t)Pages(strHead).size();
  put(strHead);
  PAGE page = link.vAudio.at(0);
  for (size_t k = 0; k < nCopies; ++k) {
    page.strHead[5] = (char)(k + 1 == nCopies ? 4 : 0);
    PutLE(&page.strHead, 6, nFirst + k * nEach, 8);
    put(PageBytes(page, nSerial, nSequence++));
  }
}

// The link with its comment and setup headers and its first audio page's packets
// on one page, as some encoders write it: the first audio packet shares the
// header page. Empty when they do not fit on one page.
inline std::string SharedHeaderPage(const LINK& link, uint32_t nSerial) {
  LINK id = link;
  id.vAudio.clear();
  std::string strOut = PageBytes(Pages(LinkBytes(id, nSerial)).at(0), nSerial, 0);
  PAGE page{link.strHead, "", link.strComment + link.strSetup + link.vAudio.at(0).strBody};
  for (const std::string* lpPacket : {&link.strComment, &link.strSetup}) {
    page.strLacing += std::string(lpPacket->size() / 255, '\xFF');
    page.strLacing += (char)(lpPacket->size() % 255);
  }
  page.strLacing += link.vAudio[0].strLacing;
  if (page.strLacing.size() > 255) return "";
  page.strHead = link.vAudio[0].strHead;
  strOut += PageBytes(page, nSerial, 1);
  for (size_t k = 1; k < link.vAudio.size(); ++k) strOut += PageBytes(link.vAudio[k], nSerial, (uint32_t)k + 1);
  return strOut;
}

// nLinks copies of the link one after another.
inline std::string Chain(const LINK& link, int nLinks) {
  std::string strOut;
  for (int k = 0; k < nLinks; ++k) strOut += LinkBytes(link, 0x5A000000u + (uint32_t)k);
  return strOut;
}

// A comment header of the vendor and nComments comments of nLength bytes each.
inline std::string Comments(size_t nComments, size_t nLength) {
  std::string str("\x03vorbis", 7);
  std::string strVendor = "oggmake";
  std::string strWord(4, '\0');
  PutLE(&strWord, 0, strVendor.size(), 4);
  str += strWord + strVendor;
  PutLE(&strWord, 0, nComments, 4);
  str += strWord;
  PutLE(&strWord, 0, nLength, 4);
  std::string strComment = strWord + std::string(nLength, 'a');
  str.reserve(str.size() + nComments * strComment.size() + 1);
  for (size_t i = 0; i < nComments; ++i) str += strComment;
  return str + '\x01';
}

// Vorbis's bit order: the lowest bit of each byte first.
class cBits {
 public:
  explicit cBits(const std::string& str = "") : m_str(str) {}
  uint32_t Read(int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k, ++m_nAt)
      if (m_nAt / 8 < m_str.size()) v |= (uint32_t)((m_str[m_nAt / 8] >> (m_nAt % 8)) & 1) << k;
    return v;
  }
  void Write(uint32_t v, int n) {
    for (int k = 0; k < n; ++k) m_vOut.push_back((v >> k) & 1);
  }
  void CopyFrom(cBits* lpIn, size_t nEnd) {  // the reader's bits up to nEnd
    while (lpIn->m_nAt < nEnd) Write(lpIn->Read(1), 1);
  }
  std::string Bytes() const {
    std::string str((m_vOut.size() + 7) / 8, '\0');
    for (size_t i = 0; i < m_vOut.size(); ++i) str[i / 8] = (char)(str[i / 8] | (m_vOut[i] << (i % 8)));
    return str;
  }
  size_t m_nAt = 0;
  size_t Size() const { return m_str.size() * 8; }

 private:
  std::string m_str;
  std::vector<int> m_vOut;
};

inline int ILog(uint32_t v) {
  int n = 0;
  for (; v; v >>= 1) ++n;
  return n;
}

inline uint32_t Lookup1Values(uint32_t nEntries, uint32_t nDim) {
  uint32_t v = 1;
  for (;;) {
    uint64_t p = 1;
    for (uint32_t d = 0; d < nDim && p <= nEntries; ++d) p *= v + 1;
    if (p > nEntries) return v;
    ++v;
  }
}

inline void SkipBook(cBits* b) {
  b->Read(24);
  uint32_t nDim = b->Read(16), nEntries = b->Read(24);
  if (b->Read(1)) {
    b->Read(5);
    for (uint32_t nDone = 0; nDone < nEntries;) nDone += b->Read(ILog(nEntries - nDone));
  } else {
    bool bSparse = b->Read(1);
    for (uint32_t i = 0; i < nEntries; ++i)
      if (!bSparse || b->Read(1)) b->Read(5);
  }
  uint32_t nMap = b->Read(4);
  if (nMap == 1 || nMap == 2) {
    b->Read(32);
    b->Read(32);
    int nQuant = (int)b->Read(4) + 1;
    b->Read(1);
    uint64_t nValues = nMap == 1 ? Lookup1Values(nEntries, nDim) : (uint64_t)nEntries * nDim;
    for (uint64_t i = 0; i < nValues; ++i) b->Read(nQuant);
  }
}

// A book without values of nEntries (2 or more) whose code lengths make a full
// tree: the first ones of length L, the rest of L + 1, in runs.
inline void WriteBook(cBits* b, uint32_t nEntries, uint32_t nDim) {
  int nShort = ILog(nEntries) - 1;
  uint32_t nFull = 2u << nShort;
  b->Write(0x564342, 24);
  b->Write(nDim, 16);
  b->Write(nEntries, 24);
  b->Write(1, 1);
  b->Write((uint32_t)nShort - 1, 5);
  if (nEntries == 1u << nShort) {
    b->Write(nEntries, ILog(nEntries));
  } else {
    b->Write(nFull - nEntries, ILog(nEntries));
    b->Write(2 * nEntries - nFull, ILog(nEntries - (nFull - nEntries)));
  }
  b->Write(0, 4);
}

inline void SkipFloor1(cBits* b) {
  int nParts = (int)b->Read(5), nMaxClass = -1;
  std::vector<int> vClass(nParts), vDim(16);
  for (int& c : vClass) {
    c = (int)b->Read(4);
    if (c > nMaxClass) nMaxClass = c;
  }
  for (int j = 0; j <= nMaxClass; ++j) {
    vDim[j] = (int)b->Read(3) + 1;
    int nSubs = (int)b->Read(2);
    if (nSubs) b->Read(8);
    for (int k = 0; k < (1 << nSubs); ++k) b->Read(8);
  }
  b->Read(2);
  int nRange = (int)b->Read(4);
  for (int c : vClass)
    for (int k = 0; k < vDim[c]; ++k) b->Read(nRange);
}

inline void SkipResidue(cBits* b) {
  b->Read(24 * 3);
  int nParts = (int)b->Read(6) + 1, nBooks = 0;
  b->Read(8);
  for (int j = 0; j < nParts; ++j) {
    uint32_t nCascade = b->Read(3);
    if (b->Read(1)) nCascade |= b->Read(5) << 3;
    for (; nCascade; nCascade >>= 1) nBooks += nCascade & 1;
  }
  b->Read(8 * nBooks);
}

// The setup header with one book of nEntries x nDim without values added after
// its books, and nResidues residues added after its residues (at most 64 in all),
// each of nParts classifications by that book and no further stages. An empty
// string when the header is not of floor 1, as the encoder writes it.
inline std::string AddToSetup(const std::string& strSetup, uint32_t nEntries, uint32_t nDim, int nResidues,
                              int nParts) {
  cBits in(strSetup), out;
  out.CopyFrom(&in, 7 * 8);
  int nBooks = (int)in.Read(8) + 1;
  if (nBooks + 1 > 256) return "";
  out.Write((uint32_t)nBooks, 8);
  for (int i = 0; i < nBooks; ++i) SkipBook(&in);
  size_t nAt = in.m_nAt;
  in.m_nAt = 7 * 8 + 8;
  out.CopyFrom(&in, nAt);
  WriteBook(&out, nEntries, nDim);
  int nTimes = (int)in.Read(6) + 1;
  out.Write((uint32_t)nTimes - 1, 6);
  out.CopyFrom(&in, in.m_nAt + 16 * nTimes);
  int nFloors = (int)in.Read(6) + 1;
  out.Write((uint32_t)nFloors - 1, 6);
  for (int i = 0; i < nFloors; ++i) {
    nAt = in.m_nAt;
    if (in.Read(16) != 1) return "";
    SkipFloor1(&in);
    size_t nEnd = in.m_nAt;
    in.m_nAt = nAt;
    out.CopyFrom(&in, nEnd);
  }
  int nOld = (int)in.Read(6) + 1;
  if (nOld + nResidues > 64) return "";
  out.Write((uint32_t)(nOld + nResidues - 1), 6);
  for (int i = 0; i < nOld; ++i) {
    nAt = in.m_nAt;
    in.Read(16);
    SkipResidue(&in);
    size_t nEnd = in.m_nAt;
    in.m_nAt = nAt;
    out.CopyFrom(&in, nEnd);
  }
  for (int i = 0; i < nResidues; ++i) {
    out.Write(0, 16);  // type 0
    out.Write(0, 24);
    out.Write(0, 24);
    out.Write(0, 24);  // grouping 1
    out.Write((uint32_t)nParts - 1, 6);
    out.Write((uint32_t)nBooks, 8);  // the added book
    for (int j = 0; j < nParts; ++j) out.Write(0, 4);
  }
  out.CopyFrom(&in, in.Size());
  return out.Bytes();
}

// The smallest link of a mono stream at 8,000 Hz (or nRate): nBooks books of 2
// entries, a floor 1 of no partitions (or a floor 0 of nFloor0Order over the
// first book, given values for it), a residue of one classification, a mapping and
// a mode, and two packets of audio whose floor is unused (one bit 0 for either
// floor), 128 frames of silence.
inline LINK MinimalLink(int nBooks, int nFloor0Order = 0, uint32_t nRate = 8000) {
  LINK link;
  link.strHead = std::string("OggS", 4) + std::string(23, '\0');
  link.strId = std::string("\x01vorbis\0\0\0\0\x01\x40\x1f\0\0", 16) + std::string(12, '\0') + "\x88\x01";
  PutLE(&link.strId, 12, nRate, 4);
  link.strComment = Comments(0, 0);
  cBits b;
  for (char c : std::string("\x05vorbis", 7)) b.Write((unsigned char)c, 8);
  b.Write((uint32_t)nBooks - 1, 8);
  for (int i = 0; i < nBooks; ++i) {
    if (i || !nFloor0Order) {
      WriteBook(&b, 2, 1);
      continue;
    }
    b.Write(0x564342, 24);  // 2 entries of dimension 1, both of length 1
    b.Write(1, 16);
    b.Write(2, 24);
    b.Write(1, 1);
    b.Write(0, 5);
    b.Write(2, 2);
    b.Write(1, 4);   // values of lookup type 1: minimum and step 0, 1 bit each, 2 of them
    b.Write(0, 64);
    b.Write(0, 4);
    b.Write(0, 1);
    b.Write(0, 2);
  }
  b.Write(0, 6);   // one time setting
  b.Write(0, 16);
  b.Write(0, 6);   // one floor
  if (nFloor0Order) {
    b.Write(0, 16);  // of type 0
    b.Write((uint32_t)nFloor0Order, 8);
    b.Write(nRate > 65535 ? 65535 : nRate, 16);
    b.Write(256, 16);  // bark map
    b.Write(1, 6);     // amplitude bits
    b.Write(0, 8);
    b.Write(0, 4);     // one book: the first
    b.Write(0, 8);
  } else {
    b.Write(1, 16);  // of type 1
    b.Write(0, 5);   // no partitions
    b.Write(0, 2);   // multiplier 1
    b.Write(8, 4);   // range bits
  }
  b.Write(0, 6);   // one residue
  b.Write(0, 16);
  b.Write(0, 24 * 3);
  b.Write(0, 6);   // one classification
  b.Write(0, 8);   // by book 0
  b.Write(0, 4);   // no further stages
  b.Write(0, 6);   // one mapping
  b.Write(0, 16);
  b.Write(0, 4);   // one submap, no coupling, reserved bits
  b.Write(0, 24);  // the submap's time, floor and residue
  b.Write(0, 6);   // one mode
  b.Write(0, 1 + 16 + 16 + 8);
  b.Write(1, 1);
  link.strSetup = b.Bytes();
  PAGE audio{link.strHead, "\x01\x01", std::string(2, '\0')};
  audio.strHead[5] = 4;  // the stream's last page
  PutLE(&audio.strHead, 6, 128, 8);
  link.vAudio.push_back(audio);
  return link;
}

}  // namespace oggmake
