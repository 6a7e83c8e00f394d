// The large project: the sample project's records, each table grown to the most
// rows that the editor's list for it allows, by copies of the sample's rows, plus
// 100 stages of 64 x 64 cells with 100 placed enemies each and the largest world
// map. Lists inside a row (categories, slots, frames, rules, actions) keep the
// sample's sizes, so the files grow the way a big game grows: by more rows.
#include "bench/large_project.h"

#include "model/globals.h"
#include "tools/make_sample/sample_project.h"

namespace {

// Most rows of a database list; a table whose row 0 is reserved and never shown
// holds one row more.
const int kListRows = 999;
const int kSkillTypes = 16;
const int kElements = 99;       // shown elements; row 0 is reserved
const int kWorldEvents = 99;    // placed world events and the world-event palette
const int kWorldWidth = 200;    // the largest world map
const int kWorldHeight = 150;
const int kStages = 100;
const int kStageSize = 64;
const int kStageEnemies = 100;
const int kEndConds = 4;        // victory, defeat and rule lines, each
// The stage's event and position-group lists allow 999 and 99 entries; a map of
// 64 x 64 cells with a few dozen events and ten groups is already a generous stage.
const int kStageEvents = 32;
const int kStageGroups = 10;

// Appends copies of the rows from nFirst on, in turn, until the table holds nRows.
template <class T>
void Grow(VECTOR_CLASS<T>* lpTable, int nRows, int nFirst) {
  int nSample = lpTable->Size() - nFirst;
  for (int i = lpTable->Size(); i < nRows; ++i) lpTable->PushBack(lpTable->At(nFirst + (i - nFirst) % nSample));
}

void GrowTables() {
  Grow(&g_System.m_vElem, 1 + kElements, 1);

  cDatabase& db = g_Database;
  Grow(&db.m_CompatiTypes, 1 + kListRows, 1);
  Grow(&db.m_PartyVals, 1 + kListRows, 1);
  Grow(&db.m_CharaAnims, 1 + kListRows, 1);
  Grow(&db.m_EffectAnims, 1 + kListRows, 1);
  Grow(&db.m_Pictures, 1 + kListRows, 1);
  Grow(&db.m_Backs, 1 + kListRows, 1);
  Grow(&db.m_Sounds, 1 + kListRows, 1);
  Grow(&db.m_Bgms, 1 + kListRows, 1);
  Grow(&db.m_Helps, kListRows, 0);

  Grow(&g_LandList, kListRows, 0);
  for (int i = 0; i < g_LandList.Size(); ++i) g_LandList[i].m_nIndex = i;

  Grow(&g_SkillLists, kSkillTypes, 0);
  for (cSkillList& type : g_SkillLists) Grow(&type.m_Skills, 1 + kListRows, 1);
  NumberSkillLists(&g_SkillLists);

  Grow(&g_ClassList, 1 + kListRows, 1);
  for (int i = 0; i < g_ClassList.Size(); ++i) g_ClassList[i].m_nNo = i;
  int nSampleAllies = g_FriendList.Size();
  Grow(&g_FriendList, 1 + kListRows, 1);
  for (int i = 0; i < g_FriendList.Size(); ++i) {
    g_FriendList[i].m_nNo = i;
    if (i >= nSampleAllies) g_FriendList[i].m_bLeader = 0;
  }
  Grow(&g_EnemyList, 1 + kListRows, 1);
  for (int i = 0; i < g_EnemyList.Size(); ++i) g_EnemyList[i].m_nNo = i;

  for (int i = 1; i < g_GValList.Size(); ++i)
    if (g_GValList[i].m_strName.empty()) FormatString(&g_GValList[i].m_strName, "変数%03d", i);
  Grow(&g_MoveAITemplateList, kListRows, 0);
}

std::string StagePath(int nStage) {
  std::string strPath;
  if (nStage == 1) return g_ProjectPaths[PP_DEFAULT_STAGE];
  return FormatString(&strPath, "data\\stg\\Stage%03d.stg2", nStage);
}

void BuildStage(int nStage) {
  cStage& s = g_Stage;
  s.InitDefault();
  FormatString(&s.m_strName, "ステージ%03d", nStage);
  s.Resize(kStageSize, kStageSize);
  for (int y = 0; y < kStageSize; ++y)
    for (int x = 0; x < kStageSize; ++x) s.m_Chips[(y << s.m_nRowShift) + x] = (x / 3 + y / 5 * 7 + nStage) % g_LandList.Size();

  s.m_GroupPos.Clear();
  s.m_GroupPos.PushBack(sample::Group("出撃位置", {{28, 58}, {29, 58}, {30, 58}, {31, 58}, {32, 58}, {33, 58}}));
  for (int g = 1; g < kStageGroups; ++g) {
    int x = g * 6, y = 2;
    s.m_GroupPos.PushBack(sample::Group("拠点", {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}}));
  }
  s.m_nStartGroupPos = 0;

