// The editor's one animation player. The animation pages of the database sheet
// and the skill sheet load it with the animation they show; whoever loaded it
// last owns what it plays. The idle step counts ticks, and the player advances at
// most once per tick however many pictures show it.
#pragma once
#include "model/animseq.h"
#include "model/dbtables.h"

extern cAnimSequencer g_AnimPreview;

// One step per frame (cell, display time), then a restart step; the player starts
// over at the first frame.
void SetCharaPreviewAnimation(const cCharaAnimPat& anim);
void SetPreviewAnimation(const cEffectAnimPat& anim);

// The cell to show now, advancing the player first when bAnimate is set and it
// has not advanced in this tick; 0 with nothing loaded.
int PreviewCell(int bAnimate);
// The idle step's tick.
void NextPreviewTick();
