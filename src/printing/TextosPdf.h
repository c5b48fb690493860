#pragma once
// Small routines of the PDF output of documents: the file name of a
// rendered document, the colour of a print element, a text in groups of
// four characters.

#include <QString>

namespace brv {

// The file name, without a folder, under which the PDF of document `numero`
// (decimal text) of a kind is saved and found again: RaizNombreFichero of
// the kind, then for a sales invoice "_" + its legal series + "-" + its
// legal number once it is issued, "_Borrador_" + the number before; for any
// other kind the number right after the first part; and ".pdf". The series,
// legal number and number lose the characters no file name should hold
// ({ } [ ] ! # $ % & / ( ) = ? ¡ ' ¿ | * + ¨ ´ : . ; , < > " and \).
// An invoice that does not exist is named in the draft form. A database
// error reaches the caller.
QString nombreFicheroPdf(const QString& clase, const QString& numero);

// Six upper-case hexadecimal digits, blue, green and red, of the colour
// name of a print element (ColorImpresionPorNombre's palette): "Rojo" gives
// "000080"; any other name, letter case included, "000000".
QString colorPorNombre(const QString& nombre);

// The colour of a print element as the three bytes the PDF takes.
struct ColorPdf {
    int rojo = 0, verde = 0, azul = 0;
};
ColorPdf ColorPdfPorNombre(const QString& nombre);

// The text in groups of four characters joined by one blank, the last one
// possibly shorter: "ABCDEFGHIJ" gives "ABCD EFGH IJ".
QString agruparCuatro(const QString& texto);

// The value text of an element, unchanged (the element's name has no effect).
inline QString copiarCadena(const QString& texto, const QString& /*campo*/ = QString()) { return texto; }

} // namespace brv
