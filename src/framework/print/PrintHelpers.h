// The small helpers of the document printer: its trace lines, the name-and-number texts of
// picture tags ("logo.bmp,40"; "logo.bmp,10,20,30,-1,rest"), pictures read from files and
// blobs, and a picture stretched into a rectangle of a page.
#pragma once

#include "platform/gui/Canvas.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qox::print {

// Trace lines (TraceMsg) with the prefixes "Begin: ", "-  " and "End:  ".
void TraceBegin(const QString& text);
void TraceStep(const QString& text);
void TraceEnd(const QString& text);

// The part before the first comma, and the whole number after it in `number`; without a comma
// the whole text and -1. A number that is no integer raises a conversion error.
QString SplitNameNumber(const QString& text, int& number);

// The pieces of a picture's text, split at every comma: the name; x and y (0 unless
// given as integers); width and height (-1 unless given as integers); the sixth piece as text.
struct TImageParams {
    QString Name;
    int X = 0, Y = 0;
    int Width = -1, Height = -1;
    QString Rest;
};
TImageParams SplitImageParams(const QString& text);

// A picture file (any format Qt reads: BMP, PNG, JPEG, ...); a null image when the file is
// missing or unreadable.
QImage LoadPictureFile(const QString& path);
// A picture held in a blob; a null image when the bytes are no picture.
QImage LoadPictureBlob(const QByteArray& bytes);

// Draws the picture stretched into (x, y, width, height). Each value must lie in 0 .. 65535
// (a range error otherwise).
void StretchBitmapToDC(gui::TCanvas& canvas, int x, int y, int width, int height,
                       const QImage& picture);

}  // namespace qox::print
