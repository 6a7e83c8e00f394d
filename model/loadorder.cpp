#include "model/loadorder.h"

#include "base/log.h"
#include "base/path.h"
#include "model/globals.h"
#include "model/ini.h"

namespace {

template <class T, T* lpTarget>
void Reset() {
  *lpTarget = T();
}

template <class T, VECTOR_CLASS<T>* lpList, int nPath>
int LoadList() {
  return LoadVectorFile(lpList, g_ProjectPaths[nPath]);
}

template <class T, T* lpRecord, int nPath>
int LoadRecord() {
  return LoadRecordFile(lpRecord, g_ProjectPaths[nPath]);
}

// Each record's position field takes its position.
template <class T>
void Number(VECTOR_CLASS<T>* lpList, int T::*lpNumber) {
  for (int i = 0; i < lpList->Size(); ++i) (*lpList)[i].*lpNumber = i;
}

// The editor keeps exactly GVAL_COUNT names, read or not.
int LoadGValNames() {
  g_bGValLoaded = LoadVectorFile(&g_GValList, g_ProjectPaths[PP_GVAL_INFO]);
  FitGValList(&g_GValList);
  return g_bGValLoaded;
}

int LoadDatabase() { return g_Database.LoadAll(); }

std::vector<std::string> DatabaseFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < DB_TABLE_COUNT; ++i) files.push_back(cDatabase::TablePath(i));
  return files;
}

int LoadSkillTypes() { return LoadSkillLists(g_ProjectPaths[PP_SKILL]); }

// Older projects kept the test-play settings in the editor settings.
int LoadTestPlaySettings() {
  if (LoadRecordFile(&g_TestPlaySettings, g_ProjectPaths[PP_TESTPLAY])) return 1;
  if (g_FileVersion >= 221) return 0;
  g_TestPlaySettings.Clear();
  g_TestPlaySettings.m_bAutoFind = g_EditConfig.m_bOldAutoFind;
  g_TestPlaySettings.m_nTraining = 2;
  g_TestPlaySettings.m_strGamePath = g_EditConfig.m_strOldGamePath;
  return 0;
}

int LoadDefaultStage() { return LoadRecordFile(&g_Stage, g_EditConfig.m_strDefaultStage.c_str()); }

std::vector<std::string> DefaultStageFiles() { return {g_EditConfig.m_strDefaultStage}; }

// A palette that is not read becomes one default event, then the spare palette
// file's events. Only a file there that could not be read is news to the author: a
// missing one is a first start, and a folder holds no palette of the author's.
int LoadEventPalette() {
  g_bEventPaletteUnread = 0;
  if (LoadVectorFile(&g_EventPalette, g_ProjectPaths[PP_EVENT_PALETTE])) return 1;
  g_bEventPaletteUnread = IsFileAt(g_ProjectPaths[PP_EVENT_PALETTE]);
  g_EventPalette.Clear();
  cEvent ev;
  ev.m_strName = "デフォルト";
  g_EventPalette.PushBack(ev);
  LoadVectorFile(&g_EventPalette, "data\\plt\\default.plt");
  return 0;
}

// The game numbers what it loads, and fits every character to its class.
int LoadLandsNumbered() {
  if (!LoadVectorFile(&g_LandList, g_ProjectPaths[PP_LAND])) return 0;
  Number(&g_LandList, &cLand::m_nIndex);
  return 1;
}

int LoadClassesNumbered() {
  if (!LoadVectorFile(&g_ClassList, g_ProjectPaths[PP_CLASS])) return 0;
  Number(&g_ClassList, &cClass::m_nNo);
  return 1;
}

// Record 0 holds no character and takes no class.
template <class T, VECTOR_CLASS<T>* lpList, int nPath>
int LoadCharactersFitted() {
  if (!LoadVectorFile(lpList, g_ProjectPaths[nPath])) return 0;
  if (lpList->Size()) (*lpList)[0].m_nClass = 0;
  Number<T>(lpList, &T::m_nNo);
  for (T& chara : *lpList) chara.ApplyClass(false);
  return 1;
}

int LoadAlliesFitted() {
  if (!LoadCharactersFitted<cFriend, &g_FriendList, PP_FRIEND>()) return 0;
  g_bFriendListLoaded = 1;
  return 1;
}

void ResetAllies() {
  g_FriendList = VECTOR_CLASS<cFriend>();
  g_bFriendListLoaded = 0;
}

// Read over the defaults of the keys System.dat lists; a file that fails leaves
// the defaults.
int LoadSystemIniSettings() { return LoadSystemIni(kSystemIniPath, &g_SystemIni, &g_System.m_vIni); }

const LOAD_STEP kGValNames = {g_ProjectPaths[PP_GVAL_INFO], LOAD_NEEDED, LoadGValNames,
                              Reset<VECTOR_CLASS<cGValInfo>, &g_GValList>, nullptr};
const LOAD_STEP kDatabase = {"data\\database", LOAD_SELF_SHOWN, LoadDatabase, Reset<cDatabase, &g_Database>,
                             DatabaseFiles};
const LOAD_STEP kSystem = {g_ProjectPaths[PP_SYSTEM], LOAD_NEEDED, LoadRecord<cSystem, &g_System, PP_SYSTEM>,
                           Reset<cSystem, &g_System>, nullptr};
const LOAD_STEP kSkillTypes = {g_ProjectPaths[PP_SKILL], LOAD_NEEDED, LoadSkillTypes,
                               Reset<VECTOR_CLASS<cSkillList>, &g_SkillLists>, nullptr};
