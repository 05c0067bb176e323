// The rights of a data view description and its one-record operations: the user's rights for
// the description's function code reduce the operations it offers; EditOneRecord,
// AddOneRecord and DeleteOneRecord work on one record of the description's table through its
// edit form, modally (the form is freed when it closes) or as a window of a multi-form list.
#include "framework/db/ConnectionList.h"
#include "framework/db/MultiForms.h"
#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormDBDataView.h"
#include "framework/db/SessionLink.h"
#include "platform/data/DataSource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace qox::db {
namespace {

// A form left open as a document window: kept, shown and brought to the front.
void ShowNonModal(std::unique_ptr<EditFormLink> form) {
    EditFormLink& kept = KeepOpenForm(std::move(form));
    kept.Show();
    kept.BringToFront();
}

void ShowGata() {
    if (TestRecordingMode)
        ui::MultiLangMsgDlg(QStringLiteral("Gata!"), QString(), ui::DialogKind::Information,
                            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
}

}  // namespace

bool TQormDBDataViewInfo::InitDrepturi(QString& suplimentCaption) {
    suplimentCaption.clear();
    if (ApplicationTag == 999) {
        FiltruVid = true;
        return true;
    }
    if (PermissionName.isEmpty()) {
        ShowAccesInterzis(QStringLiteral("?"), caption_);
        return false;
    }
    const int level = GetDreptFunctie(PermissionName);
    if (!EditAllowed || !(level & 1)) {
        ShowAccesInterzis(PermissionName, caption_);
        return false;
    }
    if (!(level & 2)) EditMode &= ~eoView;
    if (!(level & 4)) EditMode &= ~(eoAdd | eoAddChild);
    if (!(level & 8)) EditMode &= ~eoEdit;
    if (!(level & 16)) EditMode &= ~eoDelete;
    FiltruVid = (level & 32) != 0;
    return true;
}

bool TQormDBDataViewInfo::LocateForEdit(int locateIndex, qint64 code) {
    data::DataSet* view = Table ? Table->CurrentViewDataset() : nullptr;
    if (!view) throw Error(QStringLiteral("Master table not set!"));
    if (!view->Active()) view->Open();
    if (view->Locate(view->Fields(locateIndex).FieldName(), code)) return true;
    ui::MultiLangMsgDlg(QString("Nu gasesc codul pentru editare...##%1").arg(code), QString(),
                        ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
    return false;
}

void TQormDBDataViewInfo::PlaceForm(EditFormLink& form, const FormPlacement* allignForm) {
    if (!allignForm) {
        form.CenterOnScreen();
        return;
    }
    form.Placement.left =
        std::max(0, allignForm->left + (allignForm->width - form.Placement.width) / 2);
    form.Placement.top = allignForm->top + WindowCaptionHeight;
}

std::unique_ptr<EditFormLink> TQormDBDataViewInfo::MakeEditForm(int ident, bool nonModal,
                                                                TMultiFormsItem* multiElement) {
    if (!EditClass) throw Error("EditClass not set: " + Name);
    std::unique_ptr<EditFormLink> form = EditClass();
    if (nonModal && multiElement) {
        multiElement->EditForm = form.get();
        form->MultiFormItem = multiElement;
    }
    form->OneRecord = true;
    form->Tag = ident;
    form->SetEventStub(&eventStub_);
    form->MainSource().SetDataSet(Table);
    return form;
}

void TQormDBDataViewInfo::EditOneRecord(int ident, const FormPlacement* allignForm, int locateIndex,
                                        qint64 code, bool autoEdit, bool nonModal,
                                        TMultiFormsItem* multiElement) {
    if (code == 0) return;
    if (owner_) owner_->Tag = ident;
    if (!LocateForEdit(locateIndex, code)) return;
    if (!Table->Active())
        Table->Open();
    else
        Table->NetRefresh();
    std::unique_ptr<EditFormLink> form = MakeEditForm(ident, nonModal, multiElement);
    auto closeAll = [&] {
        if (data::DataSet* view = Table->CurrentViewDataset()) view->Close();
        Table->Close();
    };
    try {
        QString caption;
        bool allowed = InitDrepturi(caption);
        if (allowed && !(EditMode & eoView)) {
            ShowAccesInterzis("?View? " + PermissionName, caption_);
            allowed = false;
        }
        if (!allowed) {
            if (nonModal && multiElement) multiElement->EditForm = nullptr;
            if (!nonModal) closeAll();
            return;
        }
        form->SearchForm = nullptr;
        form->LogTableName = Table->TableName();
        form->ActivateFirstControl(false);
        PlaceForm(*form, allignForm);
        if (autoEdit) Table->NetEdit();
        ShowGata();
        if (nonModal) return ShowNonModal(std::move(form));
        form->ShowModal();
    } catch (...) {
        if (!nonModal) closeAll();
        throw;
    }
    closeAll();
}

qint64 TQormDBDataViewInfo::AddOneRecord(int ident, const FormPlacement* allignForm, bool nonModal,
                                         TMultiFormsItem* multiElement) {
    qint64 result = -1;
    if (owner_) owner_->Tag = ident;
    if (!Table) throw Error(QStringLiteral("Master table not set!"));
    Table->OpenForAppend();
    std::unique_ptr<EditFormLink> form = MakeEditForm(ident, nonModal, multiElement);
    try {
        QString caption;
        bool allowed = InitDrepturi(caption);
        if (allowed && !(EditMode & eoAdd)) {
            ShowAccesInterzis("?Add? " + PermissionName, caption_);
            allowed = false;
        }
        if (!allowed) {
            if (nonModal && multiElement) multiElement->EditForm = nullptr;
            if (!nonModal) Table->Close();
            return -1;
        }
        form->SearchForm = nullptr;
        form->ActivateFirstControl(false);
        Table->NetAppend();
        ShowGata();
        PlaceForm(*form, allignForm);
        if (nonModal) {
            ShowNonModal(std::move(form));
            return 0;
        }
        form->ShowModal();
        result = Table->FieldCount() > 0 ? Table->Fields(0).AsLargeInt() : -1;
    } catch (...) {
        if (!nonModal) Table->Close();
        throw;
    }
    Table->Close();
    return result;
}

void TQormDBDataViewInfo::DeleteOneRecord(int locateIndex, qint64 code) {
    if (code <= 0) return;
    if (!LocateForEdit(locateIndex, code)) return;
    try {
        QString caption;
        if (!InitDrepturi(caption)) {
            Table->Close();
            return;
        }
        if (EditMode & eoDelete) {
            Table->NetDelete();
            ShowGata();
        } else {
            ShowAccesInterzis("?Delete? " + PermissionName, caption_);
        }
    } catch (...) {
        Table->Close();
        throw;
    }
    Table->Close();
}

}  // namespace qox::db
