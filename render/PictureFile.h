#pragma once
// Reading the picture files the user names (picture messages, the chat background).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

// Larger files are treated as no picture and not read: decoding one would take
// most of a 32-bit process's memory for a message shown 272 pixels wide. Also the
// limit of the emoji pictures and of the program's avatar pictures.
constexpr std::size_t kMaxPictureFileBytes = 32u * 1024u * 1024u;

// True for a path on a local disk: no \\server\share, no \\?\ or \\.\ device
// path, no drive mapped to a network share. Relative paths are local.
bool IsLocalPicturePath(std::string_view gbkPath);

// The whole file, or empty bytes when the path is not local, names no regular
// file, or the file is larger than maxBytes. A relative path is taken relative to
// the program folder (never the current directory).
std::vector<std::uint8_t> ReadPictureFile(std::string_view gbkPath, std::wstring_view programFolder,
                                          std::size_t maxBytes = kMaxPictureFileBytes);

}  // namespace render