const LOAD_STEP kWorldMap = {g_ProjectPaths[PP_WORLDMAP], LOAD_NEEDED,
                             LoadRecord<cWorldMap, &g_WorldMap, PP_WORLDMAP>, Reset<cWorldMap, &g_WorldMap>, nullptr};
const LOAD_STEP kStartEvent = {g_ProjectPaths[PP_START_EVENT], LOAD_NEEDED,
                               LoadRecord<cEvent, &g_StartEvent, PP_START_EVENT>, Reset<cEvent, &g_StartEvent>,
                               nullptr};

template <class T, VECTOR_CLASS<T>* lpList, int nPath>
LOAD_STEP ListStep(int nFailure) {
  return {g_ProjectPaths[nPath], nFailure, LoadList<T, lpList, nPath>, Reset<VECTOR_CLASS<T>, lpList>, nullptr};
}

}  // namespace

const std::vector<LOAD_STEP> g_EditorLoadOrder = {
    kGValNames,
    kDatabase,
    kSystem,
    {g_ProjectPaths[PP_TESTPLAY], LOAD_OPTIONAL, LoadTestPlaySettings, Reset<cTestPlay, &g_TestPlaySettings>,
     nullptr},
    ListStep<cLand, &g_LandList, PP_LAND>(LOAD_NEEDED),
    kSkillTypes,
    ListStep<cClass, &g_ClassList, PP_CLASS>(LOAD_NEEDED),
    ListStep<cFriend, &g_FriendList, PP_FRIEND>(LOAD_NEEDED),
    ListStep<cEnemy, &g_EnemyList, PP_ENEMY>(LOAD_NEEDED),
    {g_ProjectPaths[PP_DEFAULT_STAGE], LOAD_OPTIONAL, LoadDefaultStage, Reset<cStage, &g_Stage>, DefaultStageFiles},
    ListStep<cMoveAITemplate, &g_MoveAITemplateList, PP_MOVEAI_TEMPLATE>(LOAD_NEEDED),
    {g_ProjectPaths[PP_EVENT_PALETTE], LOAD_OPTIONAL, LoadEventPalette, Reset<VECTOR_CLASS<cEvent>, &g_EventPalette>,
     nullptr},
    ListStep<cEventActPlt, &g_EventActionPalette, PP_EVENT_ACTION_PALETTE>(LOAD_NEEDED),
    kWorldMap,
    kStartEvent,
};

const std::vector<LOAD_STEP> g_GameSettingsLoadOrder = {
    kDatabase,
    kSystem,
    {kSystemIniPath, LOAD_WARNED, LoadSystemIniSettings, Reset<cSystemIniSettings, &g_SystemIni>, nullptr},
};

const std::vector<LOAD_STEP> g_GameTablesLoadOrder = {
    ListStep<cGValInfo, &g_GValList, PP_GVAL_INFO>(LOAD_OPTIONAL),
    {g_ProjectPaths[PP_LAND], LOAD_NEEDED, LoadLandsNumbered, Reset<VECTOR_CLASS<cLand>, &g_LandList>, nullptr},
    kSkillTypes,
    {g_ProjectPaths[PP_CLASS], LOAD_NEEDED, LoadClassesNumbered, Reset<VECTOR_CLASS<cClass>, &g_ClassList>, nullptr},
    {g_ProjectPaths[PP_FRIEND], LOAD_NEEDED, LoadAlliesFitted, ResetAllies, nullptr},
    {g_ProjectPaths[PP_ENEMY], LOAD_NEEDED, LoadCharactersFitted<cEnemy, &g_EnemyList, PP_ENEMY>,
     Reset<VECTOR_CLASS<cEnemy>, &g_EnemyList>, nullptr},
    kWorldMap,
    kStartEvent,
};

int RunLoadSteps(const std::vector<LOAD_STEP>& steps, int bKeepGoing, void (*lpfnShowFailure)(const char* lpFile),
                 bool (*lpfnAfterEach)()) {
  DATA_FILE_RUN run;
  for (const LOAD_STEP& step : steps) {
    if (!step.lpfnLoad() && step.nFailure != LOAD_OPTIONAL) {
      if (step.nFailure == LOAD_SELF_SHOWN) return 0;
      if (lpfnShowFailure) lpfnShowFailure(step.lpFile);
      if (!bKeepGoing && step.nFailure == LOAD_NEEDED) return 0;
    }
    if (lpfnAfterEach && !lpfnAfterEach()) return 0;
  }
  return 1;
}

std::vector<std::string> LoadStepFiles(const LOAD_STEP& step) {
  return step.lpfnFiles ? step.lpfnFiles() : std::vector<std::string>{step.lpFile};
}

int SettleProjectTables(std::unique_ptr<FILE_SET_LOCK>* lpHold) {
  const FILE_SET& set = ProjectTableSet();
  std::string strNotePath = set.strFolder + kReplaceNote;
  SETTLE_FAILURE failure;
  // A replace that begins between the settle and the hold and is cut short leaves
  // its note: the tables are settled again.
  for (int nTry = 0; nTry < 2; ++nTry) {
    if (!SettleFileSet(set, 1, &failure)) break;
    lpHold->reset(new FILE_SET_LOCK(set.strFolder, FILE_SET_READ));
    failure.bBusy = (*lpHold)->Busy();
    if (failure.bBusy) break;
    if (nTry == 1 || GetFileAttributesA(strNotePath.c_str()) == INVALID_FILE_ATTRIBUTES) return 1;
    lpHold->reset();
  }
  lpHold->reset();
  ReportLogError("%s", SettleFailureText(set, failure).c_str());
  return 0;
}
