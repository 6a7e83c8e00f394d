#include "tests/kit/globals_scope.h"

#include "framework/dib.h"
#include "model/globals.h"
#include "model/ini.h"

namespace kit {

namespace {

// A copy of one global, written back when it goes.
template <class T>
class Kept {
 public:
  explicit Kept(T& global) : m_lpGlobal(&global), m_Value(global) {}
  ~Kept() { *m_lpGlobal = m_Value; }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;

 private:
  T* m_lpGlobal;
  T m_Value;
};

}  // namespace

// Every table of globals.h, the switches that loading and normalisation read, and
// the transparent colour the loaders set from the system settings.
struct GlobalTablesScope::Saved {
  Kept<cDatabase> m_Database{g_Database};
  Kept<VECTOR_CLASS<cSkillList>> m_SkillLists{g_SkillLists};
  Kept<cSystem> m_System{g_System};
  Kept<cSystemIniSettings> m_SystemIni{g_SystemIni};
  Kept<VECTOR_CLASS<cLand>> m_Lands{g_LandList};
  Kept<VECTOR_CLASS<cGValInfo>> m_GVals{g_GValList};
  Kept<VECTOR_CLASS<cClass>> m_Classes{g_ClassList};
  Kept<VECTOR_CLASS<cFriend>> m_Friends{g_FriendList};
  Kept<int> m_bFriendsLoaded{g_bFriendListLoaded};
  Kept<VECTOR_CLASS<cEnemy>> m_Enemies{g_EnemyList};
  Kept<VECTOR_CLASS<cMoveAITemplate>> m_MoveAITemplates{g_MoveAITemplateList};
  Kept<cStage> m_Stage{g_Stage};
  Kept<cWorldMap> m_WorldMap{g_WorldMap};
  Kept<cEvent> m_StartEvent{g_StartEvent};
  Kept<VECTOR_CLASS<cEvent>> m_EventPalette{g_EventPalette};
  Kept<VECTOR_CLASS<cEventActPlt>> m_ActionPalette{g_EventActionPalette};
  Kept<cEditConfig> m_EditConfig{g_EditConfig};
  Kept<cPropSheetSize> m_SheetSize{g_PropSheetSize};
  Kept<cTestPlay> m_TestPlay{g_TestPlaySettings};
  Kept<int> m_bKeepEnemyIndex{g_KeepPlacedEnemyIndex};
  Kept<unsigned> m_nFileVersion{g_FileVersion};
  Kept<int> m_bFileTooNew{g_FileTooNew};
  Kept<int> m_bFixAfterLoad{g_FixAfterLoad};
  Kept<RGBQUAD> m_Transparent{g_TransparentColor};
};

GlobalTablesScope::GlobalTablesScope() : m_lpSaved(new Saved) {}

GlobalTablesScope::~GlobalTablesScope() = default;

}  // namespace kit
