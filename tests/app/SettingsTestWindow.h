#pragma once
// GBK source file: holds program texts.
// The editor window the settings and random-name tests work on: the controls those
// reach, with the kinds, items, item values and defaults of the editor's own
// definition. Loaded hidden and without handlers; the tests call the code
// themselves.
#include <string>

#include "app/EditorNames.h"
#include "app/EditorWindow.h"
#include "ui/Toolkit.h"
#include "assets/Assets.h"

namespace testsupport {

// The one place that says which definition the tests use: the editor's own.
inline tk::WindowDef SettingsEditorSourceDef() { return app::EditorWindowDef(); }

inline tk::WindowDef SettingsEditorDef() {
    tk::WindowDef def = SettingsEditorSourceDef();
    def.visible = false;
    def.bindings.clear();
    return def;
}

// The definition of one control; nullptr when the window has none of that name.
inline const tk::ControlDef* ControlDefOf(const tk::WindowDef& def, const std::string& name) {
    for (const tk::ControlDef& c : def.controls)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace testsupport
