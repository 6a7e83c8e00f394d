// Release of the sound-effect table, with stand-in COM objects that note their release.
#include "audio/seentry.h"
#include "tests/guikit/guikit.h"

namespace {

std::vector<std::string> s_Released;

// Lays out like a COM object: the first three slots are those of IUnknown.
class FakeCom {
 public:
  explicit FakeCom(const char* lpName) : m_strName(lpName) {}
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) { return E_NOINTERFACE; }
  virtual ULONG STDMETHODCALLTYPE AddRef() { return 1; }
  virtual ULONG STDMETHODCALLTYPE Release() {
    s_Released.push_back(m_strName);
    return 0;
  }
  template <class T>
  T* As() {
    return reinterpret_cast<T*>(this);
  }

 private:
  std::string m_strName;
};

TEST(SeEntry, DSReleaseFreesDuplicatesFirstThenPrimaryAndDevice) {
  FakeCom a0("a0"), a1("a1"), a2("a2"), b0("b0"), primary("primary"), device("device");
  g_SeTable.Clear();
  g_SeTable.Resize(3);
  g_SeTable[0].m_lpBuffers = new IDirectSoundBuffer*[3]{a0.As<IDirectSoundBuffer>(), a1.As<IDirectSoundBuffer>(),
                                                         a2.As<IDirectSoundBuffer>()};
  g_SeTable[0].m_nBufferCount = 3;
  g_SeTable[1].m_lpBuffers = new IDirectSoundBuffer*[2]{b0.As<IDirectSoundBuffer>(), nullptr};
  g_SeTable[1].m_nBufferCount = 2;  // entry 2 has no buffers at all
  g_lpPrimaryBuffer = primary.As<IDirectSoundBuffer>();
  s_Released.clear();

  // DirectSound not up: nothing is touched.
  g_lpDirectSound = nullptr;
  g_SeTable[0].Release();
  DSRelease();
  EXPECT_TRUE(s_Released.empty());
  EXPECT_NE(nullptr, g_SeTable[0].m_lpBuffers);

  g_lpDirectSound = device.As<IDirectSound8>();
  DSRelease();
  EXPECT_EQ((std::vector<std::string>{"a1", "a2", "a0", "b0", "primary", "device"}), s_Released);
  for (SeEntry& e : g_SeTable) EXPECT_EQ(nullptr, e.m_lpBuffers);
  EXPECT_EQ(3, g_SeTable[0].m_nBufferCount) << "the count stays";
  EXPECT_EQ(nullptr, g_lpPrimaryBuffer);
  EXPECT_EQ(nullptr, g_lpDirectSound);

  // After DSRelease, and for an entry released twice, nothing more happens.
  s_Released.clear();
  DSRelease();
  g_lpDirectSound = device.As<IDirectSound8>();
  g_SeTable[0].Release();
  g_lpDirectSound = nullptr;
  EXPECT_TRUE(s_Released.empty());
  g_SeTable.Clear();
}

}  // namespace
