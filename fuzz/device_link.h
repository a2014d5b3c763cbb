#pragma once

// A cable link in virtual time whose device answers every request with the
// next piece of the fuzzer's input (pieces cut at LF, each sent as it stands,
// so a piece may hold several reply lines, garbage or nothing).

#include "fuzz_input.h"
#include "support/fake_link_parts.h"

namespace fuzz {

class DeviceLink : public FakeLinkParts {
public:
    DeviceLink(const uint8_t* data, size_t size, const QString& modelName)
    {
        model.TargetDeviceChange(modelName);
        m_pieces = Lines(data, size);
        port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")}, 5, 1);
        port.otherLine = [this](const QByteArray&) {
            if (m_next < m_pieces.size())
                port.deliver(m_pieces[m_next++] + '\r', 3);
        };
        opened = comms.StartComs(QStringLiteral("ttyS0"), QString());
    }

    bool opened = false;

private:
    QList<QByteArray> m_pieces;
    qsizetype m_next = 0;
};

} // namespace fuzz
