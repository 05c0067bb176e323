#include "framework/db/MultiForms.h"

#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormSQLConnection.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

namespace qox::db {

Rgb MultiFormSlotColor(int index) {
    static const Rgb colors[8] = {{129, 153, 211}, {84, 151, 184},  {112, 159, 175},
                                  {123, 119, 164}, {188, 118, 129}, {114, 175, 135},
                                  {199, 193, 157}, {119, 196, 174}};
    return colors[((index % 8) + 8) % 8];
}

TMultiFormsItem::TMultiFormsItem(TMultiFormsObj* owner) : Owner(owner) {}

TMultiFormsItem::~TMultiFormsItem() {
    if (!Owner) return;
    if (Index >= 0 && Index < int(Owner->Items.size()) && Owner->Items[size_t(Index)] == this)
        Owner->Items[size_t(Index)] = nullptr;
    if (Panel) {
        Panel->SetEnabled(false);
        Panel->SetParentColor();
    }
    if (Button) {
        Button->SetCaption(QStringLiteral("..."));
        Button->SetDown(false);
    }
    Owner->CurrentItem = nullptr;
}

void TMultiFormsItem::SetCaption(const QString& s) {
    Caption = s;
    if (Button) Button->SetCaption(s);
}

TMultiFormsObj::TMultiFormsObj(TQormDBModule* origModul, SearchFormLink* searchForm)
    : MainConnection(AppConnection), OrigModul(origModul), SearchForm(searchForm) {}

int TMultiFormsObj::ItemsCount() const {
    int count = 0;
    for (int i = 0; i < Cate; ++i)
        if (Items[size_t(i)]) ++count;
    return count;
}

bool TMultiFormsObj::TooManyForms() {
    if (ItemsCount() < Cate) return false;
    ui::MultiLangMsgDlg("Maxim " + QString::number(Cate) + " documente!",
                        QStringLiteral("ATENTIE !"), ui::DialogKind::Warning,
                        ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
    return true;
}

void TMultiFormsObj::NewItem(TMultiFormsItem* item) {
    for (int i = 0; i < Cate; ++i) {
        if (Items[size_t(i)]) continue;
        ItemIndex = i;
        Items[size_t(i)] = item;
        item->Index = i;
        return;
    }
}

void TMultiFormsObj::EngageCurrent(TMultiFormsItem* item) {
    ReleaseCurrent();
    const Rgb color = MultiFormSlotColor(item->Index);
    if (item->EditForm) item->EditForm->SetColor(color);
    if (PBtn) {
        for (MultiFormSlot* slot : PBtn->Slots()) {
            if (slot->Tag() != ItemIndex) continue;
            item->Panel = slot;
            slot->SetColor(color);
            slot->SetEnabled(true);
            item->Button = slot->Button();
            if (item->Button) item->Button->SetDown(true);
            if (!item->Caption.isEmpty()) item->SetCaption(item->Caption);
        }
    }
    SelectItem(item, false);
}

void TMultiFormsObj::SelectItem(TMultiFormsItem* item, bool withShow) {
    if (!item || !item->Button) return;
    CurrentItem = item;
    item->Button->SetDown(true);
    AppConnection = item->Connection;
    if (SearchForm)
        if (TQormDBDataViewInfo* info = SearchForm->Info())
            if (TQormDBModule* module = info->Module()) module->SetCurrentModuleVar(item->Modul);
    EditFormLink* form = item->EditForm;
    if (!form) return;
    data::DataSet* ds = form->MainSource().GetDataSet();
    if (ds && ds->Active() && ds->FieldCount() > 0)
        SetRecIdDocListare(ds->Fields(0).AsLargeInt(), item->Connection);
    const QString connectionName = item->Connection ? item->Connection->Name : QString();
    const QString moduleName = item->Modul ? item->Modul->Name : QString();
    form->SetTitleBarCaption(form->Caption() + "  ***Module: " + connectionName + "." + moduleName);
    form->MultiFormCaption();
    if (withShow) form->Show();
    form->SetFocus();
}

void TMultiFormsObj::ReleaseCurrent() {
    if (!CurrentItem) return;
    if (CurrentItem->Button) CurrentItem->Button->SetDown(false);
    if (CurrentItem->EditForm) CurrentItem->EditForm->Hide();
    CurrentItem = nullptr;
}

void TMultiFormsObj::SetNextForm() {
    for (int i = Cate - 1; i >= 0; --i) {
        if (!Items[size_t(i)]) continue;
        SelectItem(Items[size_t(i)], true);
        break;
    }
    if (!CurrentItem && SearchForm) SearchForm->ReloadMulti();
}

}  // namespace qox::db
