// What the data layer needs of the windows that come with the window framework: the edit form
// of one record, the search form of a data view, and the factories that make them. The data
// layer works on these interfaces only; the window classes implement them. Without a factory
// no window is made, and the data layer runs headless (as the server does).
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace qox::data {
class DataSet;
class DataSource;
}  // namespace qox::data

namespace qox::db {

class TQormDBDataViewProps;
class TQormDBDataViewInfo;
class TQormDBEventStub;
class TMultiFormsItem;
class SearchFormLink;

// A colour of a window or a button.
struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Position and size of a window on the screen.
struct FormPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Height of a window caption (the system metric the forms are placed by).
inline int WindowCaptionHeight = 23;

// The members of the edit form of one record that the data layer reads or sets.
class EditFormLink {
public:
    virtual ~EditFormLink() = default;

    bool OneRecord = false;  // the navigator hides add, previous and next
    int Tag = 0;             // the form identifier
    QString LogTableName;
    SearchFormLink* SearchForm = nullptr;
    TMultiFormsItem* MultiFormItem = nullptr;
    FormPlacement Placement;

    // The form's main data source (its data set is the edited table).
    virtual data::DataSource& MainSource() = 0;
    // Points the form's event proxy at a data view's stub.
    virtual void SetEventStub(TQormDBEventStub* stub) = 0;
    virtual QString Caption() const { return {}; }
    // The control that FirstControl(appending) gives becomes the active one.
    virtual void ActivateFirstControl(bool appending) {}
    virtual void CenterOnScreen() {}
    // Shows the form modally; the modal result.
    virtual int ShowModal() { return 0; }
    virtual void Show() {}
    virtual void BringToFront() {}
    virtual void Hide() {}
    virtual void SetFocus() {}
    virtual void SetColor(const Rgb&) {}
    virtual void SetTitleBarCaption(const QString&) {}
    // Document forms give the multi-form item a short description of their document.
    virtual void MultiFormCaption() {}
};

// Makes the edit form of a data view (the view's EditClass).
using TQormDBEditFormClass = std::function<std::unique_ptr<EditFormLink>()>;

// The members of a search form that the data views call.
class SearchFormLink {
public:
    enum class Kind { Simple, Extended, Custom };  // TQormSForm, TQormSFormExt, by name

    virtual ~SearchFormLink() = default;
    virtual Kind FormKind() const = 0;
    // Binds the form to the view and copies the description's columns to its grid.
    virtual void SetView(TQormDBDataViewProps& props) = 0;
    virtual QString GetTextFromGrid() const { return {}; }
    // Shows the form next to a control; the modal result.
    virtual int ShowForm(int width, int height) = 0;
    virtual EditFormLink* EditForm() const { return nullptr; }
    virtual bool Visible() const { return false; }
    virtual void SetCaption(const QString&) {}
    int HelpContext = 0;
    int HiddenColumns = 0;
    QChar Key;
    qint64 InitialCode = 0;
    // The extended form's delete support.
    virtual void AddCustomizers() {}
    virtual void EnableButtons() {}
    virtual bool DeleteEnabled() const { return false; }
    virtual bool GridDeleteCurrentRecord() { return false; }
    // Makes the state before any document window current again (multi-form lists).
    virtual void ReloadMulti() {}
    virtual TQormDBDataViewInfo* Info() const { return nullptr; }
};

// Makes the search form of a view: by its class name ("T" + SearchFormName, empty for the
// standard forms), extended for detailed views. Installed by the window framework.
using SearchFormFactory = std::function<std::unique_ptr<SearchFormLink>(
    const QString& className, bool extended, TQormDBDataViewProps& props)>;
void SetSearchFormFactory(SearchFormFactory factory);
SearchFormFactory GetSearchFormFactory();

// Forms left open (non-modal document windows), owned until the window framework closes them.
EditFormLink& KeepOpenForm(std::unique_ptr<EditFormLink> form);
void FreeOpenForm(EditFormLink* form);
int OpenFormCount();

}  // namespace qox::db
