#pragma once
// Ends the game state of the process as the end of the process would: the
// layouts on screen hide (releasing what their shows made), then the scenes
// (with their layouts and windows), then the registry and the window and
// layout managers, then the picture and armature caches. The files, the clock
// and the audio player stay. For the headless runner's restart and for tests;
// the running game never ends itself this way.
void EndGameProcessState();
