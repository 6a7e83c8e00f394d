#include "audio/vox/oggdecode.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

namespace {

const int kMaxChannels = 255;
const int kLeft = 0, kRight = 1, kBoth = 2;

// The decoding work a second of music may take, each bound a small part of a
// second of one core (measured at -O2 on this kind of machine): a set-up built
// again costs about 60 ns an entry of its books (their codewords sorted), 5 ns a
// value and 70 ns a value of its residues' decode maps (each row allocated), and
// a pass may spend 50 ms a second of its music on them; floor 0 costs about half
// a nanosecond for each order of each channel's sample, the rest of the decoding
// about 7 ns a channel's sample. An encoder's tunes stay far below: a stereo link
// of 44.1 kHz builds some 20,000 entries and 62,810 values, once for a chain of
// one encoder's links.
const double kEntryNs = 60.0, kValueNs = 5.0, kMapValueNs = 70.0;
const double kSetupNsPerSecond = 50000000.0;
const double kFloor0PerSecond = 60000000.0;
const double kChannelSamplesPerSecond = 8000000.0;

// Where channel c of n lies in Vorbis's channel order, for the mix-down to two.
int ChannelSide(int c, int n) {
  static const char* const kOrders[] = {"021", "0101", "02101", "021012", "0210122", "02101012"};
  if (n >= 3 && n <= 8) return kOrders[n - 3][c] - '0';
  return c % 2;
}

}  // namespace

short cOggDecoder::ToShort(float f) {
  float g = f * 32767.0f;
  if (g != g) return 0;
  return g >= 32767.0f ? 32767 : g <= -32768.0f ? -32768 : (short)g;
}

bool cOggSource::SeekTarget(long long nPos, long long nEnd, long long nOffset, int nWhence, long long* lpTo) {
  long long nBase = nWhence == SEEK_SET ? 0 : nWhence == SEEK_CUR ? nPos : nEnd;
  if (nWhence != SEEK_SET && nWhence != SEEK_CUR && nWhence != SEEK_END) return false;
  if (nEnd > kMaxOffset) nEnd = kMaxOffset;
  if (nBase < 0 || nBase > nEnd || nOffset < -nBase || nOffset > nEnd - nBase) return false;
  *lpTo = nBase + nOffset;
  return true;
}

namespace {

// Bytes in memory, for the fuzzing harness and the tests.
class cOggBytes final : public cOggSource {
 public:
  cOggBytes(unsigned char* lpBytes, size_t nSize) : m_lpBytes(lpBytes), m_nSize(nSize) {}
  ~cOggBytes() override { free(m_lpBytes); }
  bool Read(void* lpDest, size_t nBytes, size_t* lpRead) override {
    size_t n = m_nSize - m_nPos < nBytes ? m_nSize - m_nPos : nBytes;
    memcpy(lpDest, m_lpBytes + m_nPos, n);
    m_nPos += n;
    *lpRead = n;
    return true;
  }
  bool Seek(long long nOffset, int nWhence) override {
    long long nTo = 0;
    if (!SeekTarget((long long)m_nPos, (long long)m_nSize, nOffset, nWhence, &nTo)) return false;
    m_nPos = (size_t)nTo;
    return true;
  }
  long long Tell() const override { return (long long)m_nPos; }

 private:
  unsigned char* m_lpBytes;
  size_t m_nSize;
  size_t m_nPos = 0;
};

}  // namespace

// The decoder's callbacks over its source. A read that fails sets errno, which
// tells the decoder a failure from the end of the bytes.
size_t cOggDecoder::ReadProc(void* lpDest, size_t nSize, size_t nCount, void* lpSource) {
  cOggSource* p = static_cast<cOggDecoder*>(lpSource)->m_lpSource;
  if (nSize == 0) return 0;
  if (nCount > (size_t)-1 / nSize) nCount = (size_t)-1 / nSize;
  size_t nRead = 0;
  if (!p->Read(lpDest, nCount * nSize, &nRead)) {
    errno = EIO;
    return 0;
  }
  return nRead / nSize;
}

int cOggDecoder::SeekProc(void* lpSource, ogg_int64_t nOffset, int nWhence) {
  return static_cast<cOggDecoder*>(lpSource)->m_lpSource->Seek(nOffset, nWhence) ? 0 : -1;
}

long cOggDecoder::TellProc(void* lpSource) { return (long)static_cast<cOggDecoder*>(lpSource)->m_lpSource->Tell(); }

