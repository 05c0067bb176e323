// The list catalogue's definitions held as data. A definition names its parameter dialog (none
// for the lists without one), the mode values set on the dialog, its columns in declaration
// order with their types, widths and kinds, its sort, groups and dynamic-column switch, and
// named code hooks for what a table cannot say (run-time columns, read-back of the dialog).
// RunListDefinition is the one procedure that plays any definition: dialog only when
// interactive, decision, go-on test, columns, settings, ClearParams, read-back. The order of
// these steps is what stored job lines and the list engine rely on; keep it.
#pragma once

#include "lists/ListTypes.h"
#include "platform/data/FieldDef.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace qox::lists {
class TQormLista;
}

namespace qox::lists::catalogue {

class TListParamDialog;

// Column kinds as the catalogue writes them: a fixed set (bit n for kind n), or "price": the
// kind that GetBlindColFlags answers when the column is declared (ctBlind for a user without
// the right "BLIND", else ctStandard), added to the fixed bits.
struct TColumnKinds {
    quint16 Bits = 1;
    bool Price = false;
};
inline constexpr TColumnKinds kStandard{1};             // [ctStandard]
inline constexpr TColumnKinds kStandardTotal{5};        // [ctStandard, ctTotal]
inline constexpr TColumnKinds kSystem{8};               // [ctSystem]
inline constexpr TColumnKinds kSystemSold{24};          // [ctSystem, ctSold]
inline constexpr TColumnKinds kComputedShown{97};       // [ctStandard, ctSkipSQL, ctSkipTemp]
inline constexpr TColumnKinds kHidden{128};             // [ctHidden]
inline constexpr TColumnKinds kSoldHidden{144};         // [ctSold, ctHidden]
inline constexpr TColumnKinds kPrice{0, true};          // price
inline constexpr TColumnKinds kPriceTotal{4, true};     // price, ctTotal

// The 16-bit set a column of these kinds is declared with.
TQormListColumnTypes DeclaredKinds(TColumnKinds kinds);

// One column: AddField(Name, Caption, Type, Width, kinds, tag 0, no code field).
struct TListColumn {
    const char* Name;
    const char* Caption;
    data::FieldType Type;
    int Width;
    TColumnKinds Kinds = kStandard;
};

// Field types of the column tables.
inline constexpr data::FieldType ftString = data::FieldType::String;
inline constexpr data::FieldType ftBCD = data::FieldType::Bcd;
inline constexpr data::FieldType ftDateTime = data::FieldType::DateTime;
inline constexpr data::FieldType ftTimeStamp = data::FieldType::TimeStamp;

// A mode field or setter of the dialog with its value ("SetTipSelNArt", 5).
struct TDialogMode {
    const char* Name;
    int Value;
};

// What a hook sees of one run of a definition.
struct TDefinitionRun {
    TQormLista& List;
    TListParamDialog* Dialog;  // null without a dialog (server, list job)
    bool Decision;
    // Read-back of the selection caption and named parameters: a dialog exists and the list is
    // neither saved for a job nor rebuilt from a stored raw result.
    bool ReadBackAllowed() const;
};
using TDefinitionHook = std::function<void(TDefinitionRun&)>;

struct TListDefinition {
    const char* Name = "";         // DefineList + the smallest id served
    const char* Dialog = nullptr;  // dialog class; null: the list has no dialog
    std::vector<TDialogMode> ModesAfterConnection = {};
    const char* Caption = nullptr;  // set on the dialog after its invisible mode
    std::vector<TDialogMode> ModesAfterInvisible = {};
    bool StrictGoOn = false;  // stop whenever the decision is false, invisible or not
    std::span<const TListColumn> Columns = {};
    TDefinitionHook DeclareColumns = {};  // replaces Columns when they are known at run time
    const char* SortCols = nullptr;       // FSortColsOverride
    const char* StandardGroups = nullptr;
    bool CuColDinamice = false;
    TDefinitionHook ReadBack = {};  // after ClearParams
};

// Declares columns on the list in order.
void DeclareColumns(TQormLista& list, std::span<const TListColumn> columns);

// Plays a definition on the list; true when the list run goes on.
bool RunListDefinition(TQormLista& list, const TListDefinition& definition);

// The definitions by list id (the low 32 bits of the list's id); one definition may serve
// several ids.
class TDefinitionTable {
public:
    void Add(std::initializer_list<qint32> ids, TListDefinition definition);
    const TListDefinition* Find(qint32 id) const;
    std::vector<qint32> Ids() const;

private:
    std::vector<std::unique_ptr<TListDefinition>> definitions_;
    std::map<qint32, const TListDefinition*> byId_;
};

// The catalogue's entries, by the part of the catalogue that holds them.
void AddPartnerLists(TDefinitionTable& table);  // 8, 65, 66
void AddItemLists(TDefinitionTable& table);     // 114
void AddSupplyLists(TDefinitionTable& table);   // 48
void AddSalesLists(TDefinitionTable& table);    // 196

// The table of every definition built, made once.
const TDefinitionTable& Definitions();

}  // namespace qox::lists::catalogue
