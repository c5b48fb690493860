#pragma once
// What the accounting tests share: dBASE files written byte by byte from a
// list of fields (the tests make the package's working files themselves,
// with the fields the link names), records assembled from the texts of
// their fields as they are expected to stand, and a company with the
// customers, suppliers and tax types of the worked examples.

#include "apoyo/CertificadosPrueba.h" // EscribirFichero
#include "apoyo/EmpresaPrueba.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace pruebas {

struct CampoDbf {
    const char* nombre;
    char tipo;
    int longitud;
    int decimales = 0;
};

// The journal and subaccount files of the examples: the link's fields, and
// one the package has that the link never writes (DEPARTA).
std::vector<CampoDbf> CamposDiarioPrueba();
std::vector<CampoDbf> CamposSubcuentasPrueba();

// A dBASE III/IV header for these fields, with this row count, date of last
// update and language driver (0x03 Windows ANSI).
QByteArray CabeceraDbf(const std::vector<CampoDbf>& campos, int registros, const QDate& fecha, char idioma = 0x03);
// One record: the deletion flag, then each field's text, a text field
// filled with blanks on the right, a number right-aligned, "" a blank field.
// The texts are Latin-1 (the Windows ANSI code page of every letter here).
QByteArray RegistroDbf(const std::vector<CampoDbf>& campos, const QStringList& textos);
// A whole file: header, records, end-of-file mark.
QByteArray FicheroDbf(const std::vector<CampoDbf>& campos, const std::vector<QByteArray>& registros,
                      const QDate& fecha, char idioma = 0x03);
QByteArray LeerFichero(const QString& ruta);

// The company of the examples: customers 7 and 12, supplier 3, the four
// tax types (21 % with 5.2 %, 10 % with 1.4 %, 4 % with 0.5 %, and a second
// type of 21 % with 5.2 %).
void EmpresaContable(EmpresaPrueba& empresa);
// The article bar-code lines as the company's upgrade steps leave them.
void TablaCodigosBarras(EmpresaPrueba& empresa);

// Puts in LibreOffice's place, for the conversions of platform/office, a
// program at `ruta` that hands the document over as it is (an .xlsx
// workbook comes out under the .xls name it was asked for). False when the
// program could not be written.
bool ConvertidorQueCopia(const QString& ruta);

} // namespace pruebas
