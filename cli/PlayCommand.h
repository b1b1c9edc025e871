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
//                 wait SECONDS | click X Y (design points) | key NAME (Escape, Y...)
//                 shot FILE.png (the window's pixels after the next frame) | quit
//               and quits after the last one.
// The desktop host answers the game's requests from keys: it names the open
// request in the window's title (and on stdout), Y / N answer a purchase, A / S
// an advert (watched / skipped), F a social login. The host's login answer comes
// by itself one second after the start, as a phone's host gives it. Every host
// call is printed on stdout as a JSON line, as `wordlink run` prints it.
// Exit 0 when the player or the game quits; 2 without a display or for bad usage.
#include "cli/Commands.h"

namespace cli {
int runPlayCommand(const Args& args);
}
