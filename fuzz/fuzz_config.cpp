// Configuration text of any bytes is checked and parsed without fault.
#include "platform/ConfigFile.h"
#include "platform/ConfigMaps.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LooksLikeConfigText(bytes);
    ParseConfigText(bytes);
    // The menu list is never emptied by a parse; keep it from growing across runs.
    g_cfgMenuItemsToDelete.clear();
    g_cfgNumbers.clear();
    return 0;
}
