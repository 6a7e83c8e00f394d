// Graphic picker: one cell of a whole sheet, chosen with a click.
#pragma once

#define IDD_SELECTGRAPHIC 213
#define IDC_SELECTGRAPHIC_PICTURE 1075
