#pragma once
// The SEPA direct-debit file of the Spanish banks' norm 19-14, written from
// the remittance window: records of 600 characters in Windows-1252, each
// followed by CR LF, in this order: 01 presenter, 02 creditor for the
// collection date, one 03 per debit, 04 creditor totals for the date, 05
// creditor totals, 99 file totals. The ordinary form (format identifier
// "19143") and the one the window calls "19-14 Reducido" ("19154") differ
// in that identifier alone.
//
// The file is built whole before anything is written, and refused whole,
// each bad receipt named, when any debit could not be collected: a debtor
// account that is no IBAN, a customer who is missing or has no mandate
// signature date, an amount that does not fit, a creditor identifier or
// account that is not valid. How it is written and its receipts marked, a
// receipt in one file only, is EmisionRemesa.h.

#include "platform/dao/Dao.h"
#include "treasury/Remesa.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <optional>

namespace brv {

// What the remittance window gives the writer about the creditor.
struct AcreedorRemesa {
    QString formato;                 // the text of the format box
    QDate fechaCobro;                // the remittance's date, on which the debits are collected
    QString iban, entidad, sucursal, dc, cuenta; // the creditor's account
    QString nombre;                  // the creditor's name as the window shows it
    bool identificadorPersonalizado = false;
    QString identificador;           // typed by hand (used when personalizado)
    QString codigoComercial;         // three characters, "000" by default
    bool rellenarBic = false;        // an unknown bank's BIC is eleven X, else eleven blanks
};

inline const QString kFormato1914 = QStringLiteral("19-14");
inline const QString kFormato1914Reducido = QStringLiteral("19-14 Reducido");
// "19143" or "19154"; nothing for any other text of the box.
std::optional<QString> IdentificadorFormato(const QString& formato);

// The creditor identifier written in the file: the typed one without
// blanks, "-" and "/" (its case kept), or the one computed from the
// company's tax number, the business code and the IBAN's country.
QString IdentificadorAcreedorFichero(const AcreedorRemesa& a, const QString& nifEmpresa);
// The message identifier: "PRE", the date and time, "000000", then the
// business code and the company record's tax number (cleaned), the last
// part padded to 13 characters; cut to 35 where it is placed.
QString IdentificadorMensaje(const QDateTime& ahora, const QString& codigoComercial, const QString& nifDatosEmpresa);
// The mandate reference of a customer's debits: the same for every debit of
// that customer, so the bank can match them to the one mandate signed.
QString ReferenciaMandato(qint32 cliente);
// The end-to-end reference of the k-th debit of a file.
QString ReferenciaAdeudo(const QDateTime& ahora, int k);

struct FicheroRemesa {
    QStringList registros; // each of 600 characters
    QStringList errores;   // why the remittance is refused; empty when it may be written
    int adeudos = 0;
    qint64 total = 0;      // in hundredths (whole pesetas for a company in currency 1)
};

// Builds the file of the marked receipts, in their order, at `ahora`.
// Reads the company record, the customers and the table of bank entities;
// errors of those reads reach the caller.
FicheroRemesa ConstruirRemesaSepa(dao::Database& bd, const AcreedorRemesa& a, const ListaRecibosRemesa& marcados,
                                  const QString& nifEmpresa, const QDateTime& ahora, int monedaPrincipal,
                                  double cambio);

// The records as the file holds them: one byte a character in Windows-1252,
// CR LF after each, the last one too.
QByteArray BytesFicheroBanco(const QStringList& registros);

// Why a name typed for a bank file may not be used ("" when it may): it
// must be a plain file name, without a folder, in the folder chosen.
QString MotivoNombreFicheroNoValido(const QString& nombre);
// The file of that name in the folder.
QString RutaFicheroBanco(const QString& carpeta, const QString& nombre);
// Writes the bytes beside the file and puts them in its place in one step,
// so a failure leaves any earlier file whole and no half file behind.
// Throws ErrorNumerado, with the reason, when it cannot.
void GuardarFicheroBanco(const QString& ruta, const QByteArray& bytes);

// The line added to the remarks of a receipt sent in a remittance.
QString NotaRemesa(const QDate& fechaCobro, const QString& fichero);

} // namespace brv