cOggSource* cOggSource::FromBytes(unsigned char* lpBytes, size_t nSize) {
  cOggBytes* lpSource = nullptr;
  if (lpBytes && nSize <= (size_t)kMaxOffset) lpSource = new (std::nothrow) cOggBytes(lpBytes, nSize);
  if (!lpSource) free(lpBytes);
  return lpSource;
}

bool cOggDecoder::Open(unsigned char* lpBytes, size_t nSize) { return Open(cOggSource::FromBytes(lpBytes, nSize)); }

void cOggDecoder::SetReason(const char* lpFormat, ...) {
  va_list args;
  va_start(args, lpFormat);
  vsnprintf(m_szReason, sizeof(m_szReason), lpFormat, args);
  va_end(args);
}

// The links against the output's rate and the bounds of decoding work.
bool cOggDecoder::CheckLinks() {
  long nLinks = ov_streams(&m_File);
  vorbis_info* lpFirst = ov_info(&m_File, 0);
  double dSeconds = 0.0, dRebuilt = 0.0;
  int nMost = 0;
  for (long i = 0; i < nLinks; ++i) {
    vorbis_info* lpLink = ov_info(&m_File, (int)i);
    const ov_link_cost& cost = m_File.link_costs[i];
    if (lpLink->channels < 1 || lpLink->channels > kMaxChannels || lpLink->rate < 1 || lpLink->rate > 0x7FFFFFFF) {
      SetReason("リンク %ld のチャンネル数 %d かサンプリングレート %ld が扱えません", i + 1, lpLink->channels,
                lpLink->rate);
      return false;
    }
    if (lpLink->rate != lpFirst->rate) {
      SetReason("リンク %ld のサンプリングレート %ld Hz が最初のリンクの %ld Hz と違います (出力は一つのレートです)",
                i + 1, lpLink->rate, lpFirst->rate);
      return false;
    }
    double dRate = (double)lpLink->rate;
    if (dRate * lpLink->channels > kChannelSamplesPerSecond) {
      SetReason("リンク %ld の %d チャンネル x %ld Hz はデコードの上限 (毎秒 %.0f サンプル) を超えます", i + 1,
                lpLink->channels, lpLink->rate, kChannelSamplesPerSecond);
      return false;
    }
    if (dRate * lpLink->channels * cost.floor0_order > kFloor0PerSecond) {
      SetReason("リンク %ld のフロア 0 (次数 %ld x %d チャンネル x %ld Hz) はデコードの上限を超えます", i + 1,
                cost.floor0_order, lpLink->channels, lpLink->rate);
      return false;
    }
    // A pass builds the set-up of each link whose headers differ from those of
    // the link before it, the first link's again when the last one's differ.
    const ov_link_cost& before = m_File.link_costs[i ? i - 1 : nLinks - 1];
    if (nLinks > 1 && before.key != cost.key)
      dRebuilt += kEntryNs * cost.book_entries + kValueNs * cost.book_values + kMapValueNs * cost.map_values;
    ogg_int64_t nFrames = ov_pcm_total(&m_File, (int)i);
    if (nFrames > 0) dSeconds += (double)nFrames / dRate;
    if (lpLink->channels > nMost) nMost = lpLink->channels;
  }
  if (dRebuilt > kSetupNsPerSecond * dSeconds) {
    SetReason("リンクごとに違うセットアップの組み立てが %.1f 秒の音楽にデコードの上限を超えます (%ld リンク)", dSeconds,
              nLinks);
    return false;
  }
  m_nChannels = nMost > 2 ? 2 : nMost;
  m_nRate = (int)lpFirst->rate;
  return true;
}

// To the first link's audio, where the open left the stream: a pass from there
// gives the samples the reference decoder's own tools give.
bool cOggDecoder::Rewind() { return ov_raw_seek(&m_File, m_File.dataoffsets[0]) == 0; }

