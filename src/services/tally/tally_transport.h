#pragma once

#include <QByteArray>
#include <QString>

namespace torvane {

// One exchange with Tally's XML server: an envelope posted to the address of the installation
// settings (TallyConnection), within their connect, reply and exchange time-outs and their limit
// on the reply's size. No redirect is followed, and a reply shorter than the length it
// announces is no reply.
class TallyTransport
{
public:
    // The reply body as UTF-8 text: decoded by the charset its header declares, else as XML
    // says (byte-order mark, declaration, UTF-8). Throws TallyError "Failed to connect to
    // Tally: <cause>" when no usable reply comes back.
    static QByteArray post(const QString &envelope);
};

} // namespace torvane
