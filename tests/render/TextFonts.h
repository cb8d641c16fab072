#pragma once
// The project's fonts for measuring and drawing tests.
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "gfx/GfxFont.h"
#include "gfx/GfxFontCollection.h"
#include "gfx/GfxFontFamily.h"
#include "gfx/GfxObject.h"
#include "support/TestSupport.h"

namespace fixtures {

// Roboto (from memory) and XiHei (the file beside the program), in that order.
struct TestFonts {
    gfx::GfxPrivateFontCollection Collection;
    std::vector<gfx::GfxFontFamily> Families;

    bool Load() {
        if (!Collection.Create() || !Collection.AddMemoryFont(assets::DigitFontRegular())) return false;
        const auto xihei = testsupport::BuiltProgramDir() / L"src" / L"fonts" / L"XiHei.ttf";
        if (!Collection.AddFontFile(base::Narrow(xihei.wstring()))) return false;
        return Collection.GetFamilies(2, Families) == 2;
    }
    bool Make(gfx::GfxFont& font, int family, float pixels) { return font.Create(Families[family], pixels); }
};

}  // namespace fixtures
