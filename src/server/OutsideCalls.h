// How many calls to outside services (mail servers, SMS providers, the tax authority, a
// telephone exchange) the server's methods make at the same time: at most MaxOutsideCalls per
// method (MaxOutsideCalls_<Method> overrides it) and MaxOutsideCallsTotal together, so that
// slow or silent peers of one method never hold every worker. A method takes a slot around its
// outside call; without one it answers at once that the server is busy.
#pragma once

#include <QString>
#include <map>
#include <mutex>

namespace qox::net {
struct HttpClientRequest;
}

namespace qox::server {

// The connect and whole-call time-outs of the settings on an outside HTTP call.
void SetOutsideCallTimeouts(net::HttpClientRequest& request);

class OutsideCallLimits {
public:
    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&&) = delete;
        ~Slot();
        explicit operator bool() const { return owner_ != nullptr; }
        // The error of a refused slot, for the method's answer.
        const QString& Refusal() const { return refusal_; }

    private:
        friend class OutsideCallLimits;
        OutsideCallLimits* owner_ = nullptr;
        QString method_;
        QString refusal_;
    };

    // A slot for one outside call of `method` (name as registered), under the current settings.
    Slot Enter(const QString& method);

private:
    void Leave(const QString& method);

    std::mutex mutex_;
    std::map<QString, int> running_;  // by method name in lower case
    int total_ = 0;
};

}  // namespace qox::server
