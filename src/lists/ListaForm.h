// The state of a list window (TListaForm): title and caption with the generation times, the
// status line, the record counter, the flags of a pending rebuild and of unsaved changes, the
// result data set and the grid it shows, and closing. The list engine creates it for every
// list it runs, hidden on the server; the window's controls, placement and painting come with
// the window layer and read this state. The window owns the grid.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace qox::data {
class DataSet;
}

namespace qox::lists {

class TQormLista;
class TQormLGrid;

class TListaForm {
public:
    explicit TListaForm(TQormLista* lista);
    // Drops the list's work table (errors ignored).
    ~TListaForm();
    TListaForm(const TListaForm&) = delete;
    TListaForm& operator=(const TListaForm&) = delete;

    QString Name;
    TQormLista* Lista;
    bool IsDocument = false;
    QString Titlu;
    QString TitluLista;
    QString Caption;
    QString HintLista;
    QString NumeLista;
    QString Filtru;
    QString SaveName;
    QTime StartTime, StopTime;
    bool EOFTbl = false;
    bool ListaGoala = false;
    data::DataSet* TablaLista = nullptr;  // not owned
    TQormLGrid* GrilaLista = nullptr;     // not owned
    int GlobalId = 1;
    int Inregistrari = 0;
    bool ForceModif = false;
    bool Visible = false;
    bool Closed = false;
    QString WaitHint;  // hint of the wait button
    // Asked to dispose of the list after the current message (the main window of the lists).
    std::function<void(TQormLista&)> OnCloseLista;

    TQormLGrid& Grid() { return *grid_; }
    // Creates the grid of the window (named "Grila").
    TQormLGrid& CreateGrid();

    bool Modified() const { return modified_; }
    void SetModified(bool value);
    bool Refacere() const { return refacere_; }
    void SetRefacere(bool value);
    void SetInfo(const QString& value);
    const QString& Info() const { return info_; }
    // The caption: title, " (start hh:mm " and the suffix (")" by default).
    void DoCaption(const QString& suffix = QStringLiteral(")"));
    // "1 linie", "1.234 linii".
    QString RecordCounterText() const;
    // The end of loading, run at once when the window has no timer: the finish time in the
    // caption, row heights, the row of GlobalId, the status "Ok." + filter.
    void FinishLoad();
    void PrepareGFilter();
    void InitUpDown() {}
    // The command buttons (disabled while a dialog of the list is open).
    bool ButtonsEnabled = true;
    void EnableBotoane(bool enabled) { ButtonsEnabled = enabled; }
    // The caption of the rebuild button, quoted by the rebuild questions.
    static constexpr const char* kRefacereCaption = "Refacere lista dupa configurari";
    // The close command: marks the list for forced closing and, unless a server procedure of
    // the list runs, closes the list.
    void BCloseClick();

private:
    TQormLista* const lista_;
    std::unique_ptr<TQormLGrid> grid_;
    QString info_;
    bool modified_ = false;
    bool refacere_ = false;
};

}  // namespace qox::lists
