#pragma once
// The label sheet kept in the settings section "Etiquetas": the sheet's size
// and margins, the label's size and inner margins, the gaps between labels
// and the font of the label text, all as text (millimetres, the font size
// in points). Every reader reads the store when it needs a value, so a
// change made in the options window applies to the next print.
//
// A numeric key is read as a number in the regional format; a result of
// exactly 0 (the key absent, empty, no number, or a stored 0) gives way to
// the key's default, negative values are taken as they are.

#include <QString>

#include <array>

namespace brv {

inline const QString kSeccionEtiquetas = QStringLiteral("Etiquetas");

// One numeric key with its default and the bounds of its spin control.
struct ClaveEtiquetas {
    const char* clave;
    double defecto;
    int minimo;
    int maximo;
};

// The numeric keys in the order of the options window's fields 0 to 14:
// sheet width and height, its top, left, right and bottom margins, label
// width and height, its top, left, right and bottom margins, the gaps
// across and down, and the font size.
extern const std::array<ClaveEtiquetas, 15> kClavesEtiquetas;

// The value of a numeric key by the reading rule.
double LeerMedidaEtiquetas(const ClaveEtiquetas& clave);
// The same by the key's name (one of kClavesEtiquetas).
double LeerMedidaEtiquetas(const char* clave);
// A flag of the section: on only when it reads "Si".
bool LeerMarcaEtiquetas(const char* clave);

// How many labels fit across and down one sheet: the usable width (height)
// divided by the label's, floored. Not bounded: 0 when one label is larger
// than the usable sheet, negative when the margins exceed the sheet.
qint16 calcula_columnas_hoja();
qint16 calcula_filas_hoja();

// What the drawing of one label reads of the section, in millimetres.
struct HojaEtiquetas {
    double margenPagSuperior = 9;
    double margenPagIzquierdo = 0;
    double anchoEtiqueta = 70;
    double altoEtiqueta = 35;
    double margenEtiSuperior = 1;
    double margenEtiIzquierdo = 1;
    double margenEtiInferior = 1;
    QString fuente = QStringLiteral("Arial");
    double tamanoFuente = 10;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;

    // Read from the store now.
    static HojaEtiquetas Leer();
};

// Twips of a length in millimetres (567 twips to the centimetre).
inline constexpr double TwipsDeMilimetros(double mm) { return mm * 56.7; }

} // namespace brv
