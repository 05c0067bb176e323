#include "peers/SilentPeer.h"

namespace qox::test {

void SilentPeer::serve(int fd) {
    ++connections_;
    QByteArray buffer, line;
    while (readLine(fd, buffer, line)) {
    }
}

}  // namespace qox::test
