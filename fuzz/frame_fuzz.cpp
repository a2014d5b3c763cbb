// The frame and field readers over any reply line.

#include "fuzz_input.h"
#include "link/framing.h"
#include "link/reply_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QByteArray> body = DecodeReplyLine(bytes);
    // Required in one direction only: a line that passes its checksum but does not decode is no
    // failure here.
    if (body)
        fuzz::Require(CheckReplyChecksum(bytes), "a decoded line passed its checksum");
    (void)ReplyCode(bytes);

    const QString line = fuzz::Latin1(data, size);
    // Starts below the first field and runs past the end of short lines. The results are dropped,
    // as the calls only have to return.
    for (int field = -1; field < 6; ++field) {
        (void)GetField(line, field);
        (void)GetField1(line, field);
    }
    if (const auto numbered = ParseNumberedReplyLine(line, u"#BD"))
        fuzz::Require(line.startsWith(QLatin1String("#BD")), "a numbered line has its reply code");
    (void)IsEndOfTransferLine(line, u"#BB");

    (void)DeviceFrame(QByteArrayView(bytes.left(200)));
    return 0;
}
