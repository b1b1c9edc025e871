#pragma once
// The autoplay behind the script verb `autoplay N` and `wordlink run --autoplay
// N`: it plays levels as a player would, through touches only. On each level it
// drags across the ring's letters to spell every board word (in the level
// table's order), the first bonus words not found yet and one word that is not a
// word of the level, and checks each verdict in the player's bookkeeping (found
// words, bonus-word records, the sound). It taps through the windows that open
// (level complete, prize wheel, prize box, the prompts around play), cashes the
// prize box in when ten bonus words wait, and checks that the level was passed.
//
// Every 50 levels and at the end, it ends the game as the process would end,
// starts it again, and checks that the player came back the same: numeric
// properties, goods, every level's state and words, tasks, boxes and bonus
// words, as the save record holds them.
//
// The words come from the level table the game loaded, never from a list of its
// own, so a regenerated level set plays the same way. A level it cannot finish
// (a word the ring cannot spell, a window it cannot close, a verdict that is
// wrong) ends the run: a ScriptError when play is stuck, an ExpectFailed when the
// game did something else than a player would expect.
//
// Prints {"type": "autoplay", ...} lines: one a restart check and one at the end
// with the levels played and the throughput (levels per second of wall time).
// Host calls and sounds are not printed while it plays.

namespace cli {

class ScriptRunner;

struct AutoplayRequest {
    long long levels = 0;  // how many levels; with all, every level left
    bool all = false;
    // Spread the levels evenly over the rest of the table, entering each as the
    // level list does, instead of playing the next ones in turn.
    bool spread = false;
};

void runAutoplay(ScriptRunner& runner, const AutoplayRequest& request);

}  // namespace cli
