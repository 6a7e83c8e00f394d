// The game's account of the memory it holds, for the memory benchmark
// (bench/game_memory.py): a test switch, off in normal play.
//
// SKARN_MEMORY_ACCOUNT names a file. Then the game makes two events; setting the
// ask event makes the game thread, at its next frame's end (DDPresent), write the
// account to that file and set the done event. The account has a line for each picture
// that owns a texture or waits for its first use (its size, its texture's, where
// its pixels are and their bytes), for each font's glyph sheets, each sound buffer,
// the music's buffers and each table file, then the totals: what is held in the
// process's own memory, what the device holds, and their sum.
#pragma once

inline constexpr char kMemoryAccountAskEvent[] = "Skarnholt2_Game_MemoryAccount";
inline constexpr char kMemoryAccountDoneEvent[] = "Skarnholt2_Game_MemoryAccountDone";

// Game thread, at a frame's end: the account when it has been asked for.
void AnswerMemoryAccount();
