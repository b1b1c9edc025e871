#pragma once
// `wordlink play [--data DIR] [--save-dir DIR] [--size WxH] [--demo FILE]`:
// the game in a desktop window, in real time, with sound.
//   --data      resource folder (default: the build's resource folder)
//   --save-dir  the writable folder holding the save (default: the user's data
//               folder, $XDG_DATA_HOME/wordlink/ or ~/.local/share/wordlink/)
//   --size      the window's first size in pixels (default: phone-shaped, to fit
//               the screen); it can be resized at any time
//   --demo      plays a short list of inputs into the window instead of waiting
//               for a person (tests, recordings), one a line, `#` comments:
//                 wait SECONDS | click X Y (design points) | tap WIDGET (its
//                 centre) | key NAME (Escape, Y...) | shot FILE.png (the
//                 window's pixels after the next frame) | quit
//               and quits after the last one (exit 1 when a tap finds no
//               such widget on screen).
// The desktop host (host::DesktopAnswers) shows the game's waiting requests
// on a band at the foot of the window with their keys, and answers them from
// the keys: Y / N a purchase paid / failed, A / S an advert watched / skipped
// (a watched rewarded video pays), F a social login, R a reward at any time.
// The host's login answer comes by itself one second after the start, as a
// phone's host gives it. Every host call, each change of the waiting
// requests and each shot is printed on stdout as a JSON line, as `wordlink
// run` prints its log.
// Exit 0 when the player or the game quits; 2 without a display or for bad usage.
#include <string>

#include "cli/Commands.h"

namespace cli {
int runPlayCommand(const Args& args);
// The keys and the demo commands, for `wordlink play --help`.
std::string playHelp();
}
