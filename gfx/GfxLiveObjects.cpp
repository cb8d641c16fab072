#include "gfx/GfxLiveObjects.h"

namespace gfx {

long LiveObjectsTotal() noexcept {
    long total = 0;
    for (int k = 0; k < kLiveKindCount; ++k) total += LiveObjects(static_cast<LiveKind>(k));
    return total;
}

const char* LiveKindName(LiveKind kind) noexcept {
    static const char* const names[kLiveKindCount] = {
        "Startup", "Graphics",     "Image",      "Brush",  "Pen",    "Region", "Font", "Family",
        "Collection", "StringFormat", "Attributes", "Effect", "Stream", "Dc",     "Dib"};
    const int k = static_cast<int>(kind);
    return k >= 0 && k < kLiveKindCount ? names[k] : "";
}

}  // namespace gfx
