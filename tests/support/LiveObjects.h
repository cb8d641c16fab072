#pragma once
// The drawing classes' live native objects, compared with an earlier moment:
// the check behind every "was it released?".
#include <array>
#include <string>

#include "gfx/GfxLiveObjects.h"

namespace testsupport {

class LiveObjectsSince {
public:
    LiveObjectsSince() {
        for (int k = 0; k < gfx::kLiveKindCount; ++k) counts_[k] = gfx::LiveObjects(static_cast<gfx::LiveKind>(k));
    }
    // How many more of that kind live now.
    long Delta(gfx::LiveKind kind) const { return gfx::LiveObjects(kind) - counts_[static_cast<int>(kind)]; }
    // Every kind whose count moved, e.g. "Dc +1 Graphics -1"; empty when none did.
    std::string Changes() const {
        std::string out;
        for (int k = 0; k < gfx::kLiveKindCount; ++k) {
            const long d = Delta(static_cast<gfx::LiveKind>(k));
            if (d == 0) continue;
            if (!out.empty()) out += ' ';
            out += gfx::LiveKindName(static_cast<gfx::LiveKind>(k));
            out += d > 0 ? " +" : " ";
            out += std::to_string(d);
        }
        return out;
    }

private:
    std::array<long, gfx::kLiveKindCount> counts_{};
};

}  // namespace testsupport
