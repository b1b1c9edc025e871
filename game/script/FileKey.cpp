#include "game/script/FileKey.h"

// The build hands the key over as a list of byte values, each followed by a comma
// ("0x35,0x38,..."), so that no character of it needs quoting.
#ifndef WORDLINK_FILE_KEY_BYTES
#error "WORDLINK_FILE_KEY_BYTES must be defined by the build (game/CMakeLists.txt)"
#endif

const char* GetFileKey() {
    static const char kKey[] = {WORDLINK_FILE_KEY_BYTES '\0'};
    return kKey;
}
