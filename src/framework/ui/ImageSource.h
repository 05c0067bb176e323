// The suite's picture library and its image providers. `ImageSource()` is the one image source of
// the run: it holds every picture by name (button glyphs drawn for this project as SVG in the
// resources, faces, plates, badges and logos drawn in code) and hands them out through six
// providers by kind: button graphics and bitmaps by button kind, state glyphs, dialog pictures,
// faces and animations. A kind without a picture gives a null image (a button kind falls back
// to the picture of mkDravin). Pictures are made on first request and kept; main thread only.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <array>

#include "framework/ui/ButtonKinds.h"
#include "framework/ui/Globals.h"

class QWidget;

namespace qox::forms {

enum class TQormGlifeKind {
    glPermis, glInterzis, glSurub, glLinii, glCheck, glRadio, glAnulat, glGrupX, glGrup0, glCrescator,
    glDescrescator, glToolVert, glToolOriz, glImgEsc, glSCLogo, glPag, glDravin, glBuget, glExpert, glRubic,
    glMainExit, glGridSortDown, glGridSortUp, glGridSortUpDown, glOperat, glHand, glBlocat, glSelector,
};
constexpr int GlifeKindCount = 28;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TQormFacesKindType {
    faceHatch, faceButton, faceSpeed, faceLookup, faceIcon, faceMijloc, faceHartie, faceStopMark, faceListe,
    faceMain, faceTabCtrl, faceMenuTabCtrl, faceMenuTabCtrlL, faceSiglaQorvalis, faceSiglaQorvalis2,
    faceSiglaQorvalisL, faceSiglaQorvalis2L, faceLookupLight, faceMainTitleBarSliceE, faceMainTitleBarSliceEL,
    faceMainTitleBarSliceD, faceTitleBarSliceE, faceTitleBarSliceD, faceService, faceNewTask, faceNoFilter,
    faceCompuse, faceSerii, faceInfo, faceNewMess, faceAdaugare,
};
constexpr int FacesKindCount = 31;

enum class TQormAnimatedKindType { animLeftHand, animBuline };

class TQormImageSource {
public:
    TQormImageSource();

    // A picture of the library by its name (case ignored); a null image when there is none.
    QImage Picture(const QString& name);
    bool HasPicture(const QString& name);

    // A picture of the graphic source (the button graphics) by its name; null when it has none.
    QImage GraphicPicture(const QString& name);

    // The providers' lookups.
    QImage BtnGetGraphic(TQormButtonKind kind);  // three frames side by side (one for the login kinds)
    QImage BtnGetImage(TQormButtonKind kind);
    QImage GlifeGetImage(TQormGlifeKind kind);
    QImage DlgGetImage(TMsgDlgType kind);
    QImage FacesGetImage(TQormFacesKindType kind);
    // The frames of an animation (three 16 x 16 bullets), empty when the kind has none.
    QList<QImage> AnimatedGetImage(TQormAnimatedKindType kind);

    // FileIni "?" puts back the default background of faceListe, faceMain and faceService; an
    // existing picture file becomes the face; a missing file changes nothing. A file that is no
    // picture raises qox::Error.
    void ChangeFaceBmp(TQormFacesKindType kind, const QString& fileIni);
    // At log-on: the designs of the main window's part, of the data and lists parts, the forms
    // palette and the saved background pictures.
    void InitNewDesign(TQormModuleKind mainKind, bool hasMainWindow);
    // Lets the user choose the background picture of a face (fileName is the dialog's answer,
    // empty when cancelled); sBMP receives the file name kept in FUNDAL, or "?".
    void DesignExecute(QWidget* sender, TQormFacesKindType kind, const QString& chosenFile, QString& sBMP);

private:
    QImage Make(const QString& key);
    QHash<QString, QImage> pictures_;
    std::array<QImage, FacesKindCount> faceOverride_;
};

TQormImageSource& ImageSource();

// The colour of the top-left pixel replaced by newColor everywhere.
void ReplaceBitmapBackground(QImage& bitmap, TColor newColor);
void ReplaceBitmapColor(QImage& bitmap, TColor oldColor, TColor newColor);
// The button kind whose picture bears the name ("mkCustom" when none).
QString PictureKindName(const QString& pictureName);

}  // namespace qox::forms
