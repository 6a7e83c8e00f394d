#include "framework/ctrl_list.h"

unsigned CountSelected(const VECTOR_CLASS<int>& marks) {
  unsigned n = 0;
  for (int mark : marks)
    if (mark) ++n;
  return n;
}

const WPARAM g_ListCmdKeys[LIST_CMD_COUNT] = {'X', 'C', 'V', 'I', 'I', VK_DELETE, VK_DELETE};
const int g_ListCmdNeedsCtrl[LIST_CMD_COUNT] = {1, 1, 1, 1, 1, 0, 0};
const WORD g_ListDefaultKeyCmds[LIST_CMD_COUNT] = {40030, 40031, 40032, 40082, 40069, 40083, 40034};
const WORD g_ListDefaultMenuCmds[LIST_CMD_COUNT] = {40027, 40024, 40025, 0, 40070, 40081, 40029};

const LIST_COMMAND_SET g_ListCmdSetA = {
    {40030, 40031, 40032, 40082, 0, 40083, 0}, {40027, 40024, 40025, 0, 0, 40081, 0}, 170, 132};
const LIST_COMMAND_SET g_ListCmdSetB = {
    {40030, 40031, 40032, 0, 40069, 0, 40034}, {40027, 40024, 40025, 0, 40070, 0, 40029}, 116, 117};
const LIST_COMMAND_SET g_ListCmdSetC = {
    {40040, 40035, 40038, 0, 40071, 0, 40039}, {40075, 40076, 40077, 0, 40078, 0, 40079}, 169, 130};
const LIST_COMMAND_SET g_ListCmdSetD = {
    {40040, 40035, 40038, 40084, 0, 40085, 0}, {40075, 40076, 40077, 0, 0, 40086, 0}, 171, 133};
const LIST_COMMAND_SET g_ListCmdSetE = {
    {40101, 40093, 40098, 40104, 0, 40100, 0}, {40088, 40089, 40090, 0, 0, 40133, 0}, 177, 134};
const LIST_COMMAND_SET g_ListCmdSetF = {
    {40030, 40031, 40032, 40082, 40069, 40083, 40034}, {40027, 40024, 40025, 0, 40070, 40081, 40029}, 0, 0};
