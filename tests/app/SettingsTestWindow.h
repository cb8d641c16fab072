#pragma once
// GBK source file: holds program texts.
// The editor window the settings and random-name tests work on: the controls those
// reach, with the kinds, items, item values and defaults of the editor's own
// definition. Loaded hidden and without handlers; the tests call the code
// themselves.
#include <string>

#include "app/EditorNames.h"
#include "ui/Toolkit.h"
#include "assets/Assets.h"

namespace testsupport {

// The one place that says which definition the tests use: return
// app::EditorWindowDef() here to run them on the editor itself.
inline tk::WindowDef SettingsEditorSourceDef() {
    using tk::Ctl;
    using K = tk::ControlKind;
    namespace ed = app::editor;
    auto picture = [](assets::Bytes b) { return tk::Bytes(b.begin(), b.end()); };
    tk::WindowDef def;
    def.name = ed::kWindow;
    def.caption = "settings";
    def.width = 520;
    def.height = 360;
    def.controls = {
        Ctl(K::Edit, ed::kPhoneTime, "15:10", 8, 8, 90, 22),
        Ctl(K::Edit, ed::kBattery, "98", 8, 34, 90, 22).Spin(1, 100),
        Ctl(K::CheckBox, ed::kCharging, "充电中", 110, 34, 90, 22).Checked(),
        Ctl(K::CheckBox, ed::kShowPercent, "   显示电量数", 210, 34, 120, 22).Checked(),
        Ctl(K::Edit, ed::kSignalCount, "4", 8, 60, 90, 22).Spin(1, 5).MaxLength(1),
        Ctl(K::ComboBox, ed::kNetworkType, "", 8, 86, 90, 22).Items({"3G", "4G", "Wifi"}).Select(0),
        Ctl(K::ComboBox, ed::kFont, "", 110, 86, 160, 22).Items({"苹果字体", "自定义"}).Select(0).Editable(),
        Ctl(K::CheckBox, ed::k360, "360", 8, 112, 60, 22).Checked(),
        Ctl(K::CheckBox, ed::kLock, "锁定", 70, 112, 60, 22).Checked(),
        Ctl(K::CheckBox, ed::kGps, "GPS", 132, 112, 60, 22).Checked(),
        Ctl(K::CheckBox, ed::kAlarm, "闹钟", 194, 112, 60, 22).Checked(),
        Ctl(K::ComboBox, ed::kCarrier, "", 8, 138, 160, 22)
            .Items({"中国联通", "中国移动", "中国电信", "自己输入"}, {0, 1, 2, -1})
            .Select(0)
            .Editable(),
        Ctl(K::Edit, ed::kMessageCount, "4", 8, 164, 90, 22).Spin(0, 99).MaxLength(3),
        Ctl(K::RadioButton, ed::kBackgroundPicture, "图片", 8, 190, 70, 22).GroupStart().Checked(),
        Ctl(K::RadioButton, ed::kBackgroundPlain, "纯色", 80, 190, 70, 22),
        Ctl(K::Edit, ed::kBackgroundPath, "", 8, 216, 300, 22),
        Ctl(K::Edit, ed::kLeftName, "小美", 8, 242, 120, 22),
        Ctl(K::Edit, ed::kRightName, "阿杰", 140, 242, 120, 22),
        Ctl(K::PictureBox, ed::kLeftAvatar, "", 330, 8, 80, 80).Picture(picture(assets::DefaultAvatarLeft())),
        Ctl(K::PictureBox, ed::kRightAvatar, "", 420, 8, 80, 80).Picture(picture(assets::DefaultAvatarRight())),
    };
    return def;
}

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
