#pragma once
// The text of log_.txt: one record a line, Time "|x|" Kind "|x|" Sender "|x|" Content,
// GBK, CR LF. Pure text work, so it also builds natively for the fuzzers.
#include <string>

#include "base/Bytes.h"
#include "render/ChatRecord.h"

namespace app {

std::string FormatLog(const render::ChatRecords& records);

struct ParsedLog {
    render::ChatRecords records;
    bool skipped = false;  // a damaged line, a fifth piece or bytes after a NUL were dropped
};
ParsedLog ParseLog(const base::Bytes& bytes);

}  // namespace app
