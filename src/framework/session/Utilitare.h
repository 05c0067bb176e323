// General utilities of the business layer: the program folder and its files, deleting folder
// trees, safe names, word-wrapping to a pixel width, calendar arithmetic, number and text
// formatting, the MD5 fingerprint of a text, picture kinds, colours and the opening of files
// and addresses (through the window layer; never in the server). No state of their own.
// (The password of a database user: DBUserPassword.h; marker files: MarkerFiles.h; cutting
// a marked part out of a text: db::CutToken of the data layer.)
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QImage;

namespace qox::data {
class Field;
}

namespace qox::session {

// The program folder with a trailing separator; with a name, that sub-folder (created when
// missing) with a trailing separator.
QString ExeSubFolder(const QString& name = {});
bool ExeFolderFileExists(const QString& fileName, bool deleteFile);
// Deletes a folder with all it contains; a path with ".." is refused (nothing deleted, true).
bool DeleteDirTree(const QString& path);
// Asks for an existing folder until one is given.
bool AskFolder(QString& path);

// How a file or an address is opened, and the opener the window layer installs (nothing is
// opened in a run without one, as in the server).
enum class FelDeschidere { Nimic, Browser, Imagine, Program, Asociat };
FelDeschidere FelDeschidereFisier(const QString& target);
using DeschizatorFisiere =
    std::function<void(FelDeschidere kind, const QString& caption, const QString& target,
                       const QByteArray& blob, const QString& parameters)>;
void SetDeschizatorFisiere(DeschizatorFisiere opener);
void OpenFileByType(const QString& caption, const QString& target, const QByteArray& blob = {},
                    const QString& parameters = {});
void OpenInBrowser(const QString& target);

// The base name when `exists` says no component bears it, else base + "_" + the smallest n.
QString UniqueComponentName(const QString& base, const std::function<bool(const QString&)>& exists);
// The text translated to the PostgreSQL dialect; unchanged when the translation fails.
QString OracleSqlToPostgres(const QString& sql);

QString TrimBoth(const QString& text);
QString IntToStrFill(qint64 value, int length, QChar fill);
inline QString ZeroPadInt(qint64 value, int length, QChar fill = QLatin1Char('0')) {
    return IntToStrFill(value, length, fill);
}
QString RemoveChar(QChar c, const QString& text);
QString RemoveCharShort(QChar c, const QString& text);  // texts of at most 255 characters
QString SanitizeFileName(const QString& text);
// Lines each ended by a carriage return, each narrower than `width` as `measure` says.
QString WrapTextToWidth(const std::function<int(const QString&)>& measure, const QString& text,
                        int width);
QString FormatAmountText(const QString& text);
int StrToIntStrict(const QString& text);
inline int MinI(int a, int b) { return a < b ? a : b; }
inline int MaxI(int a, int b) { return a > b ? a : b; }
inline double MinF(double a, double b) { return a < b ? a : b; }
inline double MaxF(double a, double b) { return a > b ? a : b; }
int ZileInLuna(int month, int year);
// The date of a day in a month that may lie outside 1 to 12 (normalised, written back); the
// day is lowered to the month's last day. An invalid date: a message and a null date.
QDate EncodeDateClip(int& year, int& month, int day);
bool CompareStringLists(const QStringList& a, const QStringList& b);
// 32 characters from "!" to "0": each half-byte of the MD5 digest (UTF-8 of the text) + 33.
QString MD5Text(const QString& text);
quint64 PackTag56(quint64 value, quint8 tag);
void UnpackTag56(quint64 packed, quint64& value, quint8& tag);

enum class TipImagine { Niciuna, Tiff, Bitmap, Jpeg, Png, Metafile, EnhancedMetafile, Gif, Icon };
TipImagine DetectGraphicClass(const QByteArray& bytes);
// A picture of a file: false when the file is missing or empty; a kind that is not known or
// cannot be decoded here (TIFF, metafiles) raises "Format grafic invalid".
bool LoadPictureFile(const QString& fileName, QImage& picture);
// The same from a blob field; an empty, unknown or undecodable picture gives false.
bool LoadPictureBlob(const data::Field& field, QImage& picture);
void RGBToHSL(qint64 colour, double& hue, double& saturation, double& lightness);
quint32 ContrastFontColor(qint64 background);

}  // namespace qox::session
