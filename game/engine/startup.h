// The game's start-up steps, each a function that says what it loads, in the
// order the game runs them (InitGame, game/engine/startrun.h runs them): up to the
// title on the window thread until the window shows, then on the start-up worker;
// behind the title an item a pass of the game thread. The tables' hold is taken
// by the first step and let go once the steps up to the title are over.
#pragma once
#include <windows.h>

#include "game/engine/startrun.h"

// Up to the title: the project's folder and its tables' settle, the database,
// System.dat and System.ini (a file an item), the frame timing, the start-up's
// picture files looked for, the screen's depth, the drawing device, the window
// shown at its kept place, the title's pictures and the fonts, the input, the
// tables (a file an item), the game's name on the caption.
const int INIT_GAME_STEP_COUNT = 11;
extern const INIT_GAME_STEP g_InitGameSteps[INIT_GAME_STEP_COUNT];
// What the title does not show, set up once the title has faded in: the other
// start-up pictures (a picture and its views an item, in the start-up order, so the
// report names the missing ones in that order), the music manager and then the
// title's tune, the sound device and then an effect an item, the class textures a
// class an item. Their picture files are checked before the title shows. The music
// manager and the sound device are opened on the window thread.
const int LATER_START_STEP_COUNT = 4;
extern const LATER_START_STEP g_LaterStartSteps[LATER_START_STEP_COUNT];
// A start-up of the game's steps begins: how the window step shows the window; no
// later step has run.
void SetInitGameShow(int nCmdShow);
// The steps up to the title; once every step went well lpfnStartGame starts the
// game thread. True once every step went well and the game thread runs
// (g_GameStarted).
bool InitGame(int nCmdShow, bool (*lpfnStartGame)());
// Start-up, once the window shows: the display report, the transparent colour of
// the system data, the start-up pictures the title shows, the window skin in the
// party's colours and the five fonts. False when a picture or font fails.
bool LoadTitlePictures();
// The other start-up pictures: nGroup of LaterPictureGroupCount() groups, a picture
// with its views (the grey character sheet drawn with its slot). False when one fails.
int LaterPictureGroupCount();
bool LoadLaterPictureGroup(int nGroup);
