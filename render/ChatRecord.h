#pragma once
// One line of the conversation as the editor keeps it and the renderer draws it.
#include <string>
#include <vector>

namespace render {

enum ChatKind : int {
    KindNotice = 0,
    KindText = 1,
    KindPicture = 2,
    KindTransfer = 3,
    KindMoneyReceived = 4,
    KindVoice = 5,
    KindRedPacket = 6,
};

struct ChatRecord {
    std::string Time;     // kept and saved, never drawn
    int Kind = 0;         // a ChatKind; other values draw nothing
    int Sender = 0;       // 0: the other party (left); anything else: me (right)
    std::string Content;  // GBK text: message, amount, seconds, picture path or greeting
};

using ChatRecords = std::vector<ChatRecord>;

}  // namespace render