bool cOggDecoder::Open(cOggSource* lpSource) {
  Close();
  m_szReason[0] = 0;
  m_lpSource = lpSource;
  if (!lpSource) {
    SetReason("ファイルが開けません");
    return false;
  }
  ov_callbacks callbacks = {ReadProc, SeekProc, nullptr, TellProc};
  int nError = ov_open_callbacks(this, &m_File, nullptr, 0, callbacks);
  if (nError != 0) {
    int nKind = 0;
    long nLink = 0;
    ov_refusal(&nKind, &nLink);
    if (nKind == OV_REFUSED_SETUP)
      SetReason("リンク %ld のセットアップヘッダーがエンコーダーの作る範囲 (コードブック 128、エントリー 262,144、"
                "値 1,048,576、残差の表 1,048,576) を超えます", nLink + 1);
    else if (nKind == OV_REFUSED_LINKS)
      SetReason("リンクが 4,096 を超えます (つながった曲の数)");
    else if (nKind == OV_REFUSED_STREAMS)
      SetReason("リンク %ld のストリームが 64 を超えます", nLink + 1);
    else if (nKind == OV_REFUSED_HEADERS)
      SetReason("リンク %ld のヘッダーが壊れています", nLink + 1);
    else if (nError == OV_ENOTVORBIS)
      SetReason("Ogg Vorbis のファイルではありません");
    else if (nError == OV_EREAD)
      SetReason("ファイルが読めません");
    else if (nError == OV_EBADHEADER)
      SetReason("リンク 1 のヘッダーが壊れています");
    else
      SetReason("ヘッダーが読めません (%d)", nError);
    Close();
    return false;
  }
  m_bOpen = true;
  if (!CheckLinks()) {
    Close();
    return false;
  }
  // The first audio must decode: a stream whose decoding set-up fails is refused.
  float** lplpPcm = nullptr;
  int nLink = 0;
  long n;
  do n = ov_read_float(&m_File, &lplpPcm, 1, &nLink);
  while (n == OV_HOLE);
  if (n < 0 || !Rewind()) {
    SetReason("最初の音声がデコードできません");
    Close();
    return false;
  }
  return true;
}

void cOggDecoder::Close() {
  if (m_bOpen) ov_clear(&m_File);
  m_bOpen = m_bFailed = false;
  delete m_lpSource;
  m_lpSource = nullptr;
  m_nChannels = m_nRate = 0;
}

int cOggDecoder::Read(short* lpSamples, int nFrames, float fVolume) {
  if (!m_bOpen || m_bFailed) return 0;
  int nDone = 0;
  while (nDone < nFrames) {
    float** lplpPcm = nullptr;
    int nLink = 0;
    long n = ov_read_float(&m_File, &lplpPcm, nFrames - nDone, &nLink);
    if (n == OV_HOLE) continue;  // a damaged page was skipped
    if (n < 0) m_bFailed = true;
    if (n <= 0) break;
    vorbis_info* lpInfo = ov_info(&m_File, -1);  // a chained stream's links may differ
    int nIn = lpInfo ? lpInfo->channels : 0;
    if (nIn < 1) break;
    short* lpOut = lpSamples + nDone * m_nChannels;
    if (m_nChannels == 1) {
      for (long i = 0; i < n; ++i) lpOut[i] = ToShort(lplpPcm[0][i] * fVolume);
    } else if (nIn <= 2) {
      const float* lpRight = lplpPcm[nIn - 1];
      for (long i = 0; i < n; ++i) {
        lpOut[2 * i] = ToShort(lplpPcm[0][i] * fVolume);
        lpOut[2 * i + 1] = ToShort(lpRight[i] * fVolume);
      }
    } else {
      float fWeight[2] = {0.0f, 0.0f};
      for (int c = 0; c < nIn; ++c) {
        int nSide = ChannelSide(c, nIn);
        if (nSide != kRight) fWeight[0] += nSide == kBoth ? 0.5f : 1.0f;
        if (nSide != kLeft) fWeight[1] += nSide == kBoth ? 0.5f : 1.0f;
      }
      for (long i = 0; i < n; ++i) {
        float fMix[2] = {0.0f, 0.0f};
        for (int c = 0; c < nIn; ++c) {
          int nSide = ChannelSide(c, nIn);
          float f = lplpPcm[c][i] * (nSide == kBoth ? 0.5f : 1.0f);
          if (nSide != kRight) fMix[0] += f;
          if (nSide != kLeft) fMix[1] += f;
        }
        lpOut[2 * i] = ToShort(fMix[0] / fWeight[0] * fVolume);
        lpOut[2 * i + 1] = ToShort(fMix[1] / fWeight[1] * fVolume);
      }
    }
    nDone += (int)n;
  }
  return nDone;
}

bool cOggDecoder::SeekFrame(long long nFrame) {
  if (!m_bOpen || m_bFailed) return false;
  ogg_int64_t nTotal = ov_pcm_total(&m_File, -1);
  if (nTotal >= 0 && nFrame > nTotal) nFrame = nTotal;
  if (nFrame < 0) nFrame = 0;
  bool bDone = nFrame == 0 ? Rewind() : ov_pcm_seek(&m_File, nFrame) == 0;
  if (!bDone) m_bFailed = true;
  return bDone;
}