  const int nEnemyRows = g_EnemyList.Size() - 1;
  for (int k = 0; k < kStageEnemies; ++k) {
    VECTOR_CLASS<cMoveAI> rules =
        k % 3 == 0 ? sample::ChargeRules() : k % 3 == 1 ? sample::GuardRules() : sample::AmbushRules();
    sample::PutEnemy(1 + (nStage * 37 + k) % nEnemyRows, 2 + k % 10 * 6, 6 + k / 10 * 5, rules, k == 0 ? 1 : 0);
  }

  sample::PutEvent(sample::OpeningEvent("敵の大軍が現れた！\r\n全ての敵を倒そう。"), 63, 63);
  sample::PutEvent(sample::VictoryByRout(), 62, 63);
  sample::PutEvent(sample::Defeat(), 61, 63);
  for (int k = 3; k < kStageEvents; ++k) {
    int x = (k - 3) * 2, y = 61;
    if (k % 2)
      sample::PutEvent(sample::TreasureChest(100 * k), x, y);
    else
      sample::PutEvent(sample::Signpost("この先、敵の砦。\r\n油断するな。"), x, y);
  }

  for (int k = 0; k < kEndConds; ++k) {
    s.m_WinConds.PushBack(sample::Cond(0, "敵を全て倒す"));
    s.m_LoseConds.PushBack(sample::Cond(1, "リーダーが倒れる"));
    s.m_OtherConds.PushBack(sample::Cond(3, "拠点は守りに適している", 0, 1 + k));
  }
  s.m_nRewardPtVal = 1;
  s.m_nReward = 100 * nStage;
  s.m_nRewardTurnCut = 10;
  s.m_nBack = 6;
  s.m_nBgm = 3;
  std::string strPath = StagePath(nStage);
  sample::Check(s.SaveToFile(strPath.c_str()), strPath.c_str());
}

// The sample's world map tiled over the largest size; two stage pages per event,
// the second open once the first stage is cleared.
void BuildWorldMap() {
  sample::BuildWorldMap();
  cWorldMap& w = g_WorldMap;
  Grow(&w.m_WorldChips, kListRows, 0);
  for (int i = 0; i < w.m_WorldChips.Size(); ++i) w.m_WorldChips[i].m_nNo = i;
  int nOldWidth = w.m_nWidth, nOldHeight = w.m_nHeight;
  w.Resize(kWorldWidth, kWorldHeight);
  for (int y = 0; y < kWorldHeight; ++y)
    for (int x = 0; x < kWorldWidth; ++x)
      w.m_Chips[(y << w.m_nRowShift) + x] = w.m_Chips[((y % nOldHeight) << w.m_nRowShift) + x % nOldWidth];

  w.m_Events.Clear();
  for (int e = 0; e < kStages / 2; ++e) {
    int nFirst = 2 * e + 1, nSecond = 2 * e + 2;
    std::string strFirst = StagePath(nFirst), strSecond = StagePath(nSecond), strName;
    FormatString(&strName, "砦%02d", e + 1);
    cWorldEvent ev = sample::WorldEvent(strName.c_str(), WEVENT_STAGE, 0, nFirst, "ステージ", strFirst.c_str(), 0);
    cWorldEvent next = sample::WorldEvent("", WEVENT_STAGE, 0, nSecond, "ステージ", strSecond.c_str(), nFirst);
    ev.m_Pages.PushBack(next.m_Pages[0]);
    w.PutEventAt(ev, 10 + e % 10 * 18, 10 + e / 10 * 25);
  }
  Grow(&w.m_EventPalette, kWorldEvents, 0);
}

}  // namespace

int MakeLargeProject(std::vector<std::string>* lpStagePaths) {
  sample::g_bFailed = 0;
  sample::MakeFolders();
  sample::BuildTables();
  GrowTables();
  sample::SaveTables();
  sample::BuildPalettes();
  Grow(&g_EventPalette, kListRows, 0);
  Grow(&g_EventActionPalette, kListRows, 0);
  sample::SavePalettes();
  lpStagePaths->clear();
  for (int nStage = 1; nStage <= kStages; ++nStage) {
    BuildStage(nStage);
    lpStagePaths->push_back(StagePath(nStage));
  }
  BuildWorldMap();
  sample::SaveWorldMap();
  sample::WriteSystemIni();
  return !sample::g_bFailed;
}
