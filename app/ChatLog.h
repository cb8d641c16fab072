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
    // Something the list cannot write back as the file has it: a damaged line, a
    // fifth piece or bytes after a NUL were dropped, a number or a UTF-8 text changed.
    bool skipped = false;
};
ParsedLog ParseLog(const base::Bytes& bytes);

}  // namespace app
