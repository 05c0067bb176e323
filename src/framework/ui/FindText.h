// `TFrmFindText`, the suite's find box: one window for the whole run that finds a text in the
// rows of a list grid, the nodes of a tree or a rich text, moves the selection there, and
// repeats the last search without showing itself. A search that reaches the end shows
// "~Sfarsit !". While one search runs, another call only ends it (`SearchTextMode`).
#pragma once

#include <QAbstractItemView>
#include <QPointer>
#include <QTextEdit>
#include <QTreeWidget>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormGlassButton;

class TFrmFindText : public TQormTitleForm {
    Q_OBJECT
public:
    // The rows of a list (its first column), the nodes of a tree, the text of a rich edit.
    static void ExecuteString(QObject* parentFrm, QAbstractItemView* grid, const QString& defText);
    static void FindStringNext(QObject* parentFrm, QAbstractItemView* grid);
    static void ExecuteTree(QObject* parentFrm, QTreeWidget* tree, const QString& defText);
    static void FindTreeNext(QObject* parentFrm, QTreeWidget* tree);
    static void ExecuteRich(QObject* parentFrm, QTextEdit* edit, const QString& defText);
    static void FindRichNext(QObject* parentFrm, QTextEdit* edit);
    // The one window (created on first use); none before.
    static TFrmFindText* Instance();
    // A search text that the next opening takes when it gets none.
    static QString& PendingFindText();

    // From the start (`bFind`) or from the current place.
    void Search(bool fromStart);
    void Home();
    bool EndReached() const;

    TQormActiveCombo* Combo;
    TQormGlassButton* bFind;
    TQormGlassButton* BFindNext;
    TQormGlassButton* bFindNextAll;
    TQormGlassButton* bHome;
    gui::TPanel* PEOF;
    TQormGlassButton* bclose;
    bool SearchTextMode = false;
    QString FText;
    QString FLastText;
    int FCurrentCol = 0;
    int FCurrentPos = 0;

private:
    explicit TFrmFindText();
    enum class Target { None, List, Tree, Rich };
    static TFrmFindText& Window();
    // Steps 1 and 7 of every opening and repetition around `work`.
    static void Run(const std::function<void(TFrmFindText&)>& work);
    void Bind(Target kind, QWidget* target);
    void Place(QWidget* target);
    void TakeDefault(const QString& defText);
    void SetStart();
    bool TakeSearchText();
    void SearchList(bool fromStart);
    void SearchTree(bool fromStart);
    void SearchRich(bool fromStart);

    Target target_ = Target::None;
    QPointer<QAbstractItemView> list_;
    QPointer<QTreeWidget> tree_;
    QPointer<QTextEdit> rich_;
};

}  // namespace qox::forms
