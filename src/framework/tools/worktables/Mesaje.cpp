#include "framework/tools/worktables/Mesaje.h"

#include "platform/ui/Dialogs.h"

namespace qox::tools {
namespace {

void Arata(const QString& text, const QString& caption, ui::DialogKind kind) {
    ui::MultiLangMsgDlg(text, caption, kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

}  // namespace

void MesajEroare(const QString& text, const QString& caption) {
    Arata(text, caption, ui::DialogKind::Error);
}

void MesajAvertizare(const QString& text, const QString& caption) {
    Arata(text, caption, ui::DialogKind::Warning);
}

void MesajInformare(const QString& text, const QString& caption) {
    Arata(text, caption, ui::DialogKind::Information);
}

bool IntrebareDaNu(const QString& text, const QString& caption, bool daImplicit) {
    return ui::MultiLangMsgDlg(text, caption, ui::DialogKind::Confirmation,
                               ui::TextAlignment::Center,
                               ui::DialogButton::Yes | ui::DialogButton::No,
                               daImplicit ? ui::DialogButton::Yes : ui::DialogButton::No) ==
           ui::ModalResult::Yes;
}

}  // namespace qox::tools
