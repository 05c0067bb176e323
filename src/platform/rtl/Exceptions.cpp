#include "platform/rtl/Exceptions.h"

namespace qox {

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

Abort::Abort() : Error(QStringLiteral("Operation aborted")) {}

}  // namespace qox
