// Records of the nine media and rule tables of the database (see model/database.h):
// compatibility types, party variables, character and effect animations, pictures,
// backgrounds, sound effects, music and help topics. Other records refer to a
// table entry by its row.
#pragma once
#include <windows.h>

#include <string>

#include "model/container.h"

// One influence entry of a compatibility type.
class cInfl : public cSerial {
 public:
  int m_nVersusType;  // row of the compatibility-type table this entry applies against
  int m_nKind;        // 0 hit rate, 1 critical rate, 2 damage
  int m_nOperator;    // 0..6: = + - * / remainder percent
  int m_nValue;

  cInfl();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

class cCompatiType : public cSerial {
 public:
  std::string m_strName;
  VECTOR_CLASS<cInfl> m_Infls;

  cCompatiType();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;

  // Drops the entries whose versus type is not a row of g_Database's table.
  void Normalize();
};

// A party variable; its value lives in common variable m_nCommonVar.
class cPtVal : public cSerial {
 public:
  std::string m_strName;
  std::string m_strUnit;
  int m_nCommonVar;
  int m_nMin;
  int m_nMax;
  int m_bShowStatus;
  int m_bShowSaveData;
  int* m_lpValue;  // bound by the game at run time; a 4-byte word written as 0

  cPtVal();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// One frame of a character animation.
class cCharaAnim : public cSerial {
 public:
  int m_nCell;
  int m_nTime;  // 1/60 s
  int m_bEffectStart;
  int m_nMoveX;
  int m_nMoveY;
  int m_bInstantMove;

  cCharaAnim();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// One frame of an effect animation.
class cEffectAnim : public cSerial {
 public:
  int m_nCell;
  int m_nTime;  // 1/60 s
  int m_nMoveX;
  int m_nMoveY;
  int m_bInstantMove;

  cEffectAnim();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
};

// A named animation: its frames in play order. The preview graphic is stored
// between the name and the frames.
template <class FRAME>
class cAnimPat : public cSerial {
 public:
  std::string m_strName;
  VECTOR_CLASS<FRAME> m_Frames;
  short m_nPreviewGraphic;

  cAnimPat() { InitDefault(); }
  void InitDefault() {
    Clear();
    m_Frames.PushBack(FRAME());
  }
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cAnimPat> f(nMode, this, lpOther, hFile, nVersion);
    f.String(&cAnimPat::m_strName);
    f.Short(&cAnimPat::m_nPreviewGraphic);
    f.Vector(&cAnimPat::m_Frames);
    return f.Result();
  }
};

class cCharaAnimPat : public cAnimPat<cCharaAnim> {};
class cEffectAnimPat : public cAnimPat<cEffectAnim> {};

class cEdPicture : public cSerial {
 public:
  std::string m_strName;
  int m_bNameFromFile;  // the page keeps the name equal to the file's name
  std::string m_strPath;

  cEdPicture();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

class cEdSound : public cSerial {
 public:
  std::string m_strName;
  std::string m_strPath;
  int m_bNameFromFile;

  cEdSound();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

class cEdBgm : public cSerial {
 public:
  std::string m_strName;
  int m_bNameFromFile;
  std::string m_strPath;
  int m_nVolume;  // percent; OGG Vorbis only

  cEdBgm();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// A background: laid-out map chips, an image or a colour.
class cEdBack : public cSerial {
 public:
  std::string m_strName;
  int m_nDisplayType;  // 0 map chips, 1 image, 2 colour
  int m_nChipWidth;
  int m_nChipHeight;
  std::string m_strPath;
  BYTE m_nTransR;
  BYTE m_nTransG;
  BYTE m_nTransB;
  double m_dScrollX;
  double m_dScrollY;

  cEdBack();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// One page of body text of a help topic.
class cEdHelpText : public cSerial {
 public:
  std::string m_strText;

  cEdHelpText();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

class cEdHelp : public cSerial {
 public:
  std::string m_strParent;
  std::string m_strHeading;
  VECTOR_CLASS<cEdHelpText> m_Texts;

  cEdHelp();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};
