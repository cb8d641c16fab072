#pragma once
// The largest file of each kind that the program reads whole. A larger file is
// not read at all and counts as one that cannot be read: it is kept as it is,
// never written over, and the user hears of it where unreadable files are told
// of. Each limit lies far above any real file of its kind and far below what a
// 32-bit process can be sure to hold, so that the 32- and 64-bit builds refuse
// the same files.
#include <cstdint>

#include "render/PictureFile.h"

namespace app {

// log_.txt, one chat record a line: some 8 million Chinese characters.
inline constexpr std::uint64_t kLogFileBytes = 16u << 20;
// Config.ini: 17 one-line items of the program and whatever other programs keep there.
inline constexpr std::uint64_t kConfigFileBytes = 4u << 20;
// src/NameList.txt, one name a line: the program's own list is under 1 KiB.
inline constexpr std::uint64_t kNameListFileBytes = 1u << 20;
// Pictures: one chosen for an avatar and the faces of src/FaceImg share the limit
// of the chat and background pictures (render/PictureFile.h)...
inline constexpr std::uint64_t kPictureFileBytes = render::kMaxPictureFileBytes;
// ...and so do HeadImg1.img and HeadImg2.img, which hold the avatar pictures as chosen.
inline constexpr std::uint64_t kAvatarFileBytes = kPictureFileBytes;

}  // namespace app
