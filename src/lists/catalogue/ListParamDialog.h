// The parameter dialog of a list as the catalogue's definitions see it: the four fields that
// every dialog declares, its transparency and caption, its modal run, the mode values that some
// definitions set before showing it, and the controls they read back afterwards. The dialog
// windows register a maker under their class name ("TfrmListNPart"); a definition that needs
// a class nobody registered stops with a clear error instead of running without its parameters.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::lists::catalogue {

class TListParamDialog {
public:
    virtual ~TListParamDialog() = default;

    db::TQormSQLConnection* _Connection = nullptr;
    qint32 _ID = 0;
    qint32 _VER = 0;
    bool _InvisibleMode = false;  // the dialog confirms itself as soon as it is active
    int AlphaBlendValue = 255;
    bool AlphaBlend = false;

    virtual void SetCaption(const QString& caption) = 0;
    // A mode field or setter of the dialog class by its name ("aTipLista", "SetTipSelNArt").
    virtual void SetMode(const QString& name, const QVariant& value) = 0;
    // Shows the dialog modally; 1 is OK. On OK the dialog has sent its choices to the server.
    virtual int ShowModal() = 0;
    // The controls read back: text of an edit, combo or lookup; a check box; a radio group.
    virtual QString Text(const QString& control) const = 0;
    virtual bool Checked(const QString& control) const = 0;
    virtual int ItemIndex(const QString& control) const = 0;
};

using TListDialogMaker = std::function<std::unique_ptr<TListParamDialog>()>;

// Registers (or replaces, with an empty maker removes) the maker of a dialog class.
void RegisterListDialog(const QString& className, TListDialogMaker maker);
// A new dialog of the class; raises when no maker is registered.
std::unique_ptr<TListParamDialog> CreateListDialog(const QString& className);

}  // namespace qox::lists::catalogue
