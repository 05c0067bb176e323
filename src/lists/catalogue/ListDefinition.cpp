#include "lists/catalogue/ListDefinition.h"

#include "framework/db/QormSQLConnection.h"
#include "lists/QormListColumn.h"
#include "lists/QormLista.h"
#include "lists/catalogue/ListParamDialog.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/UserInterface.h"

#include <QCoreApplication>
#include <QThread>
#include <limits>

namespace qox::lists::catalogue {
namespace {

qint32 CheckedInt32(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw Error(QStringLiteral("Range check error"));
    return qint32(value);
}

void SetModes(TListParamDialog& dialog, const std::vector<TDialogMode>& modes) {
    for (const TDialogMode& m : modes) dialog.SetMode(QString::fromLatin1(m.Name), m.Value);
}

// The application handles the window messages that wait (a dialog just closed).
void ProcessPendingMessages() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) QCoreApplication::processEvents();
}

// Steps 5 to 8: columns, settings, ClearParams, read-back.
void DeclareAndSet(TQormLista& list, const TListDefinition& d, TDefinitionRun& run) {
    if (d.DeclareColumns)
        d.DeclareColumns(run);
    else
        DeclareColumns(list, d.Columns);
    if (d.SortCols) list.FSortColsOverride = QString::fromLatin1(d.SortCols);
    if (d.StandardGroups) list.StandardGroups = QString::fromLatin1(d.StandardGroups);
    if (d.CuColDinamice) list.CuColDinamice = true;
    list.ClearParams();
    if (d.ReadBack) d.ReadBack(run);
}

}  // namespace

TQormListColumnTypes DeclaredKinds(TColumnKinds kinds) {
    int bits = kinds.Bits;
    if (kinds.Price) bits |= 1 << int(GetBlindColFlags());
    return TQormListColumnTypes::FromBits(bits);
}

bool TDefinitionRun::ReadBackAllowed() const {
    return Dialog && !List.FromSaveJobsFields && !List.TemporarDepozitatBrut;
}

void DeclareColumns(TQormLista& list, std::span<const TListColumn> columns) {
    for (const TListColumn& c : columns)
        list.AddField(QString::fromLatin1(c.Name), QString::fromLatin1(c.Caption), c.Type,
                      c.Width, DeclaredKinds(c.Kinds));
}

bool RunListDefinition(TQormLista& list, const TListDefinition& d) {
    if (!d.Dialog) {
        // No dialog: neither the mode flags nor the window messages are consulted.
        TDefinitionRun run{list, nullptr, true};
        DeclareAndSet(list, d, run);
        return true;
    }

    // 1. The dialog exists only while windows may be shown; it is freed on every way out.
    std::unique_ptr<TListParamDialog> dialog;
    if (db::IsInteractive) {
        dialog = CreateListDialog(QString::fromLatin1(d.Dialog));
        dialog->_Connection = list.Connection();
        SetModes(*dialog, d.ModesAfterConnection);
        dialog->_ID = CheckedInt32(list.FID);
        dialog->_VER = CheckedInt32(list.FVer);
        dialog->_InvisibleMode = list.FInvisibleMode;
        if (list.FInvisibleMode) {
            dialog->AlphaBlendValue = 0;
            dialog->AlphaBlend = true;
        }
        if (d.Caption) dialog->SetCaption(QString::fromLatin1(d.Caption));
        SetModes(*dialog, d.ModesAfterInvisible);
    }

    // 2. Decision.
    bool decision;
    if (list.FromSaveJobsFields || list.TemporarDepozitatBrut || !dialog)
        decision = true;
    else
        decision = dialog->ShowModal() == ui::ModalResult::Ok;

    // 3. Waiting window messages.
    ProcessPendingMessages();

    // 4. Go-on test: a cancelled visible dialog stops; an invisible one still declares.
    const bool stop = d.StrictGoOn ? !decision
                                   : db::IsInteractive && !decision &&
                                         !(dialog && dialog->_InvisibleMode);
    if (stop) return false;

    TDefinitionRun run{list, dialog.get(), decision};
    DeclareAndSet(list, d, run);
    return decision;
}

void TDefinitionTable::Add(std::initializer_list<qint32> ids, TListDefinition definition) {
    definitions_.push_back(std::make_unique<TListDefinition>(std::move(definition)));
    for (qint32 id : ids) byId_[id] = definitions_.back().get();
}

const TListDefinition* TDefinitionTable::Find(qint32 id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::vector<qint32> TDefinitionTable::Ids() const {
    std::vector<qint32> ids;
    ids.reserve(byId_.size());
    for (const auto& [id, definition] : byId_) ids.push_back(id);
    return ids;
}

const TDefinitionTable& Definitions() {
    static const TDefinitionTable table = [] {
        TDefinitionTable t;
        AddPartnerLists(t);
        AddItemLists(t);
        AddSupplyLists(t);
        AddSalesLists(t);
        return t;
    }();
    return table;
}

}  // namespace qox::lists::catalogue
