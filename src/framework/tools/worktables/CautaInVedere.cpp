#include "framework/tools/worktables/CautaInVedere.h"

#include "framework/db/FormLinks.h"
#include "framework/db/QormDBDataView.h"
#include "framework/tools/worktables/ListDlg.h"

#include <algorithm>

namespace qox::tools {

int CautaInVedere(data::DataSet& view, const QString& caption, qint64 codInitial, bool multi,
                  const std::function<bool(data::DataSet&)>& handler) {
    if (!view.Active()) view.Open();
    db::TQormDBDataViewProps* props = db::GetViewProps(&view);
    if (props && db::GetSearchFormFactory()) {
        auto previous = props->OnChoose;
        props->OnChoose = [&handler](QChar&, data::DataSet& d, bool& can) { can = handler(d); };
        QChar key(13);
        if (props->Info()) props->Info()->SetCaption(caption);
        const int result = props->ShowSearch(key, 0, codInitial, 0);
        props->OnChoose = previous;
        return result;
    }
    int result = 0;
    for (;;) {
        TQormListDlg dlg;
        dlg.Caption = caption;
        for (view.First(); !view.Eof(); view.Next()) {
            const qint64 cod = view.Fields(0).AsLargeInt();
            dlg.Add(view.FieldCount() > 1 ? view.Fields(1).AsString() : QString::number(cod), cod);
            if (cod == codInitial) dlg.SelectedIndex = dlg.GetCount() - 1;
        }
        dlg.VisibleItems = std::min(dlg.GetCount() + 1, 12);
        const int chosen = dlg.Execute();
        if (chosen < 0) break;
        view.Locate(view.Fields(0).FieldName(), dlg.Items[size_t(chosen)].object);
        if (handler(view)) {
            result = 1;
            if (!multi) break;
        }
    }
    return result;
}

}  // namespace qox::tools
