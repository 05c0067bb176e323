#include "framework/db/SessionLink.h"

#include "framework/db/VariabileSesiune.h"
#include "platform/ui/Trace.h"

#include "platform/rtl/Guarded.h"

namespace qox::db {
namespace {

rtl::Guarded<SessionLink> installed;

SessionLink Current() {
    return installed.Get();
}

}  // namespace

void SetSessionLink(SessionLink link) {
    installed.Set(std::move(link));
}

qint64 CurrentUserId() {
    const SessionLink link = Current();
    return link.currentUserId ? link.currentUserId() : GetVS_UserID();
}

qint64 CurrentUserGroup() {
    const SessionLink link = Current();
    return link.currentUserGroup ? link.currentUserGroup() : 0;
}

int GetDreptFunctie(const QString& functionCode) {
    const SessionLink link = Current();
    return link.getDreptFunctie ? link.getDreptFunctie(functionCode) : 0;
}

void ShowAccesInterzis(const QString& functionCode, const QString& moduleLabel) {
    const SessionLink link = Current();
    if (link.showAccesInterzis)
        link.showAccesInterzis(functionCode, moduleLabel);
    else
        ui::TraceMsg("Denied:" + functionCode + " (" + moduleLabel + ")");
}

QString UserConfigFolder() {
    const SessionLink link = Current();
    return link.userConfigFolder ? link.userConfigFolder() : QString();
}

}  // namespace qox::db
