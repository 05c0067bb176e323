// The multi-form list of a search form: the document windows of one kind open at once (at most
// eight), each with its own connection, data module instance and edit form, shown as a row of
// coloured slot buttons. Selecting an entry makes its connection the application connection
// and its module the one the module class's variable points to, so that the rest of the
// program works on the document of the active window. The panel and its buttons are reached
// through the small interfaces below.
#pragma once

#include "framework/db/FormLinks.h"

#include <QString>
#include <array>
#include <vector>

namespace qox::db {

class TQormSQLConnection;
class TQormDBModule;
class TMultiFormsObj;

class MultiFormButton {
public:
    virtual ~MultiFormButton() = default;
    virtual void SetDown(bool down) = 0;
    virtual void SetCaption(const QString& caption) = 0;
};

// One sub-panel of the search form's panel of document buttons (its Tag is its slot).
class MultiFormSlot {
public:
    virtual ~MultiFormSlot() = default;
    virtual int Tag() const = 0;
    virtual void SetColor(const Rgb& color) = 0;
    virtual void SetParentColor() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual MultiFormButton* Button() = 0;  // the slot's first control
};

class MultiFormPanel {
public:
    virtual ~MultiFormPanel() = default;
    virtual std::vector<MultiFormSlot*> Slots() = 0;
};

// The colour of slot i (i modulo 8).
Rgb MultiFormSlotColor(int index);

class TMultiFormsItem {
public:
    explicit TMultiFormsItem(TMultiFormsObj* owner);
    ~TMultiFormsItem();
    TMultiFormsItem(const TMultiFormsItem&) = delete;
    TMultiFormsItem& operator=(const TMultiFormsItem&) = delete;

    TQormSQLConnection* Connection = nullptr;
    TQormDBModule* Modul = nullptr;  // the window's own module (a holder for AllocModule)
    EditFormLink* EditForm = nullptr;
    TQormDBDataViewInfo* View = nullptr;
    TMultiFormsObj* Owner;
    MultiFormSlot* Panel = nullptr;
    MultiFormButton* Button = nullptr;
    int Index = -1;
    QString Caption;

    void SetCaption(const QString& s);
};

class TMultiFormsObj {
public:
    TMultiFormsObj(TQormDBModule* origModul, SearchFormLink* searchForm);

    TQormSQLConnection* MainConnection;
    TQormDBModule* OrigModul;
    SearchFormLink* SearchForm;
    int Cate = 8;
    std::array<TMultiFormsItem*, 8> Items{};
    int ItemIndex = -1;
    MultiFormPanel* PBtn = nullptr;
    TMultiFormsItem* CurrentItem = nullptr;
    bool SkipDownEvent = false;

    int ItemsCount() const;
    // Warns "Maxim 8 documente!" and answers true when every slot is taken.
    bool TooManyForms();
    void NewItem(TMultiFormsItem* item);
    void EngageCurrent(TMultiFormsItem* item);
    void SelectItem(TMultiFormsItem* item, bool withShow);
    void ReleaseCurrent();
    void SetNextForm();
};

}  // namespace qox::db
