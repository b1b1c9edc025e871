#include "game/script/FileKey.h"

#ifndef WORDLINK_FILE_KEY
#error "WORDLINK_FILE_KEY must be defined by the build (game/CMakeLists.txt)"
#endif

const char* GetFileKey() {
    static const char kKey[] = WORDLINK_FILE_KEY;
    return kKey;
}
