// Item texts of the combo boxes that pick a skill in two steps (skill type, then
// skill) or an icon of the symbol sheet by number.
#pragma once
#include <string>

#include "framework/window.h"
#include "model/container.h"

// Lines of the skills 1 .. n - 1 of the type in the skill-type combo (type 0 while
// the dialog is not initialised); in an initialised dialog the skill combo gets
// them as its items, falling back to its first item when its value is past them.
void BuildSkillItemList(VECTOR_CLASS<std::string>* lpOut, DLG_CLASS* lpDlg, WORD nListComboId, WORD nSkillComboId);
// One line per skill type ("01 name", ...) and the skill lines of the given type;
// the skill combo's items are not refilled.
void BuildSkillItemListEx(VECTOR_CLASS<std::string>* lpListOut, VECTOR_CLASS<std::string>* lpSkillOut, int nList,
                          DLG_CLASS* lpDlg, WORD nSkillComboId);
// "0" .. "n - 1" for the n 16 x 16 icons of the symbol sheet.
void BuildSymbolNumberList(VECTOR_CLASS<std::string>* lpOut);
// Fills the picture's image with black and draws icon nSymbol of the symbol sheet
// over it, stretched to the picture's size, then shows it. Only black for an icon
// the sheet does not hold (a missing sheet or one narrower than an icon holds none).
void DrawSymbolPreview(CTRL_PICTURE_CLASS* lpPicture, int nSymbol);
