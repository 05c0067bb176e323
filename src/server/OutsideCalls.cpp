#include "server/OutsideCalls.h"

#include "platform/net/HttpClient.h"
#include "server/ServerSettings.h"

namespace qox::server {

void SetOutsideCallTimeouts(net::HttpClientRequest& request) {
    const ServerSettings settings = CurrentServerSettings();
    request.connectTimeoutMs = long(settings.ConnectTimeout) * 1000;
    request.timeoutMs = long(settings.CallTimeout) * 1000;
}

OutsideCallLimits::Slot::Slot(Slot&& other) noexcept
    : owner_(other.owner_), method_(std::move(other.method_)), refusal_(std::move(other.refusal_)) {
    other.owner_ = nullptr;
}

OutsideCallLimits::Slot::~Slot() {
    if (owner_) owner_->Leave(method_);
}

OutsideCallLimits::Slot OutsideCallLimits::Enter(const QString& method) {
    const ServerSettings settings = CurrentServerSettings();
    const int limit = MaxOutsideCallsFor(settings, method);
    Slot slot;
    std::lock_guard lock(mutex_);
    int& running = running_[method.toLower()];
    if (running >= limit) {
        slot.refusal_ = QStringLiteral("Serverul are deja %1 apeluri %2 in curs (MaxOutsideCalls); "
                                       "incercati mai tarziu")
                            .arg(running)
                            .arg(method);
        return slot;
    }
    if (total_ >= settings.MaxOutsideCallsTotal) {
        slot.refusal_ = QStringLiteral("Serverul are deja %1 apeluri catre servicii externe in curs "
                                       "(MaxOutsideCallsTotal); incercati mai tarziu")
                            .arg(total_);
        return slot;
    }
    ++running;
    ++total_;
    slot.owner_ = this;
    slot.method_ = method.toLower();
    return slot;
}

void OutsideCallLimits::Leave(const QString& method) {
    std::lock_guard lock(mutex_);
    --running_[method];
    --total_;
}

}  // namespace qox::server
