#include "framework/session/Customizers.h"

#include "framework/session/ServerCall.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::session {

void CheckConstanteUser() {
    ui::TraceMsg(QStringLiteral("PKG_GLOBALS.CHECK_CONSTANTE_USER!!!!"));
    try {
        TServerCall(nullptr, QStringLiteral("PKG_GLOBALS.CHECK_CONSTANTE_USER"),
                    TServerCall::Procedure)
            .Exec();
    } catch (const std::exception&) {
        ui::MultiLangMsgDlg(
            QStringLiteral("Atentie ! ## Constantele la nivel de utilizator nu sunt actualizate !"),
            {}, ui::DialogKind::Warning, ui::TextAlignment::Center, ui::DialogButton::Ok,
            ui::DialogButton::Ok);
    }
}

}  // namespace qox::session
