#include "audio/vox/oggdecode.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

namespace {

const int kMaxChannels = 255;
const int kLeft = 0, kRight = 1, kBoth = 2;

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

bool cOggDecoder::Open(unsigned char* lpBytes, size_t nSize) {
  cOggBytes* lpSource = nullptr;
  if (lpBytes && nSize <= (size_t)cOggSource::kMaxOffset) lpSource = new (std::nothrow) cOggBytes(lpBytes, nSize);
  if (!lpSource) free(lpBytes);
  return Open(lpSource);
}

bool cOggDecoder::Open(cOggSource* lpSource) {
  Close();
  m_lpSource = lpSource;
  if (!lpSource) return false;
  ov_callbacks callbacks = {ReadProc, SeekProc, nullptr, TellProc};
  if (ov_open_callbacks(this, &m_File, nullptr, 0, callbacks) != 0) {
    Close();
    return false;
  }
  m_bOpen = true;
  vorbis_info* lpInfo = ov_info(&m_File, -1);
  if (!lpInfo || lpInfo->channels < 1 || lpInfo->channels > kMaxChannels || lpInfo->rate < 1 ||
      lpInfo->rate > 0x7FFFFFFF) {
    Close();
    return false;
  }
  // The output keeps one rate: a chained stream whose links differ in it is refused.
  for (int i = 1; i < ov_streams(&m_File); ++i) {
    vorbis_info* lpLink = ov_info(&m_File, i);
    if (!lpLink || lpLink->rate != lpInfo->rate) {
      Close();
      return false;
    }
  }
  // The first audio must decode: a stream whose decoding set-up fails is refused.
  float** lplpPcm = nullptr;
  int nLink = 0;
  long n;
  do n = ov_read_float(&m_File, &lplpPcm, 1, &nLink);
  while (n == OV_HOLE);
  if (n < 0 || ov_raw_seek(&m_File, 0) != 0) {
    Close();
    return false;
  }
  m_nChannels = lpInfo->channels > 2 ? 2 : lpInfo->channels;
  m_nRate = (int)lpInfo->rate;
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
  int nResult = nFrame == 0 ? ov_raw_seek(&m_File, 0) : ov_pcm_seek(&m_File, nFrame);
  if (nResult != 0) m_bFailed = true;
  return nResult == 0;
}
