#pragma once
// The key shared by every protected file of the game (tables, config.ini, the save).
//
// It is a build setting (the CMake cache variable WORDLINK_FILE_KEY), not a literal
// in the code, so a build can be pointed at another key; the default is the key the
// shipped files were written with. A NUL-terminated text with static lifetime.
const char* GetFileKey();
