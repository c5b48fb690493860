#pragma once
// Making a new company database file: the one sequence every creation runs
// (a consistent copy of a source file under a provisional name, the new
// file's own changes and its starting data in one transaction, the schema
// upgrade, a check, and only then the rename to the company's name), and
// on it the creation of the company window, which copies the open company
// (or the template) and empties the copy's documents or keeps its pending
// delivery notes, receipts and payments.
//
// The source file is only read: its company stays open and unchanged. A
// creation that fails anywhere leaves no file under the company's name and
// no provisional file behind.

#include "platform/dao/Dao.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace brv {

// The template database: a company made from it gets its record added.
inline const QString kPlantillaEmpresa = QStringLiteral("MODELO.MDB");

// The file of a company code: the code with two digits and ".MDB" (7 gives 07.MDB).
QString FicheroDeCodigo(qint32 codigo);

// Makes the company file of `codigo` from `origen` (a bare name in the data
// folder; the template is built first when it is missing): `llenar` writes
// the new file's own data and the starting till, customer and print formats
// are added when missing, all in one transaction; the upgrade steps run on
// the new file; it must then hold its company record under that code and
// pass the integrity check; only then does it take its name. Throws
// ErrorNumerado 58 when the file of that code exists, and whatever failed;
// nothing is left behind. Answers the file name.
QString CrearFicheroEmpresa(const QString& origen, qint32 codigo, const std::function<void(dao::Database&)>& llenar);

// Runs the upgrade steps of a company database on a file that is not the
// open company (a new or restored file), as the company's opening runs them.
void ActualizarFicheroEmpresa(const QString& fichero);

// What the company window hands the creation.
struct DatosNuevaEmpresa {
    QString Codigo; // as typed: "7" and "07" both make 07.MDB
    // The identity columns with the texts of their fields, in the order they
    // are written; a whole-number column takes the text as a long integer
    // (empty or no number: 0). A column the copied file lacks is not written.
    std::vector<std::pair<QString, QString>> campos;
    // The answer to the carry-over question: true keeps the delivery notes
    // not yet invoiced and the receipts and payments not yet paid.
    bool conservarPendientes = false;
};

// The creation of the company window from `origen`, the open company's file
// or the template: the new company's record (its identity from the window;
// from the template the template's option values, from a company its
// options and stored password as they are), the company-password column
// added when the copy lacks it, and the copy's documents emptied, or with
// `conservarPendientes` its invoiced delivery notes and paid receipts and
// payments removed and the rest of each receipt and payment table numbered
// 1, 2, 3 … in the order of their numbers. The documents emptied include
// the rectifying invoices and the TicketBAI records with the office's
// answers, so the new company declares nothing of the old one again and
// starts its own chain; a bank remittance stays only while a receipt kept
// names it. Answers the new file's name; throws as CrearFicheroEmpresa.
QString CrearNuevaEmpresa(const QString& origen, const DatosNuevaEmpresa& datos);

// The receipt and payment tables with their number columns, in the order
// the creation treats them.
const std::vector<std::pair<QString, QString>>& TablasEfectosCreacion();

// Numbers the rows of a table 1, 2, 3 … in the ascending order of their
// current numbers (so no two rows ever share a number on the way).
void RenumerarTabla(dao::Database& bd, const QString& tabla, const QString& columna);

// For tests: called with the name of each step of a creation before it runs
// ("copia", "registro", "documentos", "numeracion", "datos iniciales",
// "actualizacion", "comprobacion", "nombre"); a throw there fails the
// creation at that step. Empty for none.
void FijarPasoCreacionEmpresa(std::function<void(const QString& paso)> paso);

} // namespace brv
