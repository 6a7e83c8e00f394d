// The event palette (template 166, modeless): the event templates of
// g_EventPalette. The chosen template is the stage editor's brush in event mode;
// the palette inserts, edits (in the event settings dialog), deletes, cuts,
// copies and pastes templates and sets their count.
#pragma once
#include "editor/palettewnd.h"
#include "model/event.h"

class DLG_EVENT : public EVENT_PALETTE_CLASS<cEvent> {
 public:
  DLG_EVENT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The current line becomes the brush.
  void UpdateBrush();

 private:
  int EditTemplate();
  void OnLineChosen() override;
  void Edit() override;
  // Space and F5 go on to the stage editor.
  int OnPaletteKey(WPARAM wParam, LPARAM lParam) override;
  void Insert();
  void SetCount();
};

// A "data\EventPlt.dat" the project load could not read (its default palette took
// its place): the file moved aside under a new name, before any save of the palette
// can write over it; if it cannot be moved, the palette is not saved this run.
// Once, after the project load.
void SetAsideUnreadEventPalette();
// The box that names the unread file and where its bytes are, owned by hOwner;
// nothing when the file was read or is missing. Once, when the main window shows.
void TellUnreadEventPalette(HWND hOwner);
// Whether the palette's file must not be written this run.
bool EventPaletteFileHeld();
