#pragma once
// Small services the windows lean on: INI items, the program folder, random
// numbers and time, screen and mouse, the reporting file writer and the dialog
// seam; with them the GBK text and file functions of base/. Every text is GBK
// (code page 936); paths too.
#include "base/Bytes.h"
#include "base/Files.h"
#include "base/Gbk936.h"
#include "base/Text.h"
#include "ui/Dialogs.h"
#include "ui/Ini.h"
#include "ui/ProgramFolder.h"
#include "ui/Random.h"
#include "ui/SaveFile.h"
#include "ui/Screen.h"

namespace tk {

using Bytes = base::Bytes;

}  // namespace tk
