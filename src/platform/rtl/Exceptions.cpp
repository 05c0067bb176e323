#include "platform/rtl/Exceptions.h"

namespace qox {

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

Abort::Abort() : Error(QStringLiteral("Operation aborted")) {}

QString MessageOf(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Error*>(&e)) return own->message();
    return QString::fromUtf8(e.what());
}

}  // namespace qox
