// Damaged and hostile files for the robustness tests: a file's inputs drawn with a
// fixed seed (cut at each length bucket, huge values at its counts and lengths and
// at its other numbers, other version or header words, random bytes), and the run
// that writes each input over the file, hands it to a loader and restores the file.
// No input may crash, index past a table (which closes the main window), take
// longer than kInputSeconds, or raise the peak working set more than kMemoryBound
// above where the run started.
//
// The normal run takes the first inputs of each kind. With SKARN_ROBUST_SECONDS set
// (tools/robust.sh) every kind keeps drawing further inputs of its sequence for its
// share of that many seconds.
#pragma once
#include <windows.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace robust {

const double kInputSeconds = 10.0;                       // per input; only a hang comes near it
const SIZE_T kMemoryBound = (SIZE_T)128 * 1024 * 1024;  // over the working set at the start

// A place that damage aims at: a count, a length or a header word.
struct FIELD {
  size_t nOffset;
  int nWidth;  // bytes; a variable-length MIDI quantity is as long as it was
  bool bBigEndian;
  bool bVarLen;
};

// One file and the places of its fields.
struct TARGET {
  std::string strFile;  // relative to the current folder
  std::string original;
  std::vector<FIELD> counts;   // counts and lengths
  std::vector<FIELD> numbers;  // other numbers
  std::vector<FIELD> headers;  // version or header words
};

// The description of an input and its bytes.
struct INPUT {
  std::string strWhat;
  std::string bytes;
};

// Input number n of a target: the kinds of damage in turn, each walking through
// its own sequence.
INPUT Damage(const TARGET& t, unsigned n, std::mt19937* lpGen);

// PNG chunk lengths and the header chunk; BMP sizes, offsets and header words.
void FindPngFields(TARGET* lpTarget);
void FindBmpFields(TARGET* lpTarget);

std::string Lower(std::string s);
// The bytes of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& strPath);

// A file with the counts and numbers that the data-file layer reads from it (a
// clean load of it must have run under NoteFields), and its version word when it
// has one.
TARGET DataFileTarget(const std::string& strFile, bool bVersionWord = true);
// Runs a clean load with the data-file layer noting where every file's fields lie.
void NoteFields(const std::function<void()>& load);

struct LOADER {
  const char* lpName;
  std::function<void(const TARGET& t)> load;
};

// A kind of input: its files, their loaders (taking turns by rounds of the kinds of
// damage, so that each damage meets each loader), and the inputs of the normal run.
struct KIND {
  const char* lpName;
  std::vector<TARGET> targets;
  std::vector<LOADER> loaders;
  unsigned nInputs;
  bool bPng;  // half of the inputs get valid check sums, so the damage reaches the decoder
};

// The report log from where the last call left off: the first line that tells of a
// bad index, or "".
class BadIndexLog {
 public:
  void Open(const std::string& strLog) {
    m_strLog = strLog;
    m_nRead = 0;
  }
  std::string NewLine();

 private:
  std::string m_strLog;
  long m_nRead = 0;
};

// What a call cost: the processor time of its thread, the time on the clock, and
// the largest rise of the process's working set over where it stood at the start
// (sampled every millisecond, and from the process's peak when that rose).
struct COST {
  double dProcessorSeconds;
  double dSeconds;
  SIZE_T nMemoryRise;
};
COST Measure(const std::function<void()>& fn);

// Runs the inputs of every kind in turn, in the current folder, and prints the
// count, time and slowest input of each kind. Message boxes are recorded away.
void RunKinds(const std::vector<KIND>& kinds, BadIndexLog* lpLog);

}  // namespace robust
