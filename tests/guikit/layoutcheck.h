// Layout check of a shown dialog or property page: what a user could not read.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace layoutcheck {

// The layout problems of the dialog hDlg, one readable line each (control ids and
// texts); empty when every control can be read:
// - a shown control that does not lie wholly inside the dialog's client area;
// - two shown controls that overlap (group boxes aside, and an up-down control
//   over its own buddy);
// - a group box whose caption or frame line crosses what a control shows (its
//   text, for a static text, check box or radio button; else the whole control);
// - a static text, check-box or radio caption that does not fit its control: its
//   width, and for a text that wraps (a word-wrapping static, a multi-line button)
//   the height of the wrapped lines.
// Texts are measured with GetTextExtentPoint32 and DrawText in the dialog's own
// font (WM_GETFONT). A dialog of another process has a font handle that means
// nothing here: its texts are measured in the font of dialog template nTemplateId of
// this program's resources, made as the dialog manager makes it, at nPoints points
// when that is not 0 (a sheet on a small screen builds its pages in a smaller font);
// a dialog of another process without a template id gives one problem line saying so.
std::vector<std::string> Problems(HWND hDlg, int nTemplateId = 0, int nPoints = 0);

// The problems as one text, a line each, for a test's failure message.
std::string Join(const std::vector<std::string>& vProblems);

}  // namespace layoutcheck
